#pragma once
// The layout panel pattern, written once: a widget built from a baked layout through its companion reader,
// handlers bound by name from a table, slide-in and slide-out, button sounds and the logging fallbacks.
//
// A panel class T derives from Panel<T>, names itself in `kClassName` ("ToastLayer"), lists its handlers in
// `static const Handlers<T> kHandlers`, and overrides only what is particular to it.
#include <initializer_list>
#include <new>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/layout/loader.h"
#include "engine/scene/director.h"
#include "engine/ui/widget.h"
#include "ui/side_shadow.h"

namespace ui {

using engine::Ref;
using engine::RefPtr;

inline constexpr const char* kSoundClick = "sound/Effect/click.mp3";
inline constexpr const char* kSoundButton = "sound/Effect/button.mp3";
inline constexpr const char* kSoundSlideOpen = "sound/Effect/slide_open.mp3";
inline constexpr const char* kSoundSlideClose = "sound/Effect/slide_close.mp3";
/// How long a side panel's slide in or out takes.
inline constexpr float kPanelSlideSeconds = 0.2f;

/// A one-shot effect: no loop, pitch 1.0, pan 0, gain 1.0.
inline void play_effect(const char* path) { engine::Director::instance().audio().play_effect(path, false, 1.0f, 0, 1.0f); }

template <typename T>
class Handlers {
public:
    using Click = void (T::*)(Ref*);
    using Touch = void (T::*)(Ref*, engine::TouchEventType);
    using Event = void (T::*)(Ref*, int);
    struct Entry {
        Entry(const char* n, Click c) : name(n), member(c) {}
        Entry(const char* n, Touch t) : name(n), member(t) {}
        Entry(const char* n, Event e) : name(n), member(e) {}
        std::string name;
        std::variant<Click, Touch, Event> member;
    };
    Handlers(std::initializer_list<Entry> entries) : entries_(entries) {}

    template <typename M>
    M find(const std::string& name) const {
        for (auto& e : entries_)
            if (e.name == name)
                if (auto* m = std::get_if<M>(&e.member)) return *m;
        return nullptr;
    }

private:
    std::vector<Entry> entries_;
};

/// The companion reader of a panel class: a process-wide singleton registered under "<Class>Reader".
template <typename T>
class Reader final : public engine::layout::NodeReader {
public:
    static Reader* getInstance() {
        if (!instance_) instance_ = new Reader;
        return instance_;
    }
    static void purge() {
        delete instance_;
        instance_ = nullptr;
    }
    static std::string name() { return std::string(T::kClassName) + "Reader"; }
    /// Registers the reader with the layout loader (replacing any earlier reader of that name).
    static void reg() { engine::layout::Loader::instance().register_reader(name(), getInstance()); }

    RefPtr<engine::Node> create_node(const engine::layout::LayoutNode& d) override {
        RefPtr<T> panel = T::create();
        if (!panel) return nullptr;
        engine::layout::apply_properties(panel.get(), d);
        return panel;
    }

private:
    Reader() = default;
    static inline Reader* instance_ = nullptr;
};

template <typename T>
class Panel : public engine::Widget, public engine::WidgetCallbackHandler {
public:
    /// Allocates, initialises and returns the panel, or null when its initialisation fails.
    static RefPtr<T> create() {
        auto p = RefPtr<T>::adopt(new (std::nothrow) T);
        if (!p) return nullptr;
        if (!p->init()) return nullptr;
        return p;
    }

    /// Builds the panel from its layout file, sized to the visible area and laid out.
    static RefPtr<T> create_from_file(const std::string& path) {
        Reader<T>::reg();
        return finish(engine::layout::Loader::instance().create_node(path), path);
    }
    /// Builds a row or tile (a `CreateNode`) from its layout file: it keeps its laid-out size.
    static RefPtr<T> create_node_from_file(const std::string& path) {
        Reader<T>::reg();
        auto root = engine::layout::Loader::instance().create_node(path);
        auto* node = dynamic_cast<T*>(root.get());
        if (!node && root) engine::log("%s: its root is not a %s", path.c_str(), T::kClassName);
        return RefPtr<T>(node);
    }
    /// Builds the panel from layout bytes (the layout byte cache).
    static RefPtr<T> create_from_bytes(const std::string& bytes, const std::string& path) {
        Reader<T>::reg();
        return finish(engine::layout::Loader::instance().create_node_from_bytes(bytes, path), path);
    }

    engine::Widget::TouchCallback on_locate_touch_callback(const std::string& name) override {
        if (auto m = T::kHandlers.template find<typename Handlers<T>::Touch>(name))
            return [this, m](Ref* sender, engine::TouchEventType type) { (static_cast<T*>(this)->*m)(sender, type); };
        if (name == "onTouch") return [name](Ref*, engine::TouchEventType) { engine::log("%s", name.c_str()); };
        return nullptr;
    }
    engine::Widget::ClickCallback on_locate_click_callback(const std::string& name) override {
        if (auto m = T::kHandlers.template find<typename Handlers<T>::Click>(name))
            return [this, m](Ref* sender) { (static_cast<T*>(this)->*m)(sender); };
        if (name == "onClick") return [name](Ref*) { engine::log("%s", name.c_str()); };
        return nullptr;
    }
    engine::Widget::EventCallback on_locate_event_callback(const std::string& name) override {
        if (auto m = T::kHandlers.template find<typename Handlers<T>::Event>(name))
            return [this, m](Ref* sender, int event) { (static_cast<T*>(this)->*m)(sender, event); };
        if (name == "onEvent") return [name](Ref*, int) { engine::log("%s", name.c_str()); };
        return nullptr;
    }

protected:
    Panel() { set_anchor({0, 0}); }
    virtual bool init() { return true; }

    /// Slides `back` in from the right edge (show) or out past it (hide), with the shade following; the shadow
    /// that `back` casts shows only while it is out.
    void slide(engine::Node* back, engine::Node* shade, bool show) {
        if (!back) return;
        back->stop_all_actions();
        float w = engine::Director::instance().visible_size().width;
        if (show) {
            set_visible(true);
            if (shade) shade->set_visible(true);
            show_side_shadow(back, true);
            back->run_action(engine::MoveTo::create(kPanelSlideSeconds, {w, back->position().y}));
            play_effect(kSoundSlideOpen);
        } else {
            if (shade) shade->set_visible(false);
            back->run_action(slide_side_body_out(back, kPanelSlideSeconds));
            play_effect(kSoundSlideClose);
        }
    }

private:
    static RefPtr<T> finish(RefPtr<engine::Node> root, const std::string& path) {
        auto* panel = dynamic_cast<T*>(root.get());
        if (!panel) {
            if (root) engine::log("%s: its root is not a %s", path.c_str(), T::kClassName);
            return nullptr;
        }
        panel->set_content_size(engine::Director::instance().visible_size());
        panel->do_layout();
        return RefPtr<T>(panel);
    }
};

} // namespace ui

#pragma once
// The layout panel pattern, written once: a widget built from a baked layout through its companion reader,
// handlers bound by name from a table, widgets looked up by name, slide-in and slide-out, button sounds and the
// logging fallbacks.
//
// A panel class T derives from Panel<T>, names itself in `kClassName` ("ToastLayer"), points `kNames` at its
// names table (ui/layout_names.h), binds its handlers in `static const Handlers<T> kHandlers` and looks its
// widgets up with `widget<Type>("Name")`; the compiler holds both to the table, the bake holds the layouts to it.
#include <array>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/layout/loader.h"
#include "engine/scene/director.h"
#include "engine/ui/widget.h"
#include "ui/layout_names.h"
#include "ui/side_shadow.h"

namespace engine {
class BitmapText;
class Button;
class CheckBox;
class ImageView;
class ListView;
class LoadingBar;
class ScrollView;
class Slider;
class Text;
class TextField;
} // namespace engine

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
inline void play_effect(const char* path) {
    engine::Director::instance().audio().play_effect(path, false, 1.0f, 0, 1.0f);
}

namespace names_check {
// Reached only while compiling a table use that does not match the table: the call of a function that is not
// constexpr stops the build at that use, and the function's name says why.
inline void handler_bound_here_is_not_in_the_panels_names_table_with_this_kind() {}
inline void handler_bound_twice() {}
inline void handler_of_the_panels_names_table_is_not_bound_here() {}
inline void widget_looked_up_here_is_not_in_the_panels_names_table_with_this_type() {}
inline void widget_series_is_looked_up_with_an_index_and_only_a_series_is() {}
} // namespace names_check

/// The table kind of a looked-up type: an engine widget type, or a panel class (one with a kClassName).
template <typename W>
constexpr WidgetKind kind_of() {
    if constexpr (std::is_same_v<W, engine::Node>)
        return WidgetKind::Node;
    else if constexpr (std::is_same_v<W, engine::Widget>)
        return WidgetKind::Widget;
    else if constexpr (std::is_same_v<W, engine::ImageView>)
        return WidgetKind::Image;
    else if constexpr (std::is_same_v<W, engine::Text>)
        return WidgetKind::Text;
    else if constexpr (std::is_same_v<W, engine::BitmapText>)
        return WidgetKind::BitmapText;
    else if constexpr (std::is_same_v<W, engine::Button>)
        return WidgetKind::Button;
    else if constexpr (std::is_same_v<W, engine::CheckBox>)
        return WidgetKind::CheckBox;
    else if constexpr (std::is_same_v<W, engine::TextField>)
        return WidgetKind::TextField;
    else if constexpr (std::is_same_v<W, engine::LoadingBar>)
        return WidgetKind::LoadingBar;
    else if constexpr (std::is_same_v<W, engine::Slider>)
        return WidgetKind::Slider;
    else if constexpr (std::is_same_v<W, engine::ListView>)
        return WidgetKind::ListView;
    else if constexpr (std::is_same_v<W, engine::ScrollView>)
        return WidgetKind::ScrollView;
    else {
        static_assert(
            requires { W::kClassName; }, "a widget is looked up as an engine widget type or a panel class");
        return WidgetKind::Class;
    }
}

/// A widget name of T's table (`Series`: a series, looked up with an index) that the code looks up as a W;
/// anything else does not compile.
template <typename T, typename W, bool Series>
class DeclaredWidget {
public:
    consteval DeclaredWidget(const char* name) {
        const Found<WidgetName> found = find_widget(T::kNames, name);
        if (!found.found || found.entry->kind != kind_of<W>())
            names_check::widget_looked_up_here_is_not_in_the_panels_names_table_with_this_type();
        entry_ = found.entry;
        if constexpr (kind_of<W>() == WidgetKind::Class) {
            if (entry_->cls != std::string_view(W::kClassName))
                names_check::widget_looked_up_here_is_not_in_the_panels_names_table_with_this_type();
        }
        if ((entry_->count > 0) != Series) names_check::widget_series_is_looked_up_with_an_index_and_only_a_series_is();
    }
    const WidgetName& entry() const { return *entry_; }

private:
    const WidgetName* entry_ = nullptr;
};

/// The handlers a panel class binds, each a name of its names table (`Names::kNames`, T's own by default; the
/// base's own names are bound by the base) with a member of the table's kind. The table and this list hold the
/// same names, or the panel does not compile.
template <typename T, typename Names = T>
class Handlers {
public:
    using Click = void (T::*)(Ref*);
    using Touch = void (T::*)(Ref*, engine::TouchEventType);
    using Event = void (T::*)(Ref*, int);
    struct Entry {
        constexpr Entry() = default;
        constexpr Entry(std::string_view n, Click c) : name(n), kind(HandlerKind::Click), click(c) {}
        constexpr Entry(std::string_view n, Touch t) : name(n), kind(HandlerKind::Touch), touch(t) {}
        constexpr Entry(std::string_view n, Event e) : name(n), kind(HandlerKind::Event), event(e) {}
        std::string_view name;
        HandlerKind kind = HandlerKind::Click;
        Click click = nullptr;
        Touch touch = nullptr;
        Event event = nullptr;
    };

    consteval Handlers() { check(); }
    consteval Handlers(std::initializer_list<Entry> entries) {
        std::size_t i = 0;
        for (const Entry& e : entries) {
            const Found<HandlerName> declared = own_handler(Names::kNames, e.name);
            if (!declared.found || declared.entry->kind != e.kind)
                names_check::handler_bound_here_is_not_in_the_panels_names_table_with_this_kind();
            for (std::size_t j = 0; j < i; ++j)
                if (entries_[j].name == e.name) names_check::handler_bound_twice();
            if (i == kCount) names_check::handler_bound_here_is_not_in_the_panels_names_table_with_this_kind();
            entries_[i++] = e;
        }
        bound_ = i;
        check();
    }

    template <typename M>
    M find(std::string_view name) const {
        for (const Entry& e : entries_) {
            if (e.name != name) continue;
            if constexpr (std::is_same_v<M, Click>)
                return e.click;
            else if constexpr (std::is_same_v<M, Touch>)
                return e.touch;
            else
                return e.event;
        }
        return nullptr;
    }

private:
    static constexpr std::size_t kCount = Names::kNames.handlers.size();
    consteval void check() const {
        if (bound_ != kCount) names_check::handler_of_the_panels_names_table_is_not_bound_here();
    }

    std::array<Entry, kCount> entries_{};
    std::size_t bound_ = 0;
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
        if (name == kLoggingTouch) return [name](Ref*, engine::TouchEventType) { engine::log("%s", name.c_str()); };
        return nullptr;
    }
    engine::Widget::ClickCallback on_locate_click_callback(const std::string& name) override {
        if (auto m = T::kHandlers.template find<typename Handlers<T>::Click>(name))
            return [this, m](Ref* sender) { (static_cast<T*>(this)->*m)(sender); };
        if (name == kLoggingClick) return [name](Ref*) { engine::log("%s", name.c_str()); };
        return nullptr;
    }
    engine::Widget::EventCallback on_locate_event_callback(const std::string& name) override {
        if (auto m = T::kHandlers.template find<typename Handlers<T>::Event>(name))
            return [this, m](Ref* sender, int event) { (static_cast<T*>(this)->*m)(sender, event); };
        if (name == kLoggingEvent) return [name](Ref*, int) { engine::log("%s", name.c_str()); };
        return nullptr;
    }

    /// The widget that the table's entry `name` names, as the type the table gives it; null when the layout
    /// lacks it (the bake refuses such a layout).
    template <typename W>
    W* widget(DeclaredWidget<T, W, false> name) const {
        return dynamic_cast<W*>(look_up(name.entry(), name.entry().name));
    }
    /// The widget `index` of a series ("Text_Num_%d"); null outside the series.
    template <typename W>
    W* widget(DeclaredWidget<T, W, true> name, int index) const {
        const WidgetName& entry = name.entry();
        if (index < 0 || index >= entry.count) {
            engine::log("%s: '%.*s' has no widget %d",
                        T::kClassName,
                        static_cast<int>(entry.name.size()),
                        entry.name.data(),
                        index);
            return nullptr;
        }
        std::string concrete(entry.name);
        concrete.replace(concrete.find("%d"), 2, std::to_string(index));
        return dynamic_cast<W*>(look_up(entry, concrete));
    }

protected:
    Panel() {
        static_assert(well_formed(T::kNames), "the panel's names table is well formed (see ui::fault_of)");
        static_assert(std::string_view(T::kClassName) == T::kNames.cls, "the panel's names table names its class");
        set_anchor({0, 0});
    }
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
    engine::Node* look_up(const WidgetName& entry, std::string_view name) const {
        const engine::Node* scope = this;
        if (!entry.within.empty()) {
            const Found<WidgetName> outer = find_widget(T::kNames, entry.within);
            scope = outer.found ? look_up(*outer.entry, outer.entry->name) : nullptr;
            if (!scope) return nullptr;
        }
        const std::string key(name);
        if (entry.by_handler) return find_by_handler(scope, key);
        return entry.child ? scope->child_by_name(key) : scope->find(key);
    }
    /// Depth-first below `root` in the order of `find`.
    static engine::Node* find_by_handler(const engine::Node* root, const std::string& handler) {
        for (const auto& child : root->children()) {
            if (auto* w = dynamic_cast<engine::Widget*>(child.get()); w && w->handler_name() == handler) return w;
            if (engine::Node* found = find_by_handler(child.get(), handler)) return found;
        }
        return nullptr;
    }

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

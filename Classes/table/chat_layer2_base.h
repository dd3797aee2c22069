#pragma once
// A table's chat panel, written once for both tables: a dark cover and a body that slides in from the right
// edge, three tabs of which exactly one stays selected, and the pages they switch between (1 emotions, 2
// phrases, 3 texts). The panel lives as long as its table.
#include <map>
#include <string>

#include "engine/scene/director.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "table/chat_names.h"
#include "ui/input_displayer_layer.h"
#include "ui/panel.h"
#include "ui/side_shadow.h"

namespace table {

inline constexpr int kChatPageEmotion = 1;
inline constexpr int kChatPageTalk = 2;
inline constexpr int kChatPageText = 3;

template <typename T, typename Emotion, typename Talk, typename Chat>
class ChatLayer2Base : public ui::Panel<T> {
public:
    using Ref = engine::Ref;
    static constexpr const char* kClassName = "ChatLayer2";
    static constexpr const ui::PanelNames& kNames = kChatLayer2Names;
    static const ui::Handlers<T, NamesOf<kChatLayer2Names>> kHandlers;

    /// Builds the panel at the visible size.
    static engine::RefPtr<T> CreateSelf() { return ui::Panel<T>::create_from_file(T::kLayout); }

    /// Slides the body in (the panel and its cover shown) or out (the cover hidden, the panel stays visible).
    void ShowLayer(bool open) { this->slide(body_, cover_, open); }

    /// Stores `page` under `number`, sized to the body below the tabs and added to the body; a null page is
    /// ignored.
    void AddPage(int number, engine::Widget* page) {
        if (!page || !body_) return;
        const float tabs = tabs_[0] ? tabs_[0]->content_size().height : 0;
        page->set_content_size({body_->content_size().width - 8, body_->content_size().height - tabs});
        page->set_anchor({0, 0});
        page->set_position(8, 0);
        page->do_layout();
        pages_[number] = engine::RefPtr<engine::Widget>(page);
        body_->add_child(page);
    }
    /// Hides every page, then shows the one stored under `number`, if any.
    void SwitchPage(int number) {
        for (auto& [key, page] : pages_) page->set_visible(false);
        if (auto it = pages_.find(number); it != pages_.end()) it->second->set_visible(true);
    }

    Emotion* emotion_page() const { return emotion_; }
    Talk* talk_page() const { return talk_; }
    Chat* chat_page() const { return chat_; }
    engine::Widget* page(int number) const {
        auto it = pages_.find(number);
        return it == pages_.end() ? nullptr : it->second.get();
    }
    engine::Node* body() const { return body_; }
    engine::Node* cover() const { return cover_; }
    InputDisplayerLayer* echo() const { return echo_; }
    /// The sentence of phrase `index` on the phrase page; empty outside the phrases.
    std::string PhraseText(int index) const { return talk_ ? talk_->PhraseText(index) : std::string{}; }

    void on_enter() override {
        ui::Panel<T>::on_enter();
        if (entered_) return;
        entered_ = true;
        cover_ = this->template widget<engine::ImageView>("ImageBack");
        if (cover_) cover_->set_content_size(engine::Director::instance().visible_size());
        body_ = this->template widget<engine::ImageView>("ImageChatBack");
        ui::park_side_body(body_);
        tabs_[0] = this->template widget<engine::CheckBox>("CheckBoxEmotion");
        tabs_[1] = this->template widget<engine::CheckBox>("CheckBoxTalk");
        tabs_[2] = this->template widget<engine::CheckBox>("CheckBoxChat");
        auto emotion = Emotion::CreateSelf();
        auto talk = Talk::CreateSelf();
        auto chat = Chat::CreateSelf();
        emotion_ = emotion.get();
        talk_ = talk.get();
        chat_ = chat.get();
        AddPage(kChatPageEmotion, emotion.get());
        AddPage(kChatPageTalk, talk.get());
        AddPage(kChatPageText, chat.get());
        SwitchPage(kChatPageEmotion);
        if (auto echo = InputDisplayerLayer::CreateSelf()) {
            echo->set_visible(false);
            this->add_child(echo.get(), 10);
            echo_ = echo.get();
            if (chat_) chat_->set_echo(echo_);
        }
    }

    /// A tap on the cover closes the panel.
    void OnClickSpace(Ref*) {
        engine::log("OnClickSpace");
        ShowLayer(false);
    }
    /// Hides the whole panel at once; the next ShowLayer(true) shows it again.
    void OnClickClose(Ref*) {
        this->set_visible(false);
        ui::play_effect(ui::kSoundButton);
    }
    void OnClickChat(Ref*) { ui::play_effect(ui::kSoundButton); }
    void OnEventEmotion(Ref*, int event) { on_tab(0, event); }
    void OnEventTalk(Ref*, int event) { on_tab(1, event); }
    void OnEventChat(Ref*, int event) { on_tab(2, event); }

protected:
    ChatLayer2Base() = default;

private:
    void on_tab(int index, int event) {
        engine::CheckBox* tab = tabs_[index];
        if (event == engine::CheckBox::Unselected) {
            // A tab cannot be switched off: the selected one stays selected.
            if (tab) tab->set_selected(true);
            return;
        }
        if (event != engine::CheckBox::Selected) return;
        for (int i = 0; i < 3; ++i)
            if (i != index && tabs_[i]) tabs_[i]->set_selected(false);
        ui::play_effect(ui::kSoundClick);
        SwitchPage(index + 1);
    }

    bool entered_ = false;
    engine::ImageView* cover_ = nullptr;
    engine::ImageView* body_ = nullptr;
    engine::CheckBox* tabs_[3] = {nullptr, nullptr, nullptr};
    std::map<int, engine::RefPtr<engine::Widget>> pages_;
    Emotion* emotion_ = nullptr;
    Talk* talk_ = nullptr;
    Chat* chat_ = nullptr;
    InputDisplayerLayer* echo_ = nullptr;
};

template <typename T, typename Emotion, typename Talk, typename Chat>
const ui::Handlers<T, NamesOf<kChatLayer2Names>> ChatLayer2Base<T, Emotion, Talk, Chat>::kHandlers{
    {"OnClickSpace", &ChatLayer2Base::OnClickSpace},
    {"OnClickClose", &ChatLayer2Base::OnClickClose},
    {"OnClickChat", &ChatLayer2Base::OnClickChat},
    {"OnEventEmotion", &ChatLayer2Base::OnEventEmotion},
    {"OnEventTalk", &ChatLayer2Base::OnEventTalk},
    {"OnEventChat", &ChatLayer2Base::OnEventChat},
};

} // namespace table

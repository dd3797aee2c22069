#pragma once
// The speech bubble over a seat, written once for both tables: a "Left" and a "Right" bubble of which one shows a
// message for some seconds. A new message replaces the bubble and restarts its time.
#include <string>

#include "engine/actions/action.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "table/chat_bubble.h"
#include "table/chat_names.h"
#include "ui/panel.h"

namespace table {

template <typename T>
class ChatNodeBase : public ui::Panel<T> {
public:
    static constexpr const char* kClassName = "ChatNode";
    static constexpr const ui::PanelNames& kNames = kChatNodeNames;
    static const ui::Handlers<T, NamesOf<kChatNodeNames>> kHandlers;

    static engine::RefPtr<T> CreateChatNode() { return ui::Panel<T>::create_node_from_file(T::kLayout); }

    /// Shows `text` in the left or right bubble for `seconds`, then hides both bubbles.
    void SetChat(bool left, const std::string& text, int seconds) {
        find_widgets();
        this->set_visible(true);
        Clear();
        engine::Text* label = left ? text_left_ : text_right_;
        engine::ImageView* bubble = left ? bubble_left_ : bubble_right_;
        engine::ImageView* paper = left ? paper_left_ : paper_right_;
        fill_chat_bubble(label, bubble, text, kSeatBubbleMinHeight, paper);
        this->do_layout();
        keep_chat_bubble_on_screen(bubble, paper, left ? home_left_ : home_right_);
        this->stop_all_actions();
        if (bubble) bubble->set_visible(true);
        this->run_action(engine::Sequence::create({
            engine::DelayTime::create(static_cast<float>(seconds)),
            engine::CallFunc::create([this] { OnTimeout(); }),
        }));
    }
    /// Hides both bubbles.
    void Clear() {
        find_widgets();
        if (bubble_right_) bubble_right_->set_visible(false);
        if (bubble_left_) bubble_left_->set_visible(false);
    }
    void OnTimeout() { Clear(); }

    void on_enter() override {
        ui::Panel<T>::on_enter();
        find_widgets();
    }

    engine::Text* text(bool left) {
        find_widgets();
        return left ? text_left_ : text_right_;
    }
    engine::ImageView* bubble(bool left) {
        find_widgets();
        return left ? bubble_left_ : bubble_right_;
    }
    /// The paper drawn in the bubble, hugging the text.
    engine::ImageView* paper(bool left) {
        find_widgets();
        return left ? paper_left_ : paper_right_;
    }

protected:
    ChatNodeBase() = default;

private:
    void find_widgets() {
        if (found_) return;
        found_ = true;
        text_right_ = this->template widget<engine::Text>("TextChatRight");
        text_left_ = this->template widget<engine::Text>("TextChatLeft");
        bubble_right_ = this->template widget<engine::ImageView>("ImageChatRight");
        bubble_left_ = this->template widget<engine::ImageView>("ImageChatLeft");
        paper_right_ = this->template widget<engine::ImageView>("ImagePaperRight");
        paper_left_ = this->template widget<engine::ImageView>("ImagePaperLeft");
        if (bubble_right_) home_right_ = bubble_right_->position();
        if (bubble_left_) home_left_ = bubble_left_->position();
        prepare_chat_text(text_right_);
        prepare_chat_text(text_left_);
    }

    bool found_ = false;
    engine::Text* text_right_ = nullptr;
    engine::Text* text_left_ = nullptr;
    engine::ImageView* bubble_right_ = nullptr;
    engine::ImageView* bubble_left_ = nullptr;
    engine::ImageView* paper_right_ = nullptr;
    engine::ImageView* paper_left_ = nullptr;
    engine::Vec2 home_right_; // where the layout put each bubble, before it was kept on the screen
    engine::Vec2 home_left_;
};

template <typename T>
const ui::Handlers<T, NamesOf<kChatNodeNames>> ChatNodeBase<T>::kHandlers{};

} // namespace table

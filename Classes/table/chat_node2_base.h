#pragma once
// One row of a table's chat history, written once for both tables: the own messages on the right with the own
// head and name, everyone else's on the left.
#include <string>

#include "core/channel/face_manager.h"
#include "core/data/global_user_data.h"
#include "core/net/game_user_data.h"
#include "engine/scene/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "table/chat_bubble.h"
#include "table/chat_head.h"
#include "table/chat_names.h"
#include "ui/panel.h"

namespace table {

template <typename T>
class ChatNode2Base : public ui::Panel<T> {
public:
    static constexpr const char* kClassName = "ChatNode2";
    static constexpr const ui::PanelNames& kNames = kChatNode2Names;
    static const ui::Handlers<T, NamesOf<kChatNode2Names>> kHandlers;

    static engine::RefPtr<T> CreateChatNode2() { return ui::Panel<T>::create_node_from_file(T::kLayout); }

    /// Fills the row with the user's message; nothing without a user. The row takes the bubble's size.
    void SetChat(const tagUserData* user, const std::string& text) {
        if (!user) return;
        find_widgets();
        this->set_visible(true);
        Clear();
        own_ = is_own_chat(*user);
        engine::Text* label = own_ ? text_right_ : text_left_;
        engine::ImageView* bubble = own_ ? bubble_right_ : bubble_left_;
        engine::ImageView* head = own_ ? head_right_ : head_left_;
        engine::Text* name = own_ ? name_right_ : name_left_;
        const engine::Size size =
            fill_chat_bubble(label, bubble, text, kHistoryBubbleMinHeight, own_ ? paper_right_ : paper_left_);
        // The row takes the bubble's size first, so that what keeps its distance to the row's top follows it.
        this->set_content_size(size);
        this->do_layout();
        if (bubble) bubble->set_visible(true);
        if (head) {
            show_chat_head(head, *user);
            head->set_visible(true);
        }
        face_user_id_ = (user->user_right & kUserRightUploadedFace) ? static_cast<int>(user->user_id) : 0;
        if (name_right_) name_right_->set_visible(own_);
        if (name_left_) name_left_->set_visible(!own_);
        if (name) name->set_text(chat_sender_name(*user));
    }
    /// Hides both bubbles and both heads.
    void Clear() {
        find_widgets();
        for (engine::ImageView* image : {bubble_right_, bubble_left_, head_left_, head_right_})
            if (image) image->set_visible(false);
    }
    /// Whether the row holds the own message (placed at the right edge).
    bool own() const { return own_; }

    void on_enter() override {
        ui::Panel<T>::on_enter();
        find_widgets();
        // An uploaded avatar that arrives later replaces the head of the row's sender.
        engine::WeakPtr<ChatNode2Base> self(this);
        engine::Director::instance().notifications().add_observer(this, kMsgUpdateFaceUrl, [self](void* object) {
            auto* row = self.get();
            auto* file = static_cast<class_face_file*>(object);
            if (row && file) row->on_face_file(file->user_id(), file->file_name);
        });
    }
    void on_exit() override {
        engine::Director::instance().notifications().remove_observer(this, kMsgUpdateFaceUrl);
        ui::Panel<T>::on_exit();
    }

    engine::Text* text(bool right) {
        find_widgets();
        return right ? text_right_ : text_left_;
    }
    engine::ImageView* bubble(bool right) {
        find_widgets();
        return right ? bubble_right_ : bubble_left_;
    }
    /// The paper drawn in the bubble, hugging the text.
    engine::ImageView* paper(bool right) {
        find_widgets();
        return right ? paper_right_ : paper_left_;
    }
    engine::ImageView* head(bool right) {
        find_widgets();
        return right ? head_right_ : head_left_;
    }
    engine::Text* name(bool right) {
        find_widgets();
        return right ? name_right_ : name_left_;
    }

protected:
    ChatNode2Base() = default;

private:
    void on_face_file(int user_id, const std::string& file_name) {
        if (face_user_id_ == 0 || user_id != face_user_id_ || file_name.empty()) return;
        if (engine::ImageView* shown = own_ ? head_right_ : head_left_)
            shown->load_texture(class_face_manager::face_folder_path() + file_name);
    }
    void find_widgets() {
        if (found_) return;
        found_ = true;
        text_right_ = this->template widget<engine::Text>("TextChatRight");
        text_left_ = this->template widget<engine::Text>("TextChatLeft");
        bubble_right_ = this->template widget<engine::ImageView>("ImageChatRight");
        bubble_left_ = this->template widget<engine::ImageView>("ImageChatLeft");
        head_left_ = this->template widget<engine::ImageView>("ImageHeadLeft");
        head_right_ = this->template widget<engine::ImageView>("ImageHeadRight");
        name_right_ = this->template widget<engine::Text>("TextNameRight");
        name_left_ = this->template widget<engine::Text>("TextNameLeft");
        paper_right_ = this->template widget<engine::ImageView>("ImagePaperRight");
        paper_left_ = this->template widget<engine::ImageView>("ImagePaperLeft");
        prepare_chat_text(text_right_);
        prepare_chat_text(text_left_);
    }

    bool found_ = false;
    bool own_ = false;
    int face_user_id_ = 0; // the sender, while its head may become an uploaded avatar
    engine::Text* text_right_ = nullptr;
    engine::Text* text_left_ = nullptr;
    engine::ImageView* bubble_right_ = nullptr;
    engine::ImageView* bubble_left_ = nullptr;
    engine::ImageView* head_left_ = nullptr;
    engine::ImageView* head_right_ = nullptr;
    engine::Text* name_right_ = nullptr;
    engine::Text* name_left_ = nullptr;
    engine::ImageView* paper_right_ = nullptr;
    engine::ImageView* paper_left_ = nullptr;
};

template <typename T>
const ui::Handlers<T, NamesOf<kChatNode2Names>> ChatNode2Base<T>::kHandlers{};

} // namespace table

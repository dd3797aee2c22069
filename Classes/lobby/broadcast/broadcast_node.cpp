#include "lobby/broadcast/broadcast_node.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/channel/face_manager.h"
#include "core/data/global_data.h"
#include "core/data/global_user_data.h"
#include "core/data/notify_data.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "lobby/rooms/room_lookup.h"
#include "ui/cached_layout.h"
#include "ui/marquee_lines.h"
#include "ui/stock_face.h"

namespace {
/// Room below the last line of words when they run past the row's laid-out foot.
constexpr float kFootMargin = 16;

std::string avatar_path(const std::string& file_name) {
    return engine::Director::instance().files().writable_path() + g_the_global_data.face_folder + file_name;
}
} // namespace

const ui::Handlers<BroadcastNode> BroadcastNode::kHandlers{
    {"OnClickItem", &BroadcastNode::OnClickItem},
};

engine::RefPtr<BroadcastNode> BroadcastNode::CreateNode() { return ui::node_from_cache<BroadcastNode>(kLayout); }

void BroadcastNode::find_widgets() {
    if (back_) return;
    back_ = widget<engine::Node>("ImageBack");
    head_ = widget<engine::ImageView>("ImageHead");
    name_ = widget<engine::Text>("TextName");
    chat_ = widget<engine::Text>("TextChat");
    chat_test_ = widget<engine::Text>("TextChatTest");
}

void BroadcastNode::on_enter() {
    Panel::on_enter();
    const bool first = back_ == nullptr;
    find_widgets();
    // The words keep the area SetChat gives them; the row takes its back's size (a grown back included).
    if (first && back_) set_content_size(back_->content_size());
    engine::Director::instance().notifications().add_observer(this, kMsgUpdateFaceUrl, [this](void* object) {
        if (auto* file = static_cast<class_face_file*>(object)) {
            // A file name without a leading number reads as 0, which is no user's.
            if (user_id_ != 0 && lobby::leading_number(file->file_name) == user_id_ && head_)
                head_->load_texture(avatar_path(file->file_name));
        }
    });
}

void BroadcastNode::on_exit() {
    engine::Director::instance().notifications().remove_observer(this, kMsgUpdateFaceUrl);
    Panel::on_exit();
}

void BroadcastNode::SetChat(const struct_broadcast_data& record, double width) {
    find_widgets();
    set_visible(true);
    user_id_ = record.userid;

    // Rows built within the same second get the same default head.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // A number the app has no picture for gets a default head rather than an empty frame.
    std::string face = ui::stock_face_picture(record.faceid, "BroadcastNode");
    if (face.empty()) face = std::rand() % 2 == 0 ? kMalePicture : kFemalePicture;

    const std::string words = ui::shown_words(record);
    float area = 0;
    if (chat_test_) {
        chat_test_->set_text(words);
        const float natural = chat_test_->text_size().width;
        const float limit = static_cast<float>(std::floor(width * kWrapShare));
        area = natural >= limit ? limit : natural;
    }

    if (record.userid != 0) {
        if (name_) name_->set_text(ui::shown_nick(record));
        if (head_) head_->load_texture(face);
    } else {
        if (name_) {
            name_->set_text(kSystemName);
            name_->set_text_color(kSystemNameColour);
        }
        if (head_) head_->load_texture(kSystemPicture);
        if (chat_) chat_->set_text_color(kSystemTextColour);
    }

    if (chat_) {
        chat_->set_wrap(true);
        chat_->set_box({area, 0});
        chat_->set_text(words);
        chat_->set_content_size(chat_->text_size());
    }

    // The system has no uploaded picture of its own.
    if (record.userid != 0 && (static_cast<uint32_t>(record.uright) & kUserRightUploadedFace)) {
        const std::string file = g_the_face_manager.GetUserFace(record.userid);
        if (!file.empty() && head_) head_->load_texture(avatar_path(file));
    }
    fit_height();
}

void BroadcastNode::fit_height() {
    if (!chat_ || !back_) return;
    const float height = content_size().height;
    const float top_gap = height - chat_->position().y; // the words hang from their top edge
    const float needed = std::ceil(top_gap + chat_->content_size().height + kFootMargin);
    if (needed <= height) return;
    const float grow = needed - height;
    for (const auto& child : children())
        if (child.get() != back_) child->set_position_y(child->position().y + grow);
    back_->set_content_size({back_->content_size().width, needed});
    set_content_size({content_size().width, needed});
}

void BroadcastNode::OnClickItem(Ref*) {
    NotifyData data(-1, &user_id_);
    engine::Director::instance().notifications().post(kMsgReviewUserInformation, &data);
}

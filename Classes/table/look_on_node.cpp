/*
 * Fills one row from a user record and turns input on the row into notifications that carry it.
 * SetValue, SetAllowed and ShowCheckBox each look up the widgets first, so they do not depend on
 * on_enter having run. While the row is entered it listens for face files, so a picture that
 * arrives after SetValue can still replace the stock one.
 */
#include "table/look_on_node.h"

#include "core/channel/face_manager.h"
#include "core/clients/game_room.h"
#include "core/data/global_user_data.h"
#include "core/data/notify_data.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "ui/stock_face.h"

namespace {
constexpr const char* kDefaultMaleHead = "res/rvmj/common/male_head.png";
constexpr const char* kDefaultFemaleHead = "res/rvmj/common/female_head.png";
} // namespace

const ui::Handlers<LookOnNode> LookOnNode::kHandlers{
    {"OnItemSelected", &LookOnNode::OnItemSelected},
    {"OnClickItem", &LookOnNode::OnClickItem},
};

engine::RefPtr<LookOnNode> LookOnNode::CreateNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

bool LookOnNode::init() { return true; }

void LookOnNode::find_widgets() {
    // back_ doubles as the mark that the lookup is done. Later calls return here and so do not
    // undo a size given to the row since.
    if (back_) return;
    back_ = widget<engine::Node>("ImageBack");
    head_ = widget<engine::ImageView>("Image_head");
    name_text_ = widget<engine::Text>("Text_nickname");
    check_ = widget<engine::CheckBox>("CheckBox_FriendItem");
    if (back_) set_content_size(back_->content_size());
}

void LookOnNode::on_enter() {
    Panel::on_enter();
    find_widgets();
    // The handler holds the row weakly and compares user_id_ when the notification arrives, so it
    // follows whichever user SetValue set last.
    engine::WeakPtr<LookOnNode> self(this);
    engine::Director::instance().notifications().add_observer(this, kMsgUpdateFaceUrl, [self](void* object) {
        auto* file = static_cast<class_face_file*>(object);
        auto* row = self.get();
        if (row && file && file->user_id() == row->user_id_) row->show_face_file(file->file_name);
    });
}

void LookOnNode::on_exit() {
    engine::Director::instance().notifications().remove_observer(this, kMsgUpdateFaceUrl);
    Panel::on_exit();
}

void LookOnNode::show_face_file(const std::string& file_name) {
    // An empty name keeps the current picture; without the check the bare folder path would be
    // loaded.
    if (head_ && !file_name.empty()) head_->load_texture(class_face_manager::face_folder_path() + file_name);
}

void LookOnNode::SetValue(const tagUserData* user) {
    if (!user) return;
    find_widgets();
    user_id_ = static_cast<int>(user->user_id);
    table_id_ = user->table_id;
    chair_id_ = user->chair_id;
    face_id_ = user->face_id;
    nickname_ = g_the_game_room.get_nickname(user_id_);
    if (name_text_) name_text_->set_text(nickname_);
    if (head_) {
        // A face without a preset picture shows the table's default head of the user's gender.
        head_->load_texture(
            ui::stock_face_or(face_id_, user->gender != 0 ? kDefaultMaleHead : kDefaultFemaleHead, "LookOnNode"));
        // Comes after the stock picture, which therefore stays when GetUserFace gives an empty
        // name.
        if (user->user_right & kUserRightUploadedFace) show_face_file(g_the_face_manager.GetUserFace(user_id_));
    }
}

void LookOnNode::SetAllowed(bool allowed) {
    find_widgets();
    // The flag is kept apart from the box, so allowed() is right even when the layout has no check
    // box.
    allowed_ = allowed;
    if (check_) check_->set_selected(allowed);
}

void LookOnNode::ShowCheckBox(bool show) {
    find_widgets();
    if (check_) check_->set_visible(show);
}

void LookOnNode::OnItemSelected(Ref*, int event) {
    if (event == engine::CheckBox::Selected) {
        allowed_ = true;
    } else if (event == engine::CheckBox::Unselected) {
        allowed_ = false;
    } else {
        return;
    }
    // Posted after allowed_ has changed, because observers read the new state from the row.
    engine::Director::instance().notifications().post(kMsgLookOn, this);
    ui::play_effect(ui::kSoundClick);
}

void LookOnNode::OnClickItem(Ref*) {
    ui::play_effect(ui::kSoundClick);
    // The record lives on the stack, so an observer must not keep its pointer after the post.
    NotifyData notify(kFriendNotifyLookOnRow, this);
    engine::Director::instance().notifications().post(kMsgFriend, &notify);
}

/*
 * Shows one player as a row, with the list type deciding which widgets appear. A row starts with
 * its optional widgets hidden, `SetValue` fills it and reveals what its list needs, and the update
 * methods then change single values in place. Taps and ticks are not handled here but posted as
 * friend events that mostly carry the row itself, so receivers read its fields. The global friend
 * map is the first source of a row's values, and adding a stranger writes a pending record back
 * into it.
 */
#include "social/user_item_node.h"

#include <cstdio>
#include <ctime>

#include "core/channel/face_manager.h"
#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "core/tools/class_tools.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "social/friend_events.h"
#include "social/friend_looks.h"
#include "social/friend_ws_msg.h"

namespace {
constexpr const char* kRequestActionNormal = "res/scene_room/friend/fohterbt1.png";
constexpr const char* kRequestActionPressed = "res/scene_room/friend/fohterbt2.png";

// Only reveals, never hides, and skips null entries, so callers can list widgets that a layout
// lacks.
void show(std::initializer_list<engine::Node*> nodes) {
    for (engine::Node* node : nodes)
        if (node) node->set_visible(true);
}
} // namespace

const ui::Handlers<UserItemNode> UserItemNode::kHandlers{
    {"OnBtnAdd", &UserItemNode::OnBtnAdd},
    {"OnBtnAction", &UserItemNode::OnBtnAction},
    {"OnClickItem", &UserItemNode::OnClickItem},
    {"OnItemSelected", &UserItemNode::OnItemSelected},
};

// Looks the widgets up before the row enters a scene, since lists size and fill a row right after
// creating it.
engine::RefPtr<UserItemNode> UserItemNode::CreateNode() {
    auto row = create_node_from_file(kLayout);
    if (!row) return nullptr;
    row->do_layout();
    row->find_widgets();
    // Hidden until `SetValue` says what the list shows; done once here, so a row filled before its list enters
    // the scene keeps what it was given.
    for (engine::Node* node : std::initializer_list<engine::Node*>{row->lamp_,
                                                                   row->gold_icon_,
                                                                   row->diamond_icon_,
                                                                   row->red_dot_,
                                                                   row->gold_text_,
                                                                   row->diamond_text_,
                                                                   row->message_text_,
                                                                   row->message_time_text_,
                                                                   row->request_title_,
                                                                   row->city_text_,
                                                                   row->add_,
                                                                   row->action_,
                                                                   row->check_})
        if (node) node->set_visible(false);
    if (row->back_) row->set_content_size(row->back_->content_size());
    return row;
}

// A pointer may stay null, which is why the methods below test a widget before using it.
void UserItemNode::find_widgets() {
    back_ = widget<engine::ImageView>("ImageBack");
    lamp_ = widget<engine::ImageView>("Image_online");
    gold_icon_ = widget<engine::ImageView>("Image_gold");
    diamond_icon_ = widget<engine::ImageView>("Image_Diamond");
    head_ = widget<engine::ImageView>("Image_head");
    red_dot_ = widget<engine::ImageView>("Image_RedFlag_HB");
    nickname_text_ = widget<engine::Text>("Text_nickname");
    gold_text_ = widget<engine::Text>("Text_gold");
    diamond_text_ = widget<engine::Text>("Text_Diamond");
    message_text_ = widget<engine::Text>("Text_HisMessage");
    message_time_text_ = widget<engine::Text>("Text_MessageTime");
    request_title_ = widget<engine::Text>("Text_AddFriendTitle");
    city_text_ = widget<engine::Text>("Text_Postion");
    add_ = widget<engine::Button>("Button_Add");
    action_ = widget<engine::Button>("Button_Action");
    check_ = widget<engine::CheckBox>("CheckBox_FriendItem");
}

void UserItemNode::on_enter() {
    Panel::on_enter();
    // Only a row that was not made by `CreateNode` still lacks its widgets here. The optional ones
    // are not hidden again, so values given earlier stay visible.
    if (!back_) find_widgets();
    // Takes the size from the back image, which `set_row_size` has already changed for a resized
    // row.
    if (back_) set_content_size(back_->content_size());
    engine::Director::instance().notifications().add_observer(this, kMsgUpdateFaceUrl, [this](void* object) {
        if (auto* file = static_cast<class_face_file*>(object)) OnFaceUrl(file->file_name);
    });
}

void UserItemNode::on_exit() {
    // The observer captured a bare `this`; removing it on exit keeps later announcements from
    // reaching a row that is gone.
    engine::Director::instance().notifications().remove_observer(this, kMsgUpdateFaceUrl);
    Panel::on_exit();
}

// The back image is resized together with the row because `on_enter` copies its size to the row.
// Sizing the row alone would be undone when the list enters the scene.
void UserItemNode::set_row_size(engine::Size size) {
    set_content_size(size);
    if (back_) back_->set_content_size(size);
    do_layout();
}

void UserItemNode::set_text(engine::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

// Reads `user_id_` and `rights_`, so both must be set before the call. The preset is loaded first
// and remains when the uploaded face is not available yet; `OnFaceUrl` replaces it later.
void UserItemNode::show_head(int face_id) {
    face_id_ = face_id;
    if (!head_) return;
    head_->load_texture(social::head_picture(face_id));
    const std::string uploaded = social::uploaded_face_path(user_id_, rights_);
    if (!uploaded.empty()) head_->load_texture(uploaded);
}

void UserItemNode::set_lamp(int presence) {
    std::optional<social::presence_look> look = social::presence_of(presence);
    // An unknown value leaves lamp, kind and room as they were.
    if (!look) return;
    if (lamp_) lamp_->load_texture(look->lamp);
    // 101007 stores kind 101 and room 7. A plain value such as 1 changes only the lamp, so
    // `game_kind_` and `room_` keep the last game position and `presence_` tells whether it still
    // holds.
    if (look->in_game) {
        game_kind_ = look->kind;
        room_ = look->room;
    }
}

// The record in the global map wins over `info`, which serves players who are not in it, such as
// search results. With neither, the row shows the defaults of an empty record. The meaning of
// `flag` depends on the list: a pending request among the card friends, an offered add button in
// the search result.
void UserItemNode::SetValue(int userid, int listType, bool flag, struct_friend_info* info) {
    engine::log("UserItemNode::SetValue");
    struct_friend_info values;
    if (auto it = g_the_global_data.friends.find(userid); it != g_the_global_data.friends.end())
        values = it->second;
    else if (info)
        values = *info;
    // The record's gift is not part of what a row takes.
    user_id_ = userid;
    rights_ = values.uright;
    show_head(values.faceid);

    // Half the current height, so a row has to be resized before it is filled: a height of 90
    // centres the nickname at 45.
    const float middle = content_size().height / 2;
    switch (listType) {
        case social::kListCardFriends:
            // A pending request shows its title where a confirmed friend shows gold and diamonds;
            // `UpdateItemStatus` later swaps the two.
            if (flag) {
                show({request_title_});
                if (action_) action_->load_textures(kRequestActionNormal, kRequestActionPressed, "");
                seen_ = false;
            } else {
                show({gold_icon_, diamond_icon_, gold_text_, diamond_text_});
            }
            set_text(city_text_, values.city);
            show({city_text_, action_, lamp_});
            break;
        case social::kListSearchResult:
            if (flag) show({add_});
            // No second text line is shown in this list, so the nickname moves to the middle.
            if (nickname_text_) nickname_text_->set_position_y(middle);
            break;
        case social::kListOpenRoomPick:
            if (request_title_) request_title_->set_visible(false);
            show({lamp_, check_});
            if (nickname_text_) nickname_text_->set_position_y(middle);
            break;
        case social::kListConversations: {
            set_text(message_text_, values.lastmsg);
            show({message_text_});
            set_text(message_time_text_, social::message_time_text(values.lastmsgtime, std::time(nullptr)));
            show({message_time_text_});
            last_message_time_ = values.lastmsgtime;
            // The dot needs both the general unread flag and this player in the unread set.
            // Testing that it is still hidden makes the post happen once, so filling the same row
            // again does not announce the flag anew.
            if (red_dot_ && !red_dot_->visible() && (g_the_global_data.friend_red_flags & social::kRedFlagUnreadChat) &&
                g_the_global_data.unread_friends.count(userid)) {
                red_dot_->set_visible(true);
                read_ = false;
                engine::Director::instance().notifications().post(social::kMsgUpdateFriendRedFlag);
            }
            break;
        }
        case social::kListInvite:
            show({gold_icon_, diamond_icon_, gold_text_, diamond_text_, lamp_});
            break;
        default:
            break;
    }

    // Stored and written for all list types, even where the texts are hidden, so that gold and
    // diamonds are already right when `UpdateItemStatus` reveals them.
    nickname_ = values.nick;
    list_type_ = listType;
    request_ = flag;
    pay_ = values.pay;
    spare_ = values.reserved;
    set_text(nickname_text_, nickname_);
    presence_ = values.online;
    // Called directly and not through `UpdateOnlineStatus`, which would skip an unchanged value
    // and leave a fresh row without its lamp picture.
    set_lamp(presence_);
    gold_ = values.gold;
    set_text(gold_text_, class_tools::convert_gold_tostring2(gold_));
    diamonds_ = values.diamond;
    set_text(diamond_text_, std::to_string(diamonds_));
    city_ = values.city;
}

// Rewrites a text only when its value differs from the stored one. `gift_` is taken here and not
// in `SetValue`.
void UserItemNode::UpdateValue(std::string nick, int faceid, int uright, int pay, long long gold, int gift,
                               int diamond) {
    engine::log("UpdateValue");
    if (nick != nickname_) {
        nickname_ = std::move(nick);
        set_text(nickname_text_, nickname_);
    }
    // A new face id or rights are kept; the head picture stays until the row is filled again.
    face_id_ = faceid;
    // The conversion keeps the bits, so the uploaded-face bit can still be tested.
    rights_ = static_cast<uint32_t>(uright);
    pay_ = pay;
    gift_ = gift;
    if (gold != gold_) {
        gold_ = gold;
        set_text(gold_text_, class_tools::convert_gold_tostring2(gold_));
    }
    if (diamond != diamonds_) {
        diamonds_ = diamond;
        set_text(diamond_text_, std::to_string(diamonds_));
    }
}

void UserItemNode::UpdateOnlineStatus(int presence) {
    // Repeated polls mostly bring the same value; returning here spares loading the lamp texture
    // again.
    if (presence == presence_) return;
    presence_ = presence;
    set_lamp(presence);
}

// Turns a request row into a confirmed friend's row without filling it again. Other lists have no
// such state and are left alone.
void UserItemNode::UpdateItemStatus() {
    engine::log("UpdateItemStatus");
    if (list_type_ != social::kListCardFriends) return;
    // The two pictures trade places compared with `SetValue`: the pressed one is now shown at
    // rest.
    if (action_) action_->load_textures(kRequestActionPressed, kRequestActionNormal, "");
    if (request_title_) request_title_->set_visible(false);
    show({gold_icon_, diamond_icon_, gold_text_, diamond_text_});
    request_ = false;
}

// The event record, and for an add request its data too, lives on the stack. Receivers must copy
// what they want to keep before the post returns.
void UserItemNode::post(int code, void* data) {
    NotifyData notify(code, data);
    engine::Director::instance().notifications().post(social::kMsgFriendMessage, &notify);
}

void UserItemNode::UpdateSelectItemCount(bool ticked, int userid) {
    engine::log("UpdateSelectItemCount");
    // Both fields are set before the post, because the receiver gets only the row and reads from
    // it what changed.
    just_ticked_ = ticked;
    user_to_drop_ = userid;
    post(social::kFriendEventTickChanged, this);
}

void UserItemNode::OnClickItem(Ref*) {
    engine::log("OnClickItem");
    ui::play_effect(ui::kSoundClick);
    // An observer may remove the row from its list during the post; `keep` holds it until the
    // handler is done.
    engine::RefPtr<UserItemNode> keep(this);
    post(social::kFriendEventRowTapped, this);
}

void UserItemNode::OnBtnAction(Ref*) {
    engine::log("OnBtnAction");
    ui::play_effect(ui::kSoundClick);
    engine::RefPtr<UserItemNode> keep(this);
    post(social::kFriendEventRowAction, this);
}

void UserItemNode::OnBtnAdd(Ref*) {
    engine::log("OnBtnAdd");
    ui::play_effect(ui::kSoundClick);
    // Hidden before the post, so a second tap cannot send the same request again.
    if (add_) add_->set_visible(false);
    engine::RefPtr<UserItemNode> keep(this);
    struct_friend_ws_msg msg;
    msg.userid = user_id_;
    post(social::kFriendEventAddById, &msg);
    // A known player keeps the existing record: overwriting it would turn a confirmed friend into
    // a sent request and drop it from the lists that show only friends. The player's own id never
    // enters the map here.
    if (g_the_global_data.friends.count(user_id_) || user_id_ == g_the_global_data.user_data.user_id) return;
    // Built from what the row knows. Fields not copied, such as diamonds and presence, keep the
    // defaults, and a later `SetValue` for this player reads this record first.
    struct_friend_info sent;
    sent.userid = user_id_;
    sent.faceid = face_id_;
    sent.uright = rights_;
    sent.gold = gold_;
    sent.gift = gift_;
    sent.pay = pay_;
    sent.city = city_;
    sent.nick = nickname_;
    sent.ftype = kFriendTypeRequestSent;
    g_the_global_data.friends[user_id_] = sent;
}

void UserItemNode::OnItemSelected(Ref*, int event) {
    // Ticks count only in the private-table picker.
    if (list_type_ != social::kListOpenRoomPick) return;
    engine::RefPtr<UserItemNode> keep(this);
    if (event == engine::CheckBox::Unselected) {
        // Changed before the event goes out, so a receiver that calls `GetSelectList` already sees
        // the new state. An untick names the player whose head has to go; a tick passes 0, as
        // there is none to drop.
        selected_ = false;
        UpdateSelectItemCount(false, user_id_);
    } else if (event == engine::CheckBox::Selected) {
        selected_ = true;
        UpdateSelectItemCount(true, 0);
    }
    ui::play_effect(ui::kSoundClick);
}

void UserItemNode::OnFaceUrl(const std::string& name) {
    // The announcement goes to all rows in a scene, so the user id taken from the file name picks
    // the right one. A row not filled yet has id 0 and ignores it.
    if (!head_ || user_id_ == 0 || class_face_file(name).user_id() != user_id_) return;
    head_->load_texture(social::face_file_path(name));
}

#include "lobby/rooms/room_node.h"

#include "core/tools/class_tools.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "lobby/room_layer.h"
#include "lobby/room_scene.h"
#include "lobby/rooms/room_card_texts.h"
#include "ui/cached_layout.h"

const ui::Handlers<RoomNode> RoomNode::kHandlers{
    {"OnClickRoom", &RoomNode::OnClickButtonRoom},
};

engine::RefPtr<RoomNode> RoomNode::CreateNode() { return ui::node_from_cache<RoomNode>(kLayout); }

void RoomNode::find_widgets() {
    if (button_room_) return;
    text_name_ = widget<engine::Text>("TextName");
    button_room_ = widget<engine::Button>("ButtonRoom");
    text_desc_ = widget<engine::Text>("TextDesc");
    text_desc2_ = widget<engine::Text>("TextDesc2");
    image_logo_ = widget<engine::ImageView>("ImageLogo");
    image_level_ = widget<engine::ImageView>("ImageLevel");
}

void RoomNode::on_enter() {
    Panel::on_enter();
    find_widgets();
    if (text_desc_) text_desc_->set_visible(false);
    if (text_desc2_) text_desc2_->set_visible(false);
    if (button_room_) set_content_size(button_room_->content_size());
}

void RoomNode::SetRoomData(const struct_room_data& room) {
    find_widgets();
    room_ = room;
    SetName(class_tools::gbk2utf(room.name, true));
    SetBase(room.min_gold);
    SetMax(room.max_gold);
    SetLevel(room.room_type == 0 ? 1 : room.room_type);
    lobby::struct_room_card_texts texts = lobby::room_card_texts(room.extension);
    desc_ = texts.desc;
    if (text_desc2_ && texts.desc2) {
        text_desc2_->set_text(*texts.desc2);
        text_desc2_->set_visible(true);
    }
    SetOnline(room.online_count);
}

void RoomNode::SetName(const std::string& name) {
    if (text_name_) text_name_->set_text(name);
}

void RoomNode::SetLevel(int level) {
    const std::string n = std::to_string(level);
    if (image_level_) image_level_->load_texture("res/scene_room/room_" + n + ".png");
    const std::string back = "res/scene_room/room_back_" + n + ".png";
    if (button_room_) button_room_->load_textures(back, back, "");
}

void RoomNode::SetOnline(int online) {
    if (!text_desc_) return;
    text_desc_->set_text(lobby::with_online_count(desc_, online));
    text_desc_->set_visible(true);
}

void RoomNode::OnClickButtonRoom(Ref*) {
    engine::log("OnClickButtonRoom");
    if (g_pRoomScene && g_pRoomScene->room_layer()) g_pRoomScene->room_layer()->enter_room(room_);
}

#pragma once
// One room card of a game's room list: the room's name, level emblem and back by room type, its description
// lines and players online. A tap enters the room through the lobby's main layer.
#include "core/data/room_data.h"
#include "lobby/rooms/room_node_names.h"
#include "ui/panel.h"

namespace engine {
class Button;
class ImageView;
class Text;
} // namespace engine

class RoomNode final : public ui::Panel<RoomNode> {
public:
    static constexpr const char* kClassName = "RoomNode";
    static constexpr const ui::PanelNames& kNames = lobby::kRoomNodeNames;
    static constexpr const char* kLayout = "RoomScene/RoomNode.csb";
    static const ui::Handlers<RoomNode> kHandlers;

    /// From the layout byte cache when it holds the card, else from the file; laid out at its own size.
    static engine::RefPtr<RoomNode> CreateNode();

    void SetRoomData(const struct_room_data& room);
    void SetName(const std::string& name);
    /// The emblem "res/scene_room/room_%d.png" and the button's back "res/scene_room/room_back_%d.png".
    void SetLevel(int level);
    void SetBase(int) {}
    void SetMax(int) {}
    void SetOnline(int online);

    void on_enter() override;
    const struct_room_data& room() const { return room_; }

private:
    friend class ui::Panel<RoomNode>;
    RoomNode() = default;
    void OnClickButtonRoom(Ref*);
    void find_widgets();

    engine::Text* text_name_ = nullptr;
    engine::Button* button_room_ = nullptr;
    engine::Text* text_desc_ = nullptr;
    engine::Text* text_desc2_ = nullptr;
    engine::ImageView* image_logo_ = nullptr;
    engine::ImageView* image_level_ = nullptr;
    struct_room_data room_;
    std::optional<std::string> desc_;
};

using RoomNodeReader = ui::Reader<RoomNode>;

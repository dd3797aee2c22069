#pragma once
// One row of the broadcast list: the speaker's head, name and words, or the system's own head and name in green
// with its words in red. Words wider than 80 % of the list wrap there; the row grows to hold them. A tap asks
// for the speaker's player information.
#include "core/data/broadcast_data.h"
#include "engine/base/geometry.h"
#include "lobby/broadcast/broadcast_node_names.h"
#include "ui/panel.h"

namespace engine {
class ImageView;
class Text;
} // namespace engine

/// Posted by a tapped row with a `NotifyData` of type -1 whose data points to the row's user id (an int).
inline constexpr const char* kMsgReviewUserInformation = "MSG_REVIEW_USER_INFORMATION";

class BroadcastNode final : public ui::Panel<BroadcastNode> {
public:
    static constexpr const char* kClassName = "BroadcastNode";
    static constexpr const ui::PanelNames& kNames = lobby::kBroadcastNodeNames;
    static constexpr const char* kLayout = "RoomScene/BroadcastNode.csb";
    static const ui::Handlers<BroadcastNode> kHandlers;

    static constexpr const char* kSystemName = "[系统消息]";
    static constexpr const char* kSystemPicture = "res/scene_room/wx_share.png";
    static constexpr const char* kMalePicture = "res/rvmj/common/male_head.png";
    static constexpr const char* kFemalePicture = "res/rvmj/common/female_head.png";
    static constexpr engine::Color4B kSystemNameColour{47, 179, 47, 255};
    static constexpr engine::Color4B kSystemTextColour{255, 0, 0, 255};
    /// The share of the list's width beyond which the words wrap.
    static constexpr double kWrapShare = 0.8;

    static engine::RefPtr<BroadcastNode> CreateNode();

    /// Fills the row for a list whose inner width is `width`.
    void SetChat(const struct_broadcast_data& record, double width);
    int user_id() const { return user_id_; }

    void on_enter() override;
    void on_exit() override;

private:
    friend class ui::Panel<BroadcastNode>;
    BroadcastNode() = default;
    void OnClickItem(Ref*);
    void find_widgets();
    /// Makes the row tall enough for its words, keeping every part's distance from the row's top.
    void fit_height();
    void show_avatar(const std::string& file_name);

    int user_id_ = 0;
    engine::Node* back_ = nullptr;
    engine::ImageView* head_ = nullptr;
    engine::Text* name_ = nullptr;
    engine::Text* chat_ = nullptr;
    engine::Text* chat_test_ = nullptr;
};

using BroadcastNodeReader = ui::Reader<BroadcastNode>;

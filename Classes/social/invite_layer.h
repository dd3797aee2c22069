#pragma once
// The invite panel of a private table: lists the confirmed friends with their presence, polls their presence
// every 5 s while shown, and invites anybody through WeChat. A tap on a friend's row goes to the friend host,
// which sets mode 2 and the friend, posts "INVITEMESSAGE" and hides the panel. It slides in from the right edge.
#include "social/invite_layer_names.h"
#include "ui/panel.h"

namespace engine {
class ListView;
} // namespace engine
class LoadingLayer;

/// Posted with the invite panel as object; the observer reads `invite_mode` and, in mode 2, `invite_user_id`.
inline constexpr const char* kMsgInviteMessage = "INVITEMESSAGE";

class InviteLayer final : public ui::Panel<InviteLayer> {
public:
    static constexpr const char* kClassName = "InviteLayer";
    static constexpr const ui::PanelNames& kNames = social::kInviteLayerNames;
    static constexpr const char* kLayout = "RoomScene/InviteLayer.csb";
    static const ui::Handlers<InviteLayer> kHandlers;
    static constexpr float kPollSeconds = 5.0f;
    static constexpr int kInviteByWeChat = 1;
    static constexpr int kInviteFriend = 2;

    static engine::RefPtr<InviteLayer> CreateSelf();

    /// Showing starts the presence polls (the first at the next tick); hiding stops them and keeps the rows.
    void ShowLayer(bool show);
    /// Appends a row for every confirmed friend that has none yet, in ascending user id.
    void CreateFriendListItem();
    /// The end of the slide-in: asks for the friend list when it is stale, else lists the friends at once.
    void InviteLayerActionCallBack();
    /// The 1 s tick: a presence poll once the summed time passes 5 s, while shown and under a friend host.
    void on_update(float dt);

    void on_enter() override;

    engine::ListView* friend_list() const { return list_; }
    LoadingLayer* loading() const { return loading_; }

    bool active = false;
    float status_timer = 0;
    int invite_mode = 0;    ///< 1 invite through WeChat, 2 invite one friend
    int invite_user_id = 0; ///< the friend of mode 2, written by the friend host

private:
    friend class ui::Panel<InviteLayer>;
    InviteLayer() = default;
    bool init() override;
    void OnClickSpace(Ref*);
    void OnBtnInvite(Ref*);
    void send(const char* cmd);

    engine::Node* cover_ = nullptr;
    engine::Node* body_ = nullptr;
    engine::ListView* list_ = nullptr;
    LoadingLayer* loading_ = nullptr;
};

using InviteLayerReader = ui::Reader<InviteLayer>;

#pragma once
// The lobby scene: the hub the player reaches after the logon and returns to after every game. It builds its
// panels once when it is entered, runs the once-per-entry work when its entry transition has finished, and slides
// its full-screen pages in and out. There is at most one; `g_pRoomScene` points to it while it lives.
#include <string>

#include "engine/scene/scene.h"
#include "ui/panel_registry.h"

class LoadingLayer;
class NoticeLayer;
class PaymentLayer;
class RoomLayer;
class ToastLayer;

/// The host of the launch link that invites the player to a table ("wlqp://invite?param=...").
inline constexpr const char* kInviteLinkHost = "invite";

class RoomScene final : public engine::Scene {
public:
    /// The new scene, or null when its initialisation fails.
    static engine::RefPtr<RoomScene> create();
    ~RoomScene() override;
    bool init() override;
    void on_enter() override;
    void on_enter_transition_did_finish() override;

    /// Slides page `type` (ui::kPageShop, ...) in (show) or back to its parking place; 100 to 999 open that
    /// game's room list. Other features reach it through ui::switch_lobby_page.
    void SwitchLayer(int type, bool show);
    /// Follows an invite parameter ("kind.room.user.table.chair.n[.code]").
    void EnterRoomForInvite(std::string& param);
    /// Downloads the current loading picture on a worker thread (its result does not need this scene).
    void DownloadLoadingPic();
    /// "立即绑定" of the phone-binding prompt: the settings panel, where the binding is.
    void on_bind_ok(int, void*);

    RoomLayer* room_layer() const { return room_layer_; }
    PaymentLayer* payment_layer() const { return payment_layer_; }
    LoadingLayer* loading_layer() const { return loading_layer_; }
    NoticeLayer* notice_layer() const { return notice_layer_; }
    /// The settings panel (registered by app/); null when none is registered.
    engine::Node* setting_layer() const { return settings_.node(); }
    const ui::SharedPanel& settings() const { return settings_; }
    ToastLayer* toast_layer() const { return toast_layer_; }

private:
    RoomScene();
    void build_panels();
    void refresh_loading_picture();
    void offer_phone_binding(int day);
    void choose_default_plaza();

    RoomLayer* room_layer_ = nullptr;
    PaymentLayer* payment_layer_ = nullptr;
    LoadingLayer* loading_layer_ = nullptr;
    NoticeLayer* notice_layer_ = nullptr;
    ui::SharedPanel settings_;
    ToastLayer* toast_layer_ = nullptr;
    bool built_ = false;
};

extern RoomScene* g_pRoomScene;

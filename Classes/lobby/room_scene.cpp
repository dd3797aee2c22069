#include "lobby/room_scene.h"

#include "core/channel/web_socket.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/ui/check_box.h"
#include "lobby/bills/payment_layer.h"
#include "lobby/entry_pictures.h"
#include "lobby/loading_picture.h"
#include "lobby/notices/notice_layer.h"
#include "lobby/review_mode.h"
#include "lobby/room_controller.h"
#include "lobby/room_layer.h"
#include "lobby/rooms/room_lookup.h"
#include "ui/dialog_layer.h"
#include "ui/hidden_child.h"
#include "ui/loading_layer.h"
#include "ui/panel_registry.h"
#include "ui/scene_router.h"
#include "ui/toast_layer.h"

RoomScene* g_pRoomScene = nullptr;

namespace {
constexpr float kPageSlideSeconds = 0.5f;
constexpr int kLoadingZ = 1;
constexpr int kToastZ = 2;
constexpr int kFirstGameKindPage = 100;
constexpr int kLastGameKindPage = 999;
constexpr const char* kBindQuestion = "您当前帐号没有绑定手机号，有帐号丢失的风险！是否现在绑定手机号？";

int stored_day(const char* key) { return std::atoi(g_the_global_data.get_version_value(key, "0").c_str()); }
} // namespace

engine::RefPtr<RoomScene> RoomScene::create() {
    auto scene = engine::RefPtr<RoomScene>::adopt(new RoomScene);
    return scene->init() ? scene : nullptr;
}

RoomScene::RoomScene() { g_pRoomScene = this; }

RoomScene::~RoomScene() {
    if (g_pRoomScene == this) g_pRoomScene = nullptr;
}

bool RoomScene::init() {
    if (!Scene::init()) return false;
    set_name("RoomScene");
    return true;
}

void RoomScene::on_enter() {
    Scene::on_enter();
    if (!built_) build_panels();
}

void RoomScene::build_panels() {
    built_ = true;
    lobby::prefetch_entry_pictures();
    const engine::Size visible = engine::Director::instance().visible_size();
    if (auto layer = RoomLayer::CreateSelf()) {
        add_child(layer.get());
        room_layer_ = layer.get();
    }
    if (auto bills = PaymentLayer::CreateSelf()) {
        add_child(bills.get());
        bills->set_position(0, visible.height);
        payment_layer_ = bills.get();
    }
    notice_layer_ = ui::add_hidden(*this, NoticeLayer::CreateSelf());
    settings_ = ui::PanelRegistry::instance().add_hidden_to(*this, ui::kSettingsPanel);
    loading_layer_ = ui::add_hidden(*this, LoadingLayer::CreateLayer(0), kLoadingZ);
    toast_layer_ = ui::add_hidden(*this, ToastLayer::CreateSelf(), kToastZ);
    ui::set_lobby_kit(loading_layer_, toast_layer_);
    ui::set_lobby_pages(this, [this](int page, bool show) { SwitchLayer(page, show); });
}

void RoomScene::on_enter_transition_did_finish() {
    Scene::on_enter_transition_did_finish();
    g_the_global_data.set_curr_scene(kSceneLobby);
    engine::log("RoomScene user=%d", g_the_global_data.user_data.user_id);
    if (notice_layer_) notice_layer_->HttpGetNotice();
    if (room_layer_ && room_layer_->controller()) room_layer_->controller()->onEnterFinish();
    g_the_web_socket.init();
    refresh_loading_picture();

    const int day = class_global_data::get_day();
    // The update panel is made on the engine thread's next turn after the main layer entered; this runs after it.
    engine::Director::instance().post_to<RoomScene>(this, [day](RoomScene* scene) {
        const ui::SharedPanel* update = scene->room_layer_ ? &scene->room_layer_->update_panel() : nullptr;
        if (!update || !*update || !class_tools::is_wifi_env()) return;
        if (g_the_global_data.update_required) {
            update->open(ui::kUpdateMust);
        } else if (g_the_global_data.update_available && stored_day("notice_update") < day) {
            g_the_global_data.set_version_value("notice_update", std::to_string(day));
            update->open(ui::kUpdateOptional);
        }
    });
    offer_phone_binding(day);

    engine::FileUtils& files = engine::Director::instance().files();
    files.create_directory(files.writable_path() + g_the_global_data.face_folder);

    std::string host = class_tools::get_schema_host();
    std::string param = class_tools::get_schema_param();
    engine::log("schema host=%s param=%s", host.c_str(), param.c_str());
    if (host == kInviteLinkHost) EnterRoomForInvite(param);

    if (g_the_global_data.friend_red_flags != 0)
        engine::Director::instance().notifications().post(kMsgUpdateFriendRedFlag);
    choose_default_plaza();
    g_the_global_data.start_tick = 0;
}

void RoomScene::refresh_loading_picture() {
    const std::string& latest = g_the_global_data.latest_loading_version;
    engine::FileUtils& files = engine::Director::instance().files();
    if (latest.empty()) {
        files.remove(files.writable_path() + g_the_global_data.loading_pic_file);
        return;
    }
    const std::string stored = g_the_global_data.get_version_value("loading_version", "");
    if (latest == stored) return;
    engine::log("need download loading pic ver=%s new=%s", stored.c_str(), latest.c_str());
    DownloadLoadingPic();
}

void RoomScene::DownloadLoadingPic() { lobby::download_loading_picture(g_the_global_data.latest_loading_version); }

void RoomScene::offer_phone_binding(int day) {
    if ((g_the_global_data.user_data.user_right & kUserRightPhoneBound) || lobby::review_mode() || !settings_) return;
    if (stored_day("notice_bind") >= day) return;
    engine::WeakPtr<RoomScene> self(this);
    DialogLayer::ShowDialogLayer(
        this,
        kBindQuestion,
        "立即绑定",
        "晚点再说",
        [self](int tag, void* data) {
            if (auto* scene = self.get()) scene->on_bind_ok(tag, data);
        },
        nullptr,
        0,
        nullptr);
    g_the_global_data.set_version_value("notice_bind", std::to_string(day));
}

void RoomScene::on_bind_ok(int, void*) {
    if (room_layer_) room_layer_->OnClickButtonSet(nullptr);
}

void RoomScene::choose_default_plaza() {
    if (!room_layer_) return;
    switch (g_the_global_data.get_room_default()) {
        case 1:
            room_layer_->OnEventPlaza(room_layer_->gold_tab(), 0);
            break;
        case 2:
            room_layer_->OnEventPlaza(room_layer_->diamond_tab(), 0);
            break;
        case 3:
            room_layer_->OnEventPlaza(room_layer_->match_tab(), 0);
            break;
        default:
            break;
    }
}

void RoomScene::SwitchLayer(int type, bool show) {
    if (type >= kFirstGameKindPage && type <= kLastGameKindPage) {
        if (room_layer_) room_layer_->ShowRooms(type, true);
        return;
    }
    // Only the bills page is part of the lobby so far; the other pages come with their panels.
    if (type != ui::kPageBills || !payment_layer_) return;
    const float height = engine::Director::instance().visible_size().height;
    payment_layer_->set_visible(true);
    payment_layer_->stop_all_actions();
    payment_layer_->run_action(
        engine::MoveTo::create(kPageSlideSeconds, show ? engine::Vec2{0, 0} : engine::Vec2{0, height}));
    if (show) g_the_global_data.get_game_his();
}

void RoomScene::EnterRoomForInvite(std::string& param) {
    std::optional<lobby::struct_invite_target> target = lobby::read_invite_param(param);
    if (!target) {
        class_tools::show_messagebox("邀请参数异常", "提示", 0);
        return;
    }
    const struct_room_data* room = lobby::find_room(g_the_global_data.rooms, target->room_id, target->kind);
    if (room && room_layer_) room_layer_->enter_room_for_invite(*room, param);
}

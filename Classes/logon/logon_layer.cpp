/*
 * Runs the logon from the player's choice to the start of the preload. Clicks and message-box
 * answers lead to start_logon, which passes this layer to the global g_the_game_lobby as its
 * callback; the scheduled on_update pumps that client. Its callbacks then show an error, ask about
 * an update or, on success, close the panels and start the preload. The loading overlay goes up
 * before a request and has to come down before any question to the player.
 */
#include "logon/logon_layer.h"

#include "core/data/global_data.h"
#include "core/platform/deployment.h"
#include "core/tools/class_tools.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/progress_timer.h"
#include "engine/ui/text.h"
#include "logon/account_login_layer.h"
#include "logon/account_register_layer.h"
#include "logon/logon_controller.h"
#include "logon/logon_scene.h"
#include "logon/logon_texts.h"
#include "logon/logon_type_layer.h"
#include "logon/phone_login_layer.h"
#include "logon/phone_login_pass_layer.h"
#include "ui/loading_layer.h"
#include "ui/panel_registry.h"

namespace {
constexpr const char* kUpdateKey = "on_update";
// In seconds, so the client is pumped at most about 100 times a second.
constexpr float kPumpInterval = 0.01f;
constexpr int kLoadingSeconds = 10;
// Above the logon panels, below the scene's loading overlay.
constexpr int kSwitchUserZ = 5;
constexpr const char* kStoreApp = "com.qintar.WLQP";
const char* const kLayoutsKeptForLobby[] = {"RoomScene/SwitchUserLayer.csb", "RoomScene/FindPwdLayer.csb"};

/// The update page when the configuration names none: the deployment's, else the app's store page, else the
/// app package on the file host.
std::string default_update_address() {
    const struct_deployment& d = deployment();
    // An entry that is present but empty counts as none and falls through to the next choice.
    if (auto it = d.links.find("update"); it != d.links.end() && !it->second.empty()) return it->second;
    if (!g_the_global_data.store_page_address.empty()) return g_the_global_data.store_page_address + kStoreApp;
    return g_the_global_data.file_host + g_the_global_data.apk_path;
}
} // namespace

const ui::Handlers<LogonLayer> LogonLayer::kHandlers{
    {"OnClickMobile", &LogonLayer::OnClickMobile},
    {"OnClickPasswd", &LogonLayer::OnClickPasswd},
    {"OnClickVisitor", &LogonLayer::OnClickVisitor},
    {"OnClickWeixin", &LogonLayer::OnClickWeixin},
    {"OnClickJump", &LogonLayer::OnClickJump},
};

// The lobby client is global and outlives this layer, so it has to drop its pointer first. The
// worker is joined because destroying a joinable std::thread ends the program; the destructor
// therefore waits until the worker is done.
LogonLayer::~LogonLayer() {
    g_the_game_lobby.forget_callback(this);
    if (csb_worker_.joinable()) csb_worker_.join();
}

bool LogonLayer::init() {
    LogonTypeLayer::RegSelf();
    // Without this schedule g_the_game_lobby.update() is not called from this layer, and a started
    // logon would not be pumped by it.
    schedule([this](float dt) { on_update(dt); }, kPumpInterval, kUpdateKey);
    auto controller = LogonController::create();
    controller_ = controller.get();
    add_child(controller.get());
    preload_count_ = 0;
    countdown_ = 0;
    has_loading_picture_ = 0;
    return true;
}

void LogonLayer::on_enter() {
    Panel::on_enter();
    auto& director = engine::Director::instance();
    image_back_ = widget<engine::ImageView>("ImageBack");
    // Stretches the background to the visible area, whatever size the layout gave it.
    if (image_back_) image_back_->set_content_size(director.visible_size());

    // The preload skips entries that are already in the cache, so what is stored here is not read
    // a second time. An unreadable file is stored as empty bytes.
    for (const char* path : kLayoutsKeptForLobby) {
        auto bytes = director.files().read(path);
        g_the_global_data.layout_cache.store(path, bytes ? std::move(*bytes) : class_layout_cache::bytes{});
    }
    // on_enter can run again for the same layer; the test keeps a second switch panel from being
    // added.
    if (!switch_user_) {
        // In the scene, so that it opens over the logon panel whose logon was refused.
        engine::Node* host = parent() ? parent() : this;
        switch_user_ = ui::PanelRegistry::instance().add_hidden_to(*host, ui::kAccountSwitchPanel, kSwitchUserZ);
        if (switch_user_) switch_user_.node()->set_name("SwitchUserLayer");
    }

    std::string picture = director.files().writable_path() + g_the_global_data.loading_pic_file;
    if (class_tools::file_exist(picture)) {
        if (auto texture = director.textures().reload(picture); texture && image_back_) {
            image_back_->set_texture(texture);
            // Set only once the picture is really on the background, not when the file merely
            // exists.
            has_loading_picture_ = 1;
        }
    }

    loading_bar_ = widget<engine::LoadingBar>("LoadingBarLoad");
    if (loading_bar_) {
        loading_bar_->set_percent(0);
        loading_bar_->set_visible(false);
        text_load_ = widget<engine::Text>("TextLoad");
    }
    image_load_ = widget<engine::Node>("ImageLoad");
    if (image_load_) image_load_->set_visible(false);
    image_clock_ = widget<engine::Node>("ImageClock");
    // The timer is added once; on a later entry clock_timer_ is already set and the existing one
    // is kept.
    if (image_clock_ && !clock_timer_) {
        text_clock_ = widget<engine::Text>("TextClock");
        auto timer = engine::ProgressTimer::create("res/sprite_public/login/clock_circle.png");
        timer->set_reverse(true);
        timer->set_percentage(100);
        // The position is in the clock node's own coordinates, so half its size is the centre: a
        // clock of 80 by 80 puts the timer at 40, 40.
        engine::Size s = image_clock_->content_size();
        timer->set_position(s.width / 2, s.height / 2);
        // Over the clock's back, under its text.
        image_clock_->add_child(timer.get());
        if (text_clock_) text_clock_->set_local_z(1);
        clock_timer_ = timer.get();
    }
    if (image_clock_) image_clock_->set_visible(false);
    type_layer_ = widget<LogonTypeLayer>("LogonTypeLayer");
    // init made the controller for the first entry, but on_exit removes it, so a later entry needs
    // a new one.
    if (!controller_) {
        auto controller = LogonController::create();
        controller_ = controller.get();
        add_child(controller.get());
    }
}

void LogonLayer::on_exit() {
    if (controller_) {
        controller_->remove_from_parent();
        // The pointer does not own the node and may dangle after the removal; null also tells
        // on_enter to create another.
        controller_ = nullptr;
    }
    Panel::on_exit();
}

void LogonLayer::on_update(float dt) {
    g_the_game_lobby.update();
    update_countdown(dt);
}

void LogonLayer::show_loading(const std::string& text) {
    if (g_pLogonScene && g_pLogonScene->loading_layer())
        g_pLogonScene->loading_layer()->ShowLoading(true, text, kLoadingSeconds);
}

void LogonLayer::hide_loading() {
    if (g_pLogonScene && g_pLogonScene->loading_layer())
        g_pLogonScene->loading_layer()->ShowLoading(false, "", kLoadingSeconds);
}

void LogonLayer::start_logon(const std::string& text, logon_type type, const std::string& account,
                             const std::string& password, bool check_version) {
    show_loading(text);
    const struct_server_address& server = deployment().logon_server;
    // A false return means that no connection was begun, so no callback would come to take the
    // overlay down. Calling the handler directly does that and shows the message with code 1.
    if (!g_the_game_lobby.init_game_lobby(server.host, server.port, account, password, type, this, check_version)) {
        // Nothing to connect to (no cipher, no address): the same answer as a failed connection.
        on_socket_connect(1);
    }
}

// Three ways in, tried in order. A stored account needs both name and password. Without one, a
// business version below the app's leads to a new guest: 100 against 101 does, 101 against 101
// opens the chooser instead.
void LogonLayer::OnClickButtonStart(Ref*) {
    std::string account, password;
    g_the_global_data.get_local_accout(account, password);
    if (!account.empty() && !password.empty()) {
        start_logon("正在登录游戏...", LOGON_ACCOUNT, account, password);
    } else if (g_the_global_data.get_business_version() < class_global_data::get_version()) {
        start_logon("正在生成帐号...", LOGON_GUEST, "", "");
    } else if (type_layer_) {
        type_layer_->ShowLayer(true);
    }
}

void LogonLayer::OnClickMobile(Ref*) {
    ui::play_effect(ui::kSoundButton);
    if (g_pLogonScene && g_pLogonScene->phone_layer()) g_pLogonScene->phone_layer()->ShowLayer(true);
}

void LogonLayer::OnClickPasswd(Ref*) {
    ui::play_effect(ui::kSoundButton);
    if (g_pLogonScene && g_pLogonScene->account_layer()) g_pLogonScene->account_layer()->ShowLayer(true);
}

// Also serves the WeChat button. The login runs outside this class and answers through
// on_login_callback, which decides between a guest logon and a WeChat code.
void LogonLayer::OnClickVisitor(Ref*) {
    ui::play_effect(ui::kSoundButton);
    show_loading("正在微信登录...");
    g_the_global_data.need_tick = 0;
    // Remembered because the answer does not say which login it belongs to; on_login_callback
    // needs it to treat other text as a WeChat code.
    login_kind_ = "weixin";
    class_tools::login_3rd("weixin", "", "", this, &LogonLayer::on_login_callback);
}

void LogonLayer::OnClickWeixin(Ref* sender) { OnClickVisitor(sender); }

void LogonLayer::on_login_callback(std::string answer) {
    engine::log("on_login_callback %s", answer.c_str());
    if (answer == "ok") {
        // The overlay stays up here, as start_logon only changes its text.
        start_logon("正在生成帐号...", LOGON_GUEST, "", "");
    } else if (answer == "cancel") {
        // No logon follows: the overlay would only run into its time-out message.
        hide_loading();
        class_tools::show_messagebox("登录失败或者取消", "提示", 0);
    } else if (login_kind_ == "weixin") {
        HttpWeiXinLogin(answer);
    }
}

void LogonLayer::DoRegWithNoNick(const std::string& account, const std::string& password) {
    account_ = account;
    password_ = password;
    // Registration is a logon of its own type, so its result comes back through the same callbacks
    // as any other logon.
    start_logon("正在登录游戏...", LOGON_REGISTER, account, password);
}

// Closes whichever panel the logon came from without having to know which one it was; any of them
// may be null. The phone password panel takes a text as well, which is empty for closing.
void LogonLayer::hide_logon_panels() {
    if (!g_pLogonScene) return;
    if (auto* p = g_pLogonScene->account_layer()) p->ShowLayer(false);
    if (auto* p = g_pLogonScene->register_layer()) p->ShowLayer(false);
    if (auto* p = g_pLogonScene->phone_layer()) p->ShowLayer(false);
    if (auto* p = g_pLogonScene->phone_pass_layer()) p->ShowLayer("", false);
}

void LogonLayer::on_socket_connect(int code) {
    // Code 0 is a successful connection: the overlay stays, since the server's answer is still to
    // come.
    if (code == 0) return;
    hide_loading();
    // Large enough in UTF-8: ten characters of three bytes, two brackets, up to eleven for the
    // number and the terminator make 44.
    char text[64];
    std::snprintf(text, sizeof text, "请检查网络或稍候重试(%d)", code);
    class_tools::show_messagebox(text, "提示", 0, g_pLogonScene, &LogonScene::on_btn_relink_ok);
}

void LogonLayer::on_socket_close(int code) {
    hide_loading();
    char text[64];
    std::snprintf(text, sizeof text, "与服务器连接断开...(%d)", code);
    class_tools::show_messagebox(text, "提示", 0);
}

void LogonLayer::on_socket_receive(int main, int sub, unsigned char* data, int size) {
    // Only the logon group is handled here; messages of other groups pass without effect.
    if (main != MDM_GP_LOGON) return;
    const wire_bytes payload = wire::payload_of(data, size);
    if (sub == SUB_GP_LOGON_ERROR) {
        hide_loading();
        // A failure too short for its code still ends the logon: it shows as code 0 without a text.
        const logon_error error = read_logon_error(payload).value_or(logon_error{});
        // The server's text arrives in GBK and is converted before it is shown.
        struct_logon_failure_box box = logon_failure_box(error.code, class_tools::gbk2utf(error.text, true));
        engine::log("logon error %u", error.code);
        // For these failures the confirming answer opens the account switch; for the others the
        // box only informs.
        if (box.offers_account_switch) {
            class_tools::show_messagebox(box.text, "提示", 0, this, &LogonLayer::on_btn_pwderr_ok);
        } else {
            class_tools::show_messagebox(box.text, "提示", 0);
        }
    } else if (sub == SUB_GP_LOGON_FINISH) {
        hide_loading();
        // The panels are closed before the preload starts, since no further logon input is wanted.
        hide_logon_panels();
        PreloadRes();
    }
}

void LogonLayer::on_check_version(int minimum, int latest) {
    // The question waits for the player; the overlay's time-out must not answer it.
    hide_loading();
    std::optional<struct_version_prompt> prompt = version_prompt(class_global_data::get_version(), minimum, latest);
    // No prompt means that the app's version needs no question, so no box is shown.
    if (!prompt) return;
    // A forced update offers no cancel answer; an optional one does, and cancelling goes on with
    // the logon.
    if (prompt->forced) {
        class_tools::show_messagebox(prompt->text, "提示", 0, this, &LogonLayer::on_btn_check_version_ok);
    } else {
        class_tools::show_messagebox(prompt->text,
                                     "提示",
                                     1,
                                     this,
                                     &LogonLayer::on_btn_check_version_ok,
                                     this,
                                     &LogonLayer::on_btn_check_version_cancel);
    }
}

void LogonLayer::on_btn_check_version_ok(int, void*) {
    hide_loading();
    // The configured address wins; the default is worked out only when that one is empty.
    std::string address = g_the_global_data.get_update_address();
    if (address.empty()) address = default_update_address();
    engine::log("update at %s", address.c_str());
    class_tools::open_url(address);
}

// Declining an optional update starts a new logon, with the stored account if it is complete and
// as a guest otherwise. check_version is false because the player has just answered that question.
void LogonLayer::on_btn_check_version_cancel(int, void*) {
    hide_loading();
    std::string account, password;
    g_the_global_data.get_local_accout(account, password);
    if (!account.empty() && !password.empty()) {
        start_logon("正在验证用户信息...", LOGON_ACCOUNT, account, password, false);
    } else {
        start_logon("正在验证用户信息...", LOGON_GUEST, "", "", false);
    }
}

// The panel was added hidden in on_enter, so here it only needs opening.
void LogonLayer::on_btn_pwderr_ok(int, void*) { switch_user_.open(ui::kPanelOpen); }

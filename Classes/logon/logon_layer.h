#pragma once
// The main panel of the logon scene and the logon client's callback: it chooses how the player gets in (the
// stored account, a new guest, or the chooser of the login ways), turns a phone code or a WeChat code into
// logon-server credentials over HTTP, starts and pumps the logon client, answers its callbacks, and after the
// end of the logon preloads the lobby's resources and hands over to the lobby.
#include <string>
#include <thread>

#include "core/clients/game_lobby.h"
#include "logon/logon_layer_names.h"
#include "ui/panel.h"
#include "ui/panel_registry.h"

namespace engine {
class ImageView;
class LoadingBar;
class ProgressTimer;
class Text;
class Texture;
struct HttpResponse;
} // namespace engine
class LogonTypeLayer;
class LogonController;

class LogonLayer final : public ui::Panel<LogonLayer>, public class_game_logon_callback {
public:
    static constexpr const char* kClassName = "LogonLayer";
    static constexpr const ui::PanelNames& kNames = logon::kLogonLayerNames;
    static const ui::Handlers<LogonLayer> kHandlers;
    ~LogonLayer() override;

    void on_enter() override;
    void on_exit() override;

    /// Starts the logon road once the configuration fetch has ended.
    void OnClickButtonStart(Ref* sender);

    // The HTTP logons of the panels; each reply hides the loading overlay.
    void HttpTestUserLogin(const std::string& account, const std::string& password);
    void HttpGetLogonCode(const std::string& phone);
    void HttpMobileLogon(const std::string& phone, const std::string& code);
    void HttpWeiXinLogin(const std::string& code);
    /// Registration through the logon server.
    void DoRegWithNoNick(const std::string& account, const std::string& password);

    /// The Java login's answer: "ok" (a guest), "cancel", or a WeChat code.
    void on_login_callback(std::string answer);

    // The logon client's callbacks; each arrives before the client's own handling.
    void on_socket_connect(int code) override;
    void on_socket_close(int code) override;
    void on_socket_receive(int main, int sub, unsigned char* data, int size) override;
    void on_check_version(int minimum, int latest) override;

    // Message-box answers.
    void on_btn_check_version_ok(int, void*);
    void on_btn_check_version_cancel(int, void*);
    void on_btn_pwderr_ok(int, void*);

    /// Bound to nothing: they only log.
    void OnClickButtonHelp(Ref*) { engine::log("OnClickButtonHelp"); }
    void OnClickButtonNotice(Ref*) { engine::log("OnClickButtonNotice"); }

    LogonTypeLayer* type_layer() const { return type_layer_; }

private:
    friend class ui::Panel<LogonLayer>;
    LogonLayer() = default;
    bool init() override;

    void OnClickMobile(Ref*);
    void OnClickPasswd(Ref*);
    void OnClickVisitor(Ref*);
    void OnClickWeixin(Ref*);
    void OnClickJump(Ref*);

    void on_update(float dt);
    /// Shows the loading overlay with `text` and logs on to the logon server.
    void start_logon(const std::string& text, logon_type type, const std::string& account, const std::string& password,
                     bool check_version = true);
    void show_loading(const std::string& text);
    void hide_loading();
    void hide_logon_panels();
    void on_http_test_user_login(engine::HttpResponse* response);
    void on_http_logon_code(engine::HttpResponse* response);
    void on_http_mobile_logon(engine::HttpResponse* response);
    void on_http_weixin_login(engine::HttpResponse* response);

    // The preload (logon_layer_preload.cpp).
    void PreloadRes();
    void loadingCallBack(engine::Texture* texture);
    void PreloadPlist();
    void plistCallBack(engine::Texture* texture);
    /// The worker thread's body: it touches no UI object and reports each step through posted calls.
    static void PreloadCSB(engine::WeakPtr<LogonLayer> self);
    void csbCallBack(int percent);
    void set_load_percent(float percent);
    void update_countdown(float dt);

    LogonController* controller_ = nullptr;
    ui::SharedPanel switch_user_; ///< the account switch (registered by app/): a node of the scene, beside this layer
    LogonTypeLayer* type_layer_ = nullptr;
    engine::LoadingBar* loading_bar_ = nullptr;
    engine::Text* text_load_ = nullptr;
    engine::Node* image_load_ = nullptr;
    engine::ImageView* image_back_ = nullptr;
    engine::Node* image_clock_ = nullptr;
    engine::Text* text_clock_ = nullptr;
    engine::ProgressTimer* clock_timer_ = nullptr;
    int preload_count_ = 0;
    float countdown_ = 0;
    std::uint8_t has_loading_picture_ = 0;
    std::uint8_t countdown_armed_ = 0;
    std::string account_;
    std::string password_;
    std::string login_kind_;

    bool preload_started_ = false;
    bool left_for_lobby_ = false;
    std::thread csb_worker_;
};
using LogonLayerReader = ui::Reader<LogonLayer>;

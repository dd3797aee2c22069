#pragma once
// Logs on with another account, or the same one with another password: the account and password are tested
// over HTTP, and on success the per-user database is swapped to that account, which is remembered, and the
// client starts over on a new logon scene. Also the door to password recovery. Shown and hidden at once.
#include <string>

#include "account/switch_user_layer_names.h"
#include "ui/panel.h"

namespace engine {
struct HttpResponse;
class TextField;
} // namespace engine
class FindPwdLayer;
class InputDisplayerLayer;
class LoadingLayer;

class SwitchUserLayer final : public ui::Panel<SwitchUserLayer> {
public:
    static constexpr const char* kClassName = "SwitchUserLayer";
    static constexpr const ui::PanelNames& kNames = account::kSwitchUserLayerNames;
    static constexpr const char* kLayout = "RoomScene/SwitchUserLayer.csb";
    static const ui::Handlers<SwitchUserLayer> kHandlers;

    /// Registers the chooser's reader and builds the panel from the layout byte cache (the logon layer and the
    /// profile page); the owner adds it hidden and opens it by making it visible.
    static engine::RefPtr<SwitchUserLayer> CreateSelf();
    /// The same from the layout file (the settings panel).
    static engine::RefPtr<SwitchUserLayer> CreateSelfFromFile();
    /// Shows or hides the panel; it does not slide.
    void ShowLayer(bool show) { set_visible(show); }
    void on_enter() override;

    void OnClickOK(Ref*);
    void OnClickClose(Ref*);
    void OnClickSpace(Ref*);
    void OnClickFindPwd(Ref*);
    void OnClickButtonMobile(Ref*);
    void OnClickButtonQQ(Ref*);
    void OnClickCloseType(Ref*);
    void OnEventInput(Ref* sender, int event);

    void HttpTestUserLogin(const std::string& account, const std::string& password);
    void on_http_test_user_login(engine::HttpResponse* response);
    /// Starts over on a new lobby scene (nothing calls it).
    void on_success_ok(int, void*);

    FindPwdLayer* find_pwd_layer() const { return find_pwd_; }
    LoadingLayer* loading() const { return loading_; }

private:
    friend class ui::Panel<SwitchUserLayer>;
    SwitchUserLayer() = default;
    /// The typed password, or the logged-on user's digest when the field is empty.
    std::string password() const;
    std::string account() const;

    engine::TextField* field_account_ = nullptr;
    engine::TextField* field_pwd_ = nullptr;
    engine::Node* button_find_pwd_ = nullptr;
    engine::Node* type_node_ = nullptr;
    FindPwdLayer* find_pwd_ = nullptr;
    InputDisplayerLayer* echo_ = nullptr;
    LoadingLayer* loading_ = nullptr;
};
using SwitchUserLayerReader = ui::Reader<SwitchUserLayer>;

#pragma once
// The settings side panel: music and effect volumes, the voice (Mandarin or the local dialect), the app
// version, and the ways to account switching, WeChat binding and phone binding. Volumes and voice take effect
// at once and are saved when the panel is closed by a tap outside it. It slides in from the right edge.
#include <string>

#include "account/setting_layer_names.h"
#include "ui/panel.h"

namespace engine {
class Button;
class CheckBox;
struct HttpResponse;
class Slider;
class Text;
} // namespace engine
class BindMobileLayer;
class SwitchUserLayer;

class SettingLayer final : public ui::Panel<SettingLayer> {
public:
    static constexpr const char* kClassName = "SettingLayer";
    static constexpr const ui::PanelNames& kNames = account::kSettingLayerNames;
    static constexpr const char* kLayout = "RoomScene/SettingLayer.csb";
    static const ui::Handlers<SettingLayer> kHandlers;

    /// Built from its layout file (not the cache); the caller adds it hidden.
    static engine::RefPtr<SettingLayer> CreateSelf();
    void ShowLayer(bool show);
    /// Applies the stored volumes and shows them, the voice and the version.
    void Update();
    void on_enter() override;

    void OnClickSpace(Ref*);
    void OnBtnSwitchUser(Ref*);
    void OnBtnClear(Ref*);
    void OnBtnEditInfo(Ref*);
    void OnBtnBindWeixin(Ref*);
    void OnBtnBindMobile(Ref*);
    void OnEventMusic(Ref* sender, int event);
    void OnEventEffect(Ref* sender, int event);
    void OnEventNormal(Ref* sender, int event);
    void OnEventLocal(Ref* sender, int event);

    void on_login_callback(std::string answer);
    void HttpWeiXinBind(std::string& code);
    void HttpWeiXinBindForce(std::string& code);
    void on_http_wx_bind(engine::HttpResponse* response);
    void on_http_wx_bind_force(engine::HttpResponse* response);
    void on_switch_user(int, void*);
    void on_success_ok(int, void*);

    SwitchUserLayer* switch_user_layer() const { return switch_user_; }
    BindMobileLayer* bind_mobile_layer() const { return bind_mobile_; }

private:
    friend class ui::Panel<SettingLayer>;
    SettingLayer() = default;
    void show_loading(bool show, const std::string& text);
    void offer_forced_binding(const std::string& message);
    void build_children();

    engine::Node* back_ = nullptr;
    engine::Node* setting_back_ = nullptr;
    engine::Slider* slider_music_ = nullptr;
    engine::Slider* slider_sound_ = nullptr;
    engine::CheckBox* box_normal_ = nullptr;
    engine::CheckBox* box_local_ = nullptr;
    engine::Button* button_switch_account_ = nullptr;
    engine::Text* text_version_ = nullptr;
    engine::Text* text_local_ = nullptr;
    engine::Button* button_bind_weixin_ = nullptr;
    engine::Button* button_bind_mobile_ = nullptr;
    engine::Text* text_bind_weixin_ = nullptr;
    engine::Text* text_bind_mobile_ = nullptr;
    engine::Node* image_award_ = nullptr;
    SwitchUserLayer* switch_user_ = nullptr;
    BindMobileLayer* bind_mobile_ = nullptr;
    std::string weixin_code_;
    std::string local_label_ = "望岚话";
};
using SettingLayerReader = ui::Reader<SettingLayer>;

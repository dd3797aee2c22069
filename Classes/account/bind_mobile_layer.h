#pragma once
// Binds a mobile number to the logged-on account with an SMS code. When the number belongs to another account
// the player may confirm a forced binding, which switches to that account; either way the lobby ends on a new
// logon scene. Shown and hidden at once; its busy state and toast are the lobby's.
#include <string>

#include "account/bind_mobile_layer_names.h"
#include "account/code_countdown.h"
#include "ui/panel.h"

namespace engine {
struct HttpResponse;
class Text;
class TextField;
} // namespace engine
class InputDisplayerLayer;

class BindMobileLayer final : public ui::Panel<BindMobileLayer> {
public:
    static constexpr const char* kClassName = "BindMobileLayer";
    static constexpr const ui::PanelNames& kNames = account::kBindMobileLayerNames;
    static constexpr const char* kLayout = "RoomScene/BindMobileLayer.csb";
    static const ui::Handlers<BindMobileLayer> kHandlers;

    /// Built from the layout byte cache; the caller adds it hidden and shows it by making it visible.
    static engine::RefPtr<BindMobileLayer> CreateSelf();
    void on_enter() override;

    void OnClickGetCode(Ref*);
    void OnClickOK(Ref*);
    void OnClickClose(Ref*);
    void OnClickSpace(Ref*);
    void OnEventInput(Ref* sender, int event);
    void on_update(float);

    void HttpGetBindCode(const std::string& phone);
    void HttpBindMobile(const std::string& phone, const std::string& code);
    void HttpBindMobileForce(const std::string& phone, const std::string& code);
    void on_http_get_code(engine::HttpResponse* response);
    void on_http_bind_mobile(engine::HttpResponse* response);
    void on_http_bind_mobile_force(engine::HttpResponse* response);
    void on_switch_user(int, void*);
    void on_success_ok(int, void*);

    const class_code_countdown& countdown() const { return countdown_; }

private:
    friend class ui::Panel<BindMobileLayer>;
    BindMobileLayer() = default;
    std::string phone() const;
    std::string code() const;
    void show_loading(bool show);
    void offer_forced_binding(const std::string& message);

    engine::TextField* field_mobile_ = nullptr;
    engine::TextField* field_code_ = nullptr;
    engine::Node* button_get_code_ = nullptr;
    engine::Text* text_tick_ = nullptr;
    InputDisplayerLayer* echo_ = nullptr;
    class_code_countdown countdown_;
};
using BindMobileLayerReader = ui::Reader<BindMobileLayer>;

#pragma once
// The phone logon's second step: the SMS code, with the number it was sent to and a 59-second countdown
// before the code may be sent again. Only its back button closes it.
#include "logon/phone_login_pass_layer_names.h"
#include "ui/panel.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class PhoneLoginPassLayer final : public ui::Panel<PhoneLoginPassLayer> {
public:
    static constexpr const char* kClassName = "PhoneLoginPassLayer";
    static constexpr const ui::PanelNames& kNames = logon::kPhoneLoginPassLayerNames;
    static const ui::Handlers<PhoneLoginPassLayer> kHandlers;

    static engine::RefPtr<PhoneLoginPassLayer> CreateSelf() { return create_from_file("PhoneLoginPassLayer.csb"); }
    /// Opening shows the number and starts the countdown; closing leaves the countdown running.
    void ShowLayer(const std::string& phone, bool show);
    void on_enter() override;

private:
    friend class ui::Panel<PhoneLoginPassLayer>;
    PhoneLoginPassLayer() = default;
    void OnClickSpace(Ref*) { engine::log("OnClickSpace"); }
    void OnBtnFBack(Ref*);
    void OnBtnReSend(Ref*);
    void OnBtnOK(Ref*);
    void OnEventInput(Ref* sender, int event);
    void start_countdown();
    void on_countdown_tick(float);

    engine::Node* shade_ = nullptr;
    engine::Node* back_ = nullptr;
    engine::Text* text_phone_ = nullptr;
    engine::Text* text_time_ = nullptr;
    engine::Button* button_resend_ = nullptr;
    const std::int32_t countdown_start_ = 59;
};
using PhoneLoginPassLayerReader = ui::Reader<PhoneLoginPassLayer>;

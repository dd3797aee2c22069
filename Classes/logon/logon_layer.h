#pragma once
// The main panel of the logon scene: the backdrop, the login-way chooser, the preload bar and the
// loading-picture countdown.
#include "ui/panel.h"

namespace engine {
class ImageView;
class LoadingBar;
class ProgressTimer;
class Text;
} // namespace engine
class LogonTypeLayer;

class LogonLayer final : public ui::Panel<LogonLayer> {
public:
    static constexpr const char* kClassName = "LogonLayer";
    static const ui::Handlers<LogonLayer> kHandlers;

    void on_enter() override;
    /// Starts the logon road once the configuration fetch has ended.
    void OnClickButtonStart(Ref* sender);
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

    LogonTypeLayer* type_layer_ = nullptr;
    engine::LoadingBar* loading_bar_ = nullptr;
    engine::Node* image_load_ = nullptr;
    engine::ImageView* image_back_ = nullptr;
    engine::Node* image_clock_ = nullptr;
    engine::Text* text_clock_ = nullptr;
    engine::ProgressTimer* clock_timer_ = nullptr;
};

#include "logon/logon_type_layer.h"

const ui::Handlers<LogonTypeLayer> LogonTypeLayer::kHandlers{};

void LogonTypeLayer::on_enter() {
    Panel::on_enter();
    set_content_size(engine::Director::instance().visible_size());
    do_layout();
    mask_ = widget<engine::Node>("ImageMask");
    if (mask_) mask_->set_position_y(-mask_->content_size().height / 2);
}

void LogonTypeLayer::ShowLayer(bool show) {
    if (!mask_) return;
    float half = mask_->content_size().height / 2;
    mask_->stop_all_actions();
    if (show) {
        set_visible(true);
        mask_->set_visible(true);
        mask_->run_action(engine::MoveTo::create(0.5f, {mask_->position().x, half}));
    } else {
        mask_->run_action(engine::MoveTo::create(0.2f, {mask_->position().x, -half}));
    }
}

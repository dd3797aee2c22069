#include "logon/logon_type_layer.h"

const ui::Handlers<LogonTypeLayer> LogonTypeLayer::kHandlers{};

void LogonTypeLayer::on_enter() {
    Panel::on_enter();
    mask_ = find("ImageMask");
}

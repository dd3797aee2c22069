#pragma once
// The login-way chooser inside the logon layer: a strip that rises from the bottom edge. Its buttons belong to
// the logon layer, which binds them.
#include "logon/logon_type_layer_names.h"
#include "ui/panel.h"

class LogonTypeLayer final : public ui::Panel<LogonTypeLayer> {
public:
    static constexpr const char* kClassName = "LogonTypeLayer";
    static constexpr const ui::PanelNames& kNames = logon::kLogonTypeLayerNames;
    static const ui::Handlers<LogonTypeLayer> kHandlers;
    static void RegSelf() { ui::Reader<LogonTypeLayer>::reg(); }
    static engine::RefPtr<LogonTypeLayer> CreateSelf() { return create_from_file("LogonTypeLayer.csb"); }
    /// Rises in 0.5 s; closing sinks it in 0.2 s and leaves the chooser visible, below the edge.
    void ShowLayer(bool show);
    void on_enter() override;

private:
    friend class ui::Panel<LogonTypeLayer>;
    LogonTypeLayer() = default;
    engine::Node* mask_ = nullptr;
};
using LogonTypeLayerReader = ui::Reader<LogonTypeLayer>;

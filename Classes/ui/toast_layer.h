#pragma once
// A short message that fades in, stays and fades out.
#include "ui/panel.h"
#include "ui/toast_layer_names.h"

namespace engine {
class ImageView;
class Text;
} // namespace engine

class ToastLayer final : public ui::Panel<ToastLayer> {
public:
    static constexpr const char* kClassName = "ToastLayer";
    static constexpr const ui::PanelNames& kNames = ui::kToastLayerNames;
    static const ui::Handlers<ToastLayer> kHandlers;

    static engine::RefPtr<ToastLayer> CreateSelf() { return create_from_file("ToastLayer.csb"); }
    /// Shows `text` for `seconds` (callers use 3 or 5); showing again restarts from transparent.
    void ShowMsg(const std::string& text, int seconds, engine::Color3B colour);
    void OnTimeout();
    void on_enter() override;

private:
    friend class ui::Panel<ToastLayer>;
    ToastLayer() = default;
    engine::Text* text_ = nullptr;
    engine::ImageView* back_ = nullptr;
};

/// Registered with the layout loader as "ToastLayerReader".
using ToastLayerReader = ui::Reader<ToastLayer>;

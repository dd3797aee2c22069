#pragma once
// The table's slide-down toolbar: a handle at the top edge, and under it leave, auto-play and settings. While it
// is open a full-screen backdrop catches the tap that closes it.
#include "Game207/widgets/toolbar_layer_names.h"
#include "engine/base/geometry.h"
#include "ui/panel.h"
#include "ui/panel_registry.h"

namespace Game207 {

class WidgetHost;

inline constexpr float kToolbarSlideSeconds = 0.5f;

class ToolbarLayer final : public ui::Panel<ToolbarLayer> {
public:
    static constexpr const char* kClassName = "ToolbarLayer";
    static constexpr const ui::PanelNames& kNames = kToolbarLayerNames;
    static constexpr const char* kLayout = "GameScene/ToolbarLayer.csb";
    static const ui::Handlers<ToolbarLayer> kHandlers;

    /// Built at the visible size.
    static engine::RefPtr<ToolbarLayer> CreateSelf();

    void ShowToolbar(bool open);

    void set_host(WidgetHost* host) { host_ = host; }
    const ui::SharedPanel& settings() const { return settings_; }

    void on_enter() override;

private:
    friend class ui::Panel<ToolbarLayer>;
    ToolbarLayer() = default;
    void OnClickSpace(Ref*);
    void OnClickToolbar(Ref*);
    void OnClickLeft(Ref*);
    void OnClickTuoGuan(Ref*);
    void OnClickSet(Ref*);

    WidgetHost* host_ = nullptr;
    ui::SharedPanel settings_;
    engine::Vec2 bar_rest_{};
    engine::Vec2 handle_rest_{};
    bool rest_known_ = false;
};

using ToolbarLayerReader = ui::Reader<ToolbarLayer>;

} // namespace Game207

#pragma once
// The bull table's tool panel: it slides down from the top edge with leave, trustee play and the settings, and
// hands the choices to the controller over the in-game bus. It owns the table's settings panel.
#include "Game103/notification_object.h"
#include "Game103/widgets/toolbar_layer_names.h"
#include "engine/base/geometry.h"
#include "ui/panel.h"
#include "ui/panel_registry.h"

namespace Game103 {

inline constexpr float kToolbarSlideSeconds = 0.5f;

class ToolbarLayer final : public ui::Panel<ToolbarLayer>, public BaseNotification {
public:
    static constexpr const char* kClassName = "ToolbarLayer";
    static constexpr const ui::PanelNames& kNames = kToolbarLayerNames;
    static constexpr const char* kLayout = "GameScene103/ToolbarLayer.csb";
    static const ui::Handlers<ToolbarLayer> kHandlers;

    /// Built at the visible size and laid out.
    static engine::RefPtr<ToolbarLayer> CreateToolbarLayer();

    /// Sound, log line, panel closed, then the leave request; the back key calls it with no sender.
    void OnBtnExitClick(Ref* sender);
    void OnShowToolsBg(bool show);
    void OnShow();
    void OnHide();

    void handleNotification() override;
    void removeNotification() override;
    /// The bus handler: the widgets leave every request to the controller.
    void NotificationCallBack(NotificationObject* object);

    const ui::SharedPanel& settings() const { return settings_; }
    engine::Vec2 rest_position() const { return rest_; }

    void on_enter() override;
    void on_exit() override;

private:
    friend class ui::Panel<ToolbarLayer>;
    ToolbarLayer() = default;
    void OnBtnClickBase(Ref*);
    void OnBtnSpaceClick(Ref*);
    void OnBtnTrustClick(Ref*);
    void OnBtnSetClick(Ref*);

    ui::SharedPanel settings_;
    engine::Vec2 rest_{};
    bool rest_known_ = false;
};

using ToolbarLayerReader = ui::Reader<ToolbarLayer>;

} // namespace Game103

#pragma once
// The loading overlay: a turning spinner that blocks touches while the client waits on the network, and that
// gives up with "网络超时，请重试" when no answer comes in time.
#include "ui/loading_layer_names.h"
#include "ui/panel.h"

namespace engine {
class ImageView;
} // namespace engine

class LoadingLayer final : public ui::Panel<LoadingLayer> {
public:
    static constexpr const char* kClassName = "LoadingLayer";
    static constexpr const ui::PanelNames& kNames = ui::kLoadingLayerNames;
    static const ui::Handlers<LoadingLayer> kHandlers;

    /// 1 tiny (spinner only), 2 full-screen back kept transparent, any other value: the back as laid out.
    static engine::RefPtr<LoadingLayer> CreateLayer(int mode);
    static engine::RefPtr<LoadingLayer> CreateAsTinyMode() { return CreateLayer(1); }

    /// Does nothing until the overlay has entered its scene. Showing turns the spinner one turn a second for
    /// `seconds` seconds and then times out; hiding stops the spinner and with it the time-out.
    void ShowLoading(bool show, const std::string& text, int seconds);
    void OnTimeout();
    int mode() const { return mode_; }

    void on_enter() override;

private:
    friend class ui::Panel<LoadingLayer>;
    LoadingLayer() = default;
    bool init() override;
    void OnClickSpace(Ref*);

    engine::ImageView* spinner_ = nullptr;
    int mode_ = 1;
};

/// Registered with the layout loader as "LoadingLayerReader".
using LoadingLayerReader = ui::Reader<LoadingLayer>;

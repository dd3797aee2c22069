/*
 * Runs the overlay from creation to time-out. CreateLayer stores the mode, on_enter uses it to
 * shape the back and looks up the spinner, and ShowLoading starts a spin whose end calls
 * OnTimeout, so the spin itself is the timer.
 */
#include "ui/loading_layer.h"

#include "core/tools/class_tools.h"
#include "engine/ui/image_view.h"

const ui::Handlers<LoadingLayer> LoadingLayer::kHandlers{
    {"OnClickSpace", &LoadingLayer::OnClickSpace},
};

bool LoadingLayer::init() {
    mode_ = 1;
    return true;
}

engine::RefPtr<LoadingLayer> LoadingLayer::CreateLayer(int mode) {
    auto layer = create_from_file("LoadingLayer.csb");
    // Creation has already run init, which sets mode 1; the caller's mode must replace it before
    // on_enter reads it.
    if (layer) layer->mode_ = mode;
    return layer;
}

void LoadingLayer::on_enter() {
    Panel::on_enter();
    engine::Node* back = widget<engine::Node>("ImageBack");
    if (back) back->set_content_size(engine::Director::instance().visible_size());
    spinner_ = widget<engine::ImageView>("ImageLoading");
    if (back && mode_ == 1) {
        back->remove_from_parent();
    } else if (back && mode_ == 2) {
        back->set_opacity(0);
    }
}

void LoadingLayer::ShowLoading(bool show, const std::string&, int seconds) {
    if (!spinner_) return;
    set_visible(show);
    if (!show) {
        spinner_->stop_all_actions();
        return;
    }
    auto self = engine::WeakPtr<LoadingLayer>(this);
    // For seconds = 10 the spinner turns 3600 degrees in 10 s, then the callback runs; it does
    // nothing if the layer is gone by then.
    spinner_->run_action(engine::Sequence::create({
        engine::RotateBy::create(static_cast<float>(seconds), static_cast<float>(seconds) * 360.0f),
        engine::CallFunc::create([self] {
            if (auto* l = self.get()) l->OnTimeout();
        }),
    }));
}

void LoadingLayer::OnTimeout() {
    ShowLoading(false, "", 10);
    class_tools::show_messagebox("网络超时，请重试", "提示", 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
}

void LoadingLayer::OnClickSpace(Ref*) { engine::log("OnClickSpace"); }

/*
 * Slides a panel image down from the top edge and back, and posts the leave and trustee choices on
 * the in-game bus. Opening and closing both go through OnShowToolsBg: an opening slide ends by
 * showing the backdrop, while a closing one hides it before it starts. on_enter has to run before
 * the first slide, because the open position is worked out from the resting place it records.
 */
#include "Game103/widgets/toolbar_layer.h"

#include "engine/actions/action.h"
#include "engine/ui/image_view.h"

namespace Game103 {

const ui::Handlers<ToolbarLayer> ToolbarLayer::kHandlers{
    {"onClickBase", &ToolbarLayer::OnBtnClickBase},
    {"OnClickSpace", &ToolbarLayer::OnBtnSpaceClick},
    {"OnBtnExitClick", &ToolbarLayer::OnBtnExitClick},
    {"OnBtnTrustClick", &ToolbarLayer::OnBtnTrustClick},
    {"OnBtnSetClick", &ToolbarLayer::OnBtnSetClick},
};

engine::RefPtr<ToolbarLayer> ToolbarLayer::CreateToolbarLayer() { return create_from_file(kLayout); }

void ToolbarLayer::on_enter() {
    Panel::on_enter();
    if (auto* back = widget<engine::ImageView>("Image_back"))
        back->set_content_size(engine::Director::instance().visible_size());
    // Recorded on the first entry only: a later entry could find the panel already slid down and
    // would take that place for the resting one.
    if (!rest_known_) {
        rest_known_ = true;
        if (auto* panel = widget<engine::ImageView>("Image_1")) rest_ = panel->position();
    }
    if (!settings_) settings_ = ui::PanelRegistry::instance().add_hidden_to(*this, ui::kSettingsPanel);
    handleNotification();
}

void ToolbarLayer::on_exit() {
    removeNotification();
    Panel::on_exit();
}

void ToolbarLayer::OnShowToolsBg(bool show) {
    auto* panel = widget<engine::ImageView>("Image_1");
    if (!panel) return;
    // A tap during a slide drops the old slide together with its end callback; otherwise a
    // cancelled closing could still hide the backdrop of a panel that is open again.
    panel->stop_all_actions();
    engine::WeakPtr<ToolbarLayer> self(this);
    if (show) {
        // The target is absolute, so repeated opening does not move the panel further: with a
        // resting y of 720 and a height of 100 it stops at 620.
        panel->run_action(engine::Sequence::create({
            engine::MoveTo::create(kToolbarSlideSeconds, {panel->position().x, rest_.y - panel->content_size().height}),
            engine::CallFunc::create([self] {
                if (auto* toolbar = self.get()) toolbar->OnShow();
            }),
        }));
        return;
    }
    OnHide();
    const float top = engine::Director::instance().visible_size().height;
    panel->run_action(engine::Sequence::create({
        engine::MoveTo::create(kToolbarSlideSeconds, {panel->position().x, top}),
        engine::CallFunc::create([self] {
            if (auto* toolbar = self.get()) toolbar->OnHide();
        }),
    }));
}

void ToolbarLayer::OnShow() {
    if (auto* back = widget<engine::ImageView>("Image_back")) back->set_visible(true);
}

void ToolbarLayer::OnHide() {
    if (auto* back = widget<engine::ImageView>("Image_back")) back->set_visible(false);
}

void ToolbarLayer::OnBtnClickBase(Ref*) {
    ui::play_effect(ui::kSoundButton);
    OnShowToolsBg(true);
}

void ToolbarLayer::OnBtnSpaceClick(Ref*) { OnShowToolsBg(false); }

void ToolbarLayer::OnBtnExitClick(Ref*) {
    ui::play_effect(ui::kSoundButton);
    engine::log("OnBtnExitClick");
    OnShowToolsBg(false);
    engine::RefPtr<ToolbarLayer> keep(this); // the controller may leave the table inside the post
    post_game_view(kBusExit);
}

void ToolbarLayer::OnBtnTrustClick(Ref*) { post_game_view(kBusTrust, 1); }

void ToolbarLayer::OnBtnSetClick(Ref*) {
    engine::log("OnClickSet");
    ui::play_effect(ui::kSoundButton);
    OnShowToolsBg(false);
    settings_.open(ui::kPanelOpen);
    ui::play_effect(ui::kSoundButton);
}

void ToolbarLayer::handleNotification() {
    observe_game_view(this, [this](NotificationObject* object) { NotificationCallBack(object); });
}

void ToolbarLayer::removeNotification() { stop_observing_game_view(this); }

void ToolbarLayer::NotificationCallBack(NotificationObject*) {}

} // namespace Game103

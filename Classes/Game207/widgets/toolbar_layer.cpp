/*
 * Slides the toolbar and its handle in opposite directions and passes button taps on. on_enter has
 * to run before the first ShowToolbar, because it records the rest positions that the slides are
 * measured from and attaches the settings panel. A tap on the handle opens the bar and one on the
 * backdrop closes it. Leave and auto-play go to the host, while settings opens the attached panel
 * directly.
 */
#include "Game207/widgets/toolbar_layer.h"

#include "Game207/widgets/widget_host.h"
#include "engine/actions/action.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"

namespace Game207 {

const ui::Handlers<ToolbarLayer> ToolbarLayer::kHandlers{
    {"OnClickSpace", &ToolbarLayer::OnClickSpace},
    {"OnClickToolbar", &ToolbarLayer::OnClickToolbar},
    {"OnClickLeft", &ToolbarLayer::OnClickLeft},
    {"OnClickTuoGuan", &ToolbarLayer::OnClickTuoGuan},
    {"OnClickSet", &ToolbarLayer::OnClickSet},
};

engine::RefPtr<ToolbarLayer> ToolbarLayer::CreateSelf() { return create_from_file(kLayout); }

void ToolbarLayer::on_enter() {
    Panel::on_enter();
    // The backdrop is stretched to the visible size so that it can catch a tap anywhere on the
    // screen.
    if (auto* back = widget<engine::ImageView>("ImageBack"))
        back->set_content_size(engine::Director::instance().visible_size());
    // Only the first entry records these: on a later one the bar may still be out, and its shifted
    // place would be taken for the rest place.
    if (!rest_known_) {
        rest_known_ = true;
        if (auto* bar = widget<engine::ImageView>("ImageToolbar")) bar_rest_ = bar->position();
        if (auto* handle = widget<engine::Button>("ButtonToolbar")) handle_rest_ = handle->position();
    }
    // A panel attached on an earlier entry is kept, so entering again does not add a second one.
    if (!settings_) settings_ = ui::PanelRegistry::instance().add_hidden_to(*this, ui::kSettingsPanel);
}

void ToolbarLayer::ShowToolbar(bool open) {
    auto* back = widget<engine::ImageView>("ImageBack");
    auto* bar = widget<engine::ImageView>("ImageToolbar");
    auto* handle = widget<engine::Button>("ButtonToolbar");
    // Stopping the bar also drops a pending callback from an unfinished opening, which would
    // otherwise show the backdrop after the bar was told to close.
    if (bar) bar->stop_all_actions();
    if (handle) handle->stop_all_actions();
    // Each slide ends at the rest place or one height from it, so that a tap during a slide never adds a
    // second height.
    const float bar_height = bar ? bar->content_size().height : 0;
    const float handle_height = handle ? handle->content_size().height : 0;
    if (open) {
        if (bar)
            bar->run_action(engine::Sequence::create({
                // The bar moves down by its own height and the handle up by its own: with rest y
                // 700, a bar 80 high ends at 620 and a handle 40 high at 740.
                engine::MoveTo::create(kToolbarSlideSeconds, {bar_rest_.x, bar_rest_.y - bar_height}),
                engine::CallFunc::create([back] {
                    // The backdrop appears only once the bar has arrived, so it catches no taps
                    // during the opening slide.
                    if (back) back->set_visible(true);
                }),
            }));
        if (handle)
            handle->run_action(
                engine::MoveTo::create(kToolbarSlideSeconds, {handle_rest_.x, handle_rest_.y + handle_height}));
    } else {
        // Hidden at once rather than after the slide, so the table beneath is free of it while the
        // bar moves back.
        if (back) back->set_visible(false);
        if (bar) bar->run_action(engine::MoveTo::create(kToolbarSlideSeconds, bar_rest_));
        if (handle) handle->run_action(engine::MoveTo::create(kToolbarSlideSeconds, handle_rest_));
    }
}

void ToolbarLayer::OnClickSpace(Ref*) {
    engine::log("OnClickSpace");
    ShowToolbar(false);
}

void ToolbarLayer::OnClickToolbar(Ref*) {
    engine::log("OnClickToolbar");
    ui::play_effect(ui::kSoundButton);
    ShowToolbar(true);
}

void ToolbarLayer::OnClickLeft(Ref*) {
    engine::log("OnClickLeft");
    ui::play_effect(ui::kSoundButton);
    // Without a host the tap ends with the log line and the sound.
    if (host_) host_->LeaveGame();
}

void ToolbarLayer::OnClickTuoGuan(Ref*) {
    engine::log("OnClickTuoGuan");
    ui::play_effect(ui::kSoundButton);
    if (host_) host_->ActionTuoGuan();
}

void ToolbarLayer::OnClickSet(Ref*) {
    engine::log("OnClickSet");
    ui::play_effect(ui::kSoundButton);
    settings_.open(ui::kPanelOpen);
}

} // namespace Game207

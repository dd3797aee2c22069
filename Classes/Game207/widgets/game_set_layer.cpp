/*
 * Keeps two check boxes, the audio engine and the stored settings in step. On entry Update pushes
 * the stored volumes to the engine and the boxes; a box event then writes the engine and the
 * settings together. Closing the panel hides it and saves the settings.
 */
#include "Game207/widgets/game_set_layer.h"

#include <optional>

#include "core/data/global_data.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"

namespace Game207 {

namespace {
/// A box's event: ticked is full volume, unticked silence; nothing for any other event.
std::optional<float> volume_of(int event) {
    if (event == engine::CheckBox::Selected) return 1.0f;
    if (event == engine::CheckBox::Unselected) return 0.0f;
    return std::nullopt;
}
} // namespace

// These strings must equal the handler names in kGameSetLayerHandlers.
const ui::Handlers<GameSetLayer> GameSetLayer::kHandlers{
    {"OnClickSpace", &GameSetLayer::OnClickSpace},
    {"OnEventMusic", &GameSetLayer::OnEventMusic},
    {"OnEventEffect", &GameSetLayer::OnEventEffect},
};

engine::RefPtr<GameSetLayer> GameSetLayer::CreateSelf() { return create_from_file(kLayout); }

void GameSetLayer::on_enter() {
    Panel::on_enter();
    if (auto* back = widget<engine::ImageView>("ImageBack"))
        back->set_content_size(engine::Director::instance().visible_size());
    Update();
}

void GameSetLayer::Update() {
    auto& audio = engine::Director::instance().audio();
    audio.set_music_volume(g_the_global_data.get_music_volume());
    audio.set_effects_volume(g_the_global_data.get_effects_volume());
    // Any volume but zero ticks the box, so a stored 0.4 shows as ticked; unticking and ticking
    // again makes it 1.0.
    if (auto* box = widget<engine::CheckBox>("CheckBoxMusic"))
        box->set_selected(g_the_global_data.get_music_volume() != 0);
    if (auto* box = widget<engine::CheckBox>("CheckBoxEffect"))
        box->set_selected(g_the_global_data.get_effects_volume() != 0);
}

void GameSetLayer::OnClickSpace(Ref*) {
    engine::log("OnClickSpace");
    set_visible(false);
    // The box events only set values; the save happens here, once per closing.
    g_the_global_data.save();
}

void GameSetLayer::OnEventMusic(Ref*, int event) {
    engine::log("OnEventMusic");
    // Tests whether a volume is present, not its value, so 0.0 from an unticked box still gets
    // through.
    if (auto volume = volume_of(event)) {
        engine::Director::instance().audio().set_music_volume(*volume);
        g_the_global_data.set_music_volume(*volume);
    }
}

void GameSetLayer::OnEventEffect(Ref*, int event) {
    engine::log("OnEventEffect");
    if (auto volume = volume_of(event)) {
        engine::Director::instance().audio().set_effects_volume(*volume);
        g_the_global_data.set_effects_volume(*volume);
    }
}

} // namespace Game207

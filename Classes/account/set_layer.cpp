#include "account/set_layer.h"

#include <cstdio>
#include <optional>

#include "account/switch_user_layer.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "ui/hidden_child.h"

namespace {
constexpr float kVolumeOn = 1.0f;
constexpr float kVolumeOff = 0.0f;

/// A check box's event: 0 selected (on), 1 deselected (off); nothing for any other.
std::optional<float> volume_of(int event) {
    if (event == engine::CheckBox::Selected) return kVolumeOn;
    if (event == engine::CheckBox::Unselected) return kVolumeOff;
    return std::nullopt;
}
} // namespace

const ui::Handlers<SetLayer> SetLayer::kHandlers{
    {"OnEventMusic", &SetLayer::OnEventMusic},
    {"OnEventEffect", &SetLayer::OnEventEffect},
    {"OnClickSwitchUser", &SetLayer::OnClickSwitchUser},
    {"OnClickComment", &SetLayer::OnClickComment},
    {"OnClickFeedback", &SetLayer::OnClickFeedback},
    {"OnClickAbout", &SetLayer::OnClickAbout},
    {"OnClickSpace", &SetLayer::OnClickSpace},
    {"OnClickClose", &SetLayer::OnClickClose},
};

void SetLayer::on_enter() {
    Panel::on_enter();
    if (engine::Node* back = widget<engine::Node>("ImageBack"))
        back->set_content_size(engine::Director::instance().visible_size());
    box_music_ = widget<engine::CheckBox>("CheckBoxMusic");
    box_effect_ = widget<engine::CheckBox>("CheckBoxEffect");
    text_account_ = widget<engine::Text>("TextAccount");
    ui::add_hidden_once(*this, switch_user_, [] { return SwitchUserLayer::CreateSelf(); });
    Update();
}

void SetLayer::Update() {
    auto& audio = engine::Director::instance().audio();
    audio.set_music_volume(g_the_global_data.get_music_volume());
    audio.set_effects_volume(g_the_global_data.get_effects_volume());
    if (box_music_) box_music_->set_selected(g_the_global_data.get_music_volume() != 0);
    if (box_effect_) box_effect_->set_selected(g_the_global_data.get_effects_volume() != 0);
    if (text_account_) text_account_->set_text(g_the_global_data.user_data.account);
}

void SetLayer::OnEventMusic(Ref*, int event) {
    engine::log("OnEventMusic");
    if (auto volume = volume_of(event)) {
        engine::Director::instance().audio().set_music_volume(*volume);
        g_the_global_data.set_music_volume(*volume);
    }
}

void SetLayer::OnEventEffect(Ref*, int event) {
    engine::log("OnEventEffect");
    if (auto volume = volume_of(event)) {
        engine::Director::instance().audio().set_effects_volume(*volume);
        g_the_global_data.set_effects_volume(*volume);
    }
}

void SetLayer::OnClickSwitchUser(Ref*) {
    engine::log("OnClickSwitchUser");
    ui::play_effect(ui::kSoundButton);
    if (switch_user_) switch_user_->set_visible(true);
}

void SetLayer::OnClickComment(Ref*) {
    engine::log("OnClickComment");
    ui::play_effect(ui::kSoundButton);
    class_tools::open_url(g_the_global_data.get_comment_address());
}

void SetLayer::OnClickFeedback(Ref*) {
    engine::log("OnClickFeedback");
    ui::play_effect(ui::kSoundButton);
    class_tools::open_url(g_the_global_data.get_feedback_address());
}

void SetLayer::OnClickAbout(Ref*) {
    engine::log("OnClickAbout");
    ui::play_effect(ui::kSoundButton);
    char text[32];
    std::snprintf(text, sizeof text, "版本：%d", class_global_data::get_version());
    class_tools::show_messagebox(text, "关于", 0);
}

void SetLayer::close() {
    set_visible(false);
    engine::Director::instance().post([] { g_the_global_data.save(); });
}

void SetLayer::OnClickSpace(Ref*) {
    engine::log("OnClickSpace");
    close();
}

void SetLayer::OnClickClose(Ref*) {
    engine::log("OnClickClose");
    close();
    ui::play_effect(ui::kSoundButton);
}

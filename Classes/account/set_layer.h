#pragma once
// The older settings dialog: music and effects switched on or off whole, the account shown, and the ways to
// account switching, the app-market page, customer service and the version. No screen creates it; it is
// shown and hidden at once.
#include "account/set_layer_names.h"
#include "ui/panel.h"

namespace engine {
class CheckBox;
class Text;
} // namespace engine
class SwitchUserLayer;

class SetLayer final : public ui::Panel<SetLayer> {
public:
    static constexpr const char* kClassName = "SetLayer";
    static constexpr const ui::PanelNames& kNames = account::kSetLayerNames;
    static constexpr const char* kLayout = "RoomScene/SetLayer.csb";
    static const ui::Handlers<SetLayer> kHandlers;

    /// Built from its layout file; the caller adds it hidden and opens it by making it visible.
    static engine::RefPtr<SetLayer> CreateSelf() { return create_from_file(kLayout); }
    void on_enter() override;
    /// Applies the stored volumes, shows each as on or off, and shows the logged-on account.
    void Update();

    void OnEventMusic(Ref* sender, int event);
    void OnEventEffect(Ref* sender, int event);
    void OnClickSwitchUser(Ref*);
    void OnClickComment(Ref*);
    void OnClickFeedback(Ref*);
    void OnClickAbout(Ref*);
    void OnClickSpace(Ref*);
    void OnClickClose(Ref*);

    SwitchUserLayer* switch_user_layer() const { return switch_user_; }

private:
    friend class ui::Panel<SetLayer>;
    SetLayer() = default;
    /// Hides the dialog; the settings are saved on a later engine step.
    void close();

    engine::CheckBox* box_music_ = nullptr;
    engine::CheckBox* box_effect_ = nullptr;
    engine::Text* text_account_ = nullptr;
    SwitchUserLayer* switch_user_ = nullptr;
};
using SetLayerReader = ui::Reader<SetLayer>;

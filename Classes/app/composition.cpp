/*
 * Binds the scene router and the panel registry to the concrete classes. Scenes are stored as
 * maker functions, so registering builds none of them; panels are stored as factories paired with
 * a function that turns an integer mode into a ShowLayer call. The assertions at the top stop the
 * build when a registry name or mode drifts from its class.
 */
#include "app/composition.h"

#include <string_view>

#include "Game103/game_scene.h"
#include "Game207/game_scene.h"
#include "account/setting_layer.h"
#include "account/switch_user_layer.h"
#include "account/update_layer.h"
#include "lobby/broadcast/broadcast_layer.h"
#include "lobby/room_scene.h"
#include "logon/logon_scene.h"
#include "ui/panel_registry.h"
#include "ui/scene_router.h"

namespace app {
namespace {

// The registry's names are the panels' class names.
static_assert(std::string_view(SettingLayer::kClassName) == ui::kSettingsPanel);
// Wrapping in string_view compares the characters; comparing the bare pointers would not.
static_assert(std::string_view(UpdateLayer::kClassName) == ui::kUpdatePanel);
static_assert(std::string_view(SwitchUserLayer::kClassName) == ui::kAccountSwitchPanel);
static_assert(std::string_view(BroadcastLayer::kClassName) == ui::kBroadcastPanel);
// The registered lambda passes the registry's mode to ShowLayer unconverted, so the numbers must
// agree.
static_assert(UpdateLayer::kModeOptional == ui::kUpdateOptional && UpdateLayer::kModeMust == ui::kUpdateMust,
              "the update panel's modes are the registry's");

// For panels whose ShowLayer takes a bool: any mode other than kPanelClose opens them.
template <typename T>
void open_or_close(T& panel, int mode) {
    panel.ShowLayer(mode != ui::kPanelClose);
}

} // namespace

void register_scenes_and_panels() {
    // Each lambda converts to RefPtr of the base Scene, giving the makers one common return type.
    ui::set_logon_scene_maker([] { return engine::RefPtr<engine::Scene>(LogonScene::create()); });
    ui::set_lobby_scene_maker([] { return engine::RefPtr<engine::Scene>(RoomScene::create()); });
    ui::set_table_scene_maker(207, [] { return engine::RefPtr<engine::Scene>(Game207::GameScene::create()); });
    ui::set_table_scene_maker(103, [] { return engine::RefPtr<engine::Scene>(Game103::GameScene::create()); });

    ui::PanelRegistry& panels = ui::PanelRegistry::instance();
    panels.add(ui::kSettingsPanel, ui::panel_factory<SettingLayer>(&open_or_close<SettingLayer>));
    // Gets its own lambda because its ShowLayer needs the mode itself to tell optional from must.
    panels.add(ui::kUpdatePanel,
               ui::panel_factory<UpdateLayer>([](UpdateLayer& panel, int mode) { panel.ShowLayer(mode); }));
    panels.add(ui::kAccountSwitchPanel, ui::panel_factory<SwitchUserLayer>(&open_or_close<SwitchUserLayer>));
    panels.add(ui::kBroadcastPanel, ui::panel_factory<BroadcastLayer>(&open_or_close<BroadcastLayer>));
}

} // namespace app

#pragma once
// The private-table panels and the friend rows in a scene drawn offscreen at 1280 x 720, with the engine's clock
// stepped by hand and taps taking the host's window-pixel road. The panels sit under a stand-in friend host that
// records the friend commands they send and answers their events as the friend host does: it toggles tapped
// picker rows and keeps the picker's head strip in step.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/data/friend_info.h"
#include "engine/scene/director.h"
#include "engine/ui/widget.h"
#include "panel_scene.h"
#include "social/friend_command_sender.h"

class InviteLayer;
class OpenRoomLayer;
class UserItemNode;

namespace private_panels {

/// A friend command a panel handed to its host.
struct sent_command {
    std::string cmd;
    struct_friend_ws_msg msg;
    long step; ///< engine steps run when it was sent
};

class StandInFriendHost final : public engine::Widget, public FriendCommandSender {
public:
    static engine::RefPtr<StandInFriendHost> create();
    ~StandInFriendHost() override;

    void SendFriendWSMessage(std::string cmd, struct_friend_ws_msg& msg) override;

    OpenRoomLayer* picker = nullptr;
    InviteLayer* invite = nullptr;
    std::vector<sent_command> sent;
    /// The ticked friends the picker gave at each event 17.
    std::vector<std::set<int>> picked;
    /// Event codes posted with their data, in order.
    std::vector<std::pair<int, void*>> events;
    const long* steps = nullptr;

private:
    StandInFriendHost() = default;
    void on_friend_event(int code, void* data);
    void on_tick_changed(UserItemNode* row);
    void on_row_tapped(UserItemNode* row);
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A record of the friend map.
    static struct_friend_info friend_record(int id, const std::string& nick, int online, int ftype = kFriendTypeFriend,
                                            long long gold = 0, int diamond = 0, int face = 0);
    static void set_friends(const std::vector<struct_friend_info>& records);

    void tap(engine::Node* node) { panel_.tap(node); }
    void run_for(float seconds) { panel_.run_for(seconds); }
    /// Draws the screen and writes it as <build>/screenshots/private_panels/<name>.png; returns the path.
    std::string shot(const std::string& name) { return panel_.screenshot("private_panels", name); }

private:
    testing_support::PanelScene panel_;

protected:
    engine::RefPtr<engine::Scene> scene;
    StandInFriendHost* host = nullptr;
    /// Engine steps run so far.
    const long& steps = panel_.steps();
};

/// The first widget below `root` bound to the layout handler `handler`.
inline engine::Node* by_handler(engine::Node* root, const std::string& handler) {
    return testing_support::PanelScene::by_handler(root, handler);
}

} // namespace private_panels

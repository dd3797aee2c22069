// The older settings dialog: the two switches follow and set the volumes, the account shown, the links it opens,
// the version box, and the settings saved after it closes.
#include "account/set_layer.h"
#include "account/switch_user_layer.h"
#include "account_fixture.h"
#include "core/data/global_data.h"
#include "engine/audio/audio.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"

namespace account_test {
namespace {

// Drives the dialog with taps and compares the switches, the engine's audio, the global data and
// the config table in the client's database. Tests that depend on a volume put it into the global
// data before open(), since the switches are checked as soon as the panel is up. Changes reach the
// first three at once and the table only after the dialog closes.
class SetDialog : public AccountPanelTest {
protected:
    void SetUp() override {
        AccountPanelTest::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so it has to be
        // asked for here before logging on.
        if (HasFatalFailure()) return;
        log_on_as(kPlayer, kUserRightRegistered);
    }
    void open() {
        panel = add_panel(SetLayer::CreateSelf());
        ASSERT_NE(panel, nullptr);
        music = panel->find_as<engine::CheckBox>("CheckBoxMusic");
        effect = panel->find_as<engine::CheckBox>("CheckBoxEffect");
        ASSERT_NE(music, nullptr);
        ASSERT_NE(effect, nullptr);
    }
    // Reads the database file, not the global data, so it shows only what has really been written.
    // A key without a row gives "".
    std::string stored(const char* key) {
        auto rows =
            rows_of(client_dir() / "database.db", std::string("select value from config where key = '") + key + "'");
        return rows.empty() ? "" : rows[0];
    }

    SetLayer* panel = nullptr;
    engine::CheckBox *music = nullptr, *effect = nullptr;
};

TEST_F(SetDialog, EachSwitchIsOnExactlyWhenItsVolumeIsNotZero) {
    // The mixed pairs would expose crossed switches: 0 and 0.3 must give off and on. The 0.01
    // shows that a barely audible volume still counts as on.
    const struct {
        float music, effects;
        bool music_on, effect_on;
    } cases[] = {{1.0f, 1.0f, true, true}, {0.0f, 0.3f, false, true}, {0.01f, 0.0f, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.music);
        g_the_global_data.music_volume = c.music;
        g_the_global_data.effects_volume = c.effects;
        open();
        EXPECT_EQ(music->selected(), c.music_on);
        EXPECT_EQ(effect->selected(), c.effect_on);
        // A switch that is on must not round its volume up: 0.3 stays 0.3 in the engine.
        EXPECT_FLOAT_EQ(engine::Director::instance().audio().music_volume(), c.music);
        EXPECT_FLOAT_EQ(engine::Director::instance().audio().effects_volume(), c.effects);
        EXPECT_EQ(panel->find_as<engine::Text>("TextAccount")->text(), kPlayer.account);
        // Each round opens a fresh panel, so the old one has to go first.
        panel->remove_from_parent();
    }
}

TEST_F(SetDialog, SwitchingOffAndOnSetsTheWholeVolumeWhichIsSavedAfterClosing) {
    g_the_global_data.music_volume = 0.4f;
    open();
    shot("set_layer");
    auto& audio = engine::Director::instance().audio();
    tap(music);
    EXPECT_FALSE(music->selected());
    EXPECT_FLOAT_EQ(audio.music_volume(), 0.0f);
    EXPECT_FLOAT_EQ(g_the_global_data.get_music_volume(), 0.0f);
    tap(effect);
    EXPECT_FLOAT_EQ(g_the_global_data.get_effects_volume(), 0.0f);
    tap(effect);
    EXPECT_FLOAT_EQ(audio.effects_volume(), 1.0f);
    EXPECT_FLOAT_EQ(g_the_global_data.get_effects_volume(), 1.0f);
    // The global data has changed by now, yet no row exists while the dialog is open.
    EXPECT_EQ(stored("music_volume"), "");

    tap(panel->find("ButtonClose"));
    EXPECT_FALSE(panel->visible());
    run_for(0.02f); // the save is queued on the engine thread
    EXPECT_FLOAT_EQ(std::stof(stored("music_volume")), 0.0f);
    EXPECT_FLOAT_EQ(std::stof(stored("effects_volume")), 1.0f);
}

TEST_F(SetDialog, ATapOnTheShadeClosesAndSavesToo) {
    // Starting at full volume makes the tap below a switch-off, so a saved 0 can only come from
    // this closing.
    g_the_global_data.music_volume = 1.0f;
    open();
    tap(music);
    tap_at(panel->find("ImageBack"), 0.05f); // beside the dialog
    EXPECT_FALSE(panel->visible());
    run_for(0.02f);
    EXPECT_FLOAT_EQ(std::stof(stored("music_volume")), 0.0f);
}

TEST_F(SetDialog, TheButtonsOpenTheSwitchTheMarketCustomerServiceAndTheVersion) {
    open();
    ASSERT_NE(panel->switch_user_layer(), nullptr);
    // The layer exists as soon as the dialog is open; the button only makes it visible.
    EXPECT_FALSE(panel->switch_user_layer()->visible());
    tap(panel->find("ButtonSwitchUser"));
    EXPECT_TRUE(panel->switch_user_layer()->visible());
    panel->switch_user_layer()->set_visible(false);

    tap(panel->find("ButtonComment"));
    tap(panel->find("ButtonFeedback"));
    // Comparing the whole list checks the order of the links and that nothing else was opened.
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.qintar.WLQP", "mqqwpa://im/chat?uin=800800"}));

    tap(panel->find("ButtonAbout"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "版本：101");
    EXPECT_EQ(boxes[0].title, "关于");
    EXPECT_TRUE(panel->visible());
}

} // namespace
} // namespace account_test

// The settings side panel: its slide, the volumes and the voice that take effect at once and are saved on
// closing, the binding buttons by the user's state, and the WeChat binding against the devserver.
#include <cmath>

#include "account/bind_mobile_layer.h"
#include "account/setting_layer.h"
#include "account/switch_user_layer.h"
#include "account_fixture.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "devserver/web/api_account_routes.h"
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/loading_layer.h"

namespace account_test {
namespace {

// Serves both as the answer to the login and as the input of devserver::wechat_user_of_code(), so
// tests can compute the WeChat user to expect instead of spelling it out.
constexpr const char* kWeChatCode = "wx-sample-code";

// Runs the panel as a registered user and observes it from three sides: its widgets, the client's
// config table and the devserver's accounts table. State that the panel shows on opening, such as
// volumes, voice, rights and scene, is set before open(). The WeChat tests tap the button, then
// play the outside app through answer_login(), after which the result arrives as a message box.
class Setting : public AccountPanelTest {
protected:
    void SetUp() override {
        AccountPanelTest::SetUp();
        // An ASSERT in the base SetUp() leaves only that function, so without this check the logon
        // would run on a half-built fixture.
        if (HasFatalFailure()) return;
        log_on_as(kPlayer, kUserRightRegistered);
    }
    // With slide_in false the panel stays parked beyond the right edge, which the slide test needs
    // as its starting point. Otherwise the 0.3 seconds outlast the slide, which is over after
    // 0.25, so taps meet widgets at rest.
    void open(bool slide_in = true) {
        panel = add_panel(SettingLayer::CreateSelf(), false);
        ASSERT_NE(panel, nullptr);
        back = panel->find("ImageSettingBack");
        if (slide_in) {
            panel->ShowLayer(true);
            run_for(0.3f);
        }
    }
    engine::Button* button(const char* name) { return panel->find_as<engine::Button>(name); }
    engine::CheckBox* box(const char* name) { return panel->find_as<engine::CheckBox>(name); }
    std::string text(const char* name) { return panel->find_as<engine::Text>(name)->text(); }
    // Gives "" when the key has no row, which lets a test tell "not saved yet" from a saved "0".
    std::string stored(const char* key) {
        auto rows =
            rows_of(client_dir() / "database.db", std::string("select value from config where key = '") + key + "'");
        return rows.empty() ? "" : rows[0];
    }
    // Asks the server's own database, so a binding is proved there and not just by the client's
    // message. No row and an empty id both give "".
    std::string server_wechat(int id) {
        auto rows = rows_of(server_dir() / "devserver.db",
                            "select wechat_id from accounts where user_id = " + std::to_string(id));
        return rows.empty() ? "" : rows[0];
    }

    SettingLayer* panel = nullptr;
    engine::Node* back = nullptr;
};

TEST_F(Setting, ItSlidesInFromTheRightEdgeAndOutPastIt) {
    open(false);
    const float width = engine::Director::instance().visible_size().width;
    // Parked, the back image sits its own width beyond its resting place. On a screen 1000 wide
    // with an image 300 wide, x runs from 1300 to 1000 and back again.
    EXPECT_EQ(back->position().x, width + back->content_size().width);
    panel->ShowLayer(true);
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(panel->find("ImageBack")->visible());
    run_for(0.1f);
    // Still on its way after 0.1 seconds, which shows that the panel moves gradually and does not
    // jump.
    EXPECT_GT(back->position().x, width);
    run_for(0.15f);
    // At 0.25 seconds in total it must stand exactly on the edge, hence no tolerance.
    EXPECT_EQ(back->position().x, width);
    EXPECT_EQ(text("Text_Version"), "版本:101");
    EXPECT_EQ(text("TextLocal"), "望岚话");
    shot("setting");
    tap(panel->find("ImageBack"));
    run_for(0.25f);
    EXPECT_EQ(back->position().x, width + back->content_size().width);
    EXPECT_FALSE(panel->find("ImageBack")->visible());
    EXPECT_TRUE(panel->visible()); // parked, letting touches through
}

TEST_F(Setting, VolumesTakeEffectAtOnceAndAreSavedOnlyWhenThePanelIsClosed) {
    // A known row is written first so that the check before closing can show it unchanged. The
    // volume field is set separately, to the same value.
    g_the_global_data.set_config_value("music_volume", "0.500000");
    g_the_global_data.music_volume = 0.5f;
    g_the_global_data.effects_volume = 0.25f;
    open();
    auto& audio = engine::Director::instance().audio();
    EXPECT_FLOAT_EQ(audio.music_volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.effects_volume(), 0.25f);
    // Sliders count in percent and volumes from 0 to 1, so 0.25 has to show as 25.
    EXPECT_FLOAT_EQ(panel->find_as<engine::Slider>("Slider_Music")->percent(), 50.0f);
    EXPECT_FLOAT_EQ(panel->find_as<engine::Slider>("Slider_Sound")->percent(), 25.0f);

    // The second argument is the fraction of the slider's width to tap: 0.37 should give a volume
    // of about 0.37. The tolerance of 0.005 allows for the tap's rounding to a position.
    tap_at(panel->find("Slider_Music"), 0.37f);
    tap_at(panel->find("Slider_Sound"), 0.9f);
    EXPECT_NEAR(audio.music_volume(), 0.37f, 0.005f);
    EXPECT_NEAR(g_the_global_data.get_music_volume(), 0.37f, 0.005f);
    EXPECT_NEAR(audio.effects_volume(), 0.9f, 0.005f);
    // The engine already plays at the new volume while the row still holds the old one.
    EXPECT_EQ(stored("music_volume"), "0.500000");

    tap(panel->find("ImageBack"));
    // Read straight after the closing tap, without running further time in between. std::stof
    // throws on "", so a missing row fails the test as well.
    EXPECT_NEAR(std::stof(stored("music_volume")), 0.37f, 0.005f);
    EXPECT_NEAR(std::stof(stored("effects_volume")), 0.9f, 0.005f);
}

TEST_F(Setting, TheTwoVoicesBehaveAsRadioButtons) {
    // A dub of 1 selects CheckBox_Local and 0 selects CheckBox_Normal. Starting from 1 makes the
    // first tap a real change.
    g_the_global_data.dub = 1;
    open();
    EXPECT_FALSE(box("CheckBox_Normal")->selected());
    EXPECT_TRUE(box("CheckBox_Local")->selected());
    tap(box("CheckBox_Normal"));
    EXPECT_TRUE(box("CheckBox_Normal")->selected());
    EXPECT_FALSE(box("CheckBox_Local")->selected());
    EXPECT_EQ(g_the_global_data.get_dub(), 0);
    tap(box("CheckBox_Normal")); // the selected one stays selected
    EXPECT_TRUE(box("CheckBox_Normal")->selected());
    EXPECT_EQ(g_the_global_data.get_dub(), 0);
    // Two taps have been made and the global value is 0, but no row may exist before the panel
    // closes.
    EXPECT_EQ(stored("dub"), "");
    tap(panel->find("ButtonClose"));
    EXPECT_EQ(stored("dub"), "0");
    // The same panel object is shown again after closing, so this also checks that its boxes still
    // work on a second showing.
    panel->ShowLayer(true);
    run_for(0.3f);
    tap(box("CheckBox_Local"));
    EXPECT_EQ(g_the_global_data.get_dub(), 1);
    EXPECT_FALSE(box("CheckBox_Normal")->selected());
}

TEST_F(Setting, TheBindingButtonsFollowTheUsersStateReviewModeAndTheTable) {
    struct state {
        uint32_t right;
        int wechat;
        const char* business;
        int scene;
        const char *weixin, *mobile;
        bool weixin_enabled, mobile_enabled, award, shown;
    };
    // The phone right settles the mobile button and logon_extra the WeChat one; in these cases the
    // award picture shows while both are unbound and goes once both are bound. Business version
    // "100" or the game scene hides the two buttons only: captions, enabled flags and award stay
    // as in the first case.
    const state cases[] = {
        {kUserRightRegistered, 0, "101", kSceneLobby, "绑定微信", "绑定手机", true, true, true, true},
        {kUserRightRegistered | kUserRightPhoneBound,
         1,
         "101",
         kSceneLobby,
         "已绑定",
         "已绑定",
         false,
         false,
         false,
         true},
        {kUserRightRegistered, 0, "100", kSceneLobby, "绑定微信", "绑定手机", true, true, true, false},
        {kUserRightRegistered, 0, "101", kSceneGame, "绑定微信", "绑定手机", true, true, true, false},
    };
    for (const state& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << " " << c.business << " " << c.scene);
        // The whole state is in place before open(), because the widgets are checked right after
        // it with no later refresh.
        log_on_as(kPlayer, c.right);
        g_the_global_data.user_data.logon_extra = c.wechat;
        g_the_global_data.business_version_text = c.business;
        g_the_global_data.set_curr_scene(c.scene);
        open();
        EXPECT_EQ(text("Text_BindWeixin"), c.weixin);
        EXPECT_EQ(text("Text_BindMobile"), c.mobile);
        EXPECT_EQ(button("Button_BindWeixin")->enabled(), c.weixin_enabled);
        EXPECT_EQ(button("Button_BindMobile")->enabled(), c.mobile_enabled);
        EXPECT_EQ(panel->find("Image_Award")->visible(), c.award);
        EXPECT_EQ(button("Button_BindWeixin")->visible(), c.shown);
        EXPECT_EQ(button("Button_BindMobile")->visible(), c.shown);
        if (c.right & kUserRightPhoneBound) shot("setting_bound");
        // Takes the finished panel away so that the next case is read from a newly built one.
        panel->remove_from_parent();
    }
}

TEST_F(Setting, TheButtonsOpenTheAccountSwitchAndThePhoneBinding) {
    open();
    EXPECT_FALSE(panel->switch_user_layer()->visible());
    tap(button("Button_SwitchAccount"));
    EXPECT_TRUE(panel->switch_user_layer()->visible());
    // The account switch is closed again before the next button of the panel beneath it is tapped.
    tap(panel->switch_user_layer()->find("ButtonClose"));
    EXPECT_FALSE(panel->switch_user_layer()->visible());
    tap(button("Button_BindMobile"));
    EXPECT_TRUE(panel->bind_mobile_layer()->visible());
    shot("setting_bind_mobile");
}

TEST_F(Setting, ACancelledWeChatLoginIsReportedAndTheOverlayStops) {
    open();
    tap(button("Button_BindWeixin"));
    EXPECT_EQ(logins, 1);
    // The overlay has to cover the whole wait for the login, so it is up before any answer is
    // given.
    EXPECT_TRUE(lobby_loading->visible());
    EXPECT_EQ(g_the_global_data.need_tick, 0);
    answer_login("cancel");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "登录失败或者取消");
    EXPECT_FALSE(lobby_loading->visible());
    // Long enough for an overlay that was merely hidden, and still counting, to raise its message.
    run_for(11);
    EXPECT_EQ(boxes.size(), 1u); // no time-out message behind it
}

TEST_F(Setting, AWeChatCodeBindsTheAccountAndEndsOnTheLogonScene) {
    open();
    tap(button("Button_BindWeixin"));
    EXPECT_EQ(box_after([&] { answer_login(kWeChatCode); }).text, "微信绑定成功，点击确定重新登录");
    EXPECT_FALSE(lobby_loading->visible());
    // The server must hold the user that belongs to this code, not the code itself.
    EXPECT_EQ(server_wechat(kPlayer.id), devserver::wechat_user_of_code(kWeChatCode));
    answer_box(true);
    EXPECT_EQ(logon_scenes, 1);
}

TEST_F(Setting, AWeChatUserOfAnotherAccountOffersTheSwitchToIt) {
    // Gives the sample code's WeChat user to the other account before the panel opens, so the
    // server finds it taken when the logged-on player tries to bind it.
    exec_sql(server_dir() / "devserver.db",
             "update accounts set wechat_id = '" + devserver::wechat_user_of_code(kWeChatCode) +
                 "' where user_id = " + std::to_string(kOther.id));
    open();
    tap(button("Button_BindWeixin"));
    shown_box offer = box_after([&] { answer_login(kWeChatCode); });
    EXPECT_EQ(offer.type, 1);
    // The offer has to name the account the user would move to.
    EXPECT_NE(offer.text.find(kOther.account), std::string::npos) << offer.text;
    EXPECT_EQ(box_after([&] { answer_box(true); }).text, "微信绑定成功，请重新登录");
    // The logon scene is reached without answering the second message, unlike the plain binding,
    // where the test confirms the box first.
    EXPECT_EQ(logon_scenes, 1);
    // Accepting the offer also swaps the per-user database, which leaves the former user's data in
    // a file of its own.
    EXPECT_TRUE(std::filesystem::exists(client_dir() / "10001.db"));
    EXPECT_EQ(rows_of(client_dir() / "database.db", "select username, password from accouts"),
              std::vector<std::string>{std::string(kOther.account) + "|" + class_tools::md5(kOther.password)});
    // The player who started the binding must end up without one.
    EXPECT_EQ(server_wechat(kPlayer.id), "");
}

TEST_F(Setting, AGoneServerIsReportedWithTheBindingsOwnMessage) {
    // Only HTTP fails here: the login is still answered with a valid code, so the error comes from
    // the request that follows it.
    fault("http", "refuse");
    open();
    tap(button("Button_BindWeixin"));
    shown_box failed = box_after([&] { answer_login(kWeChatCode); });
    // rfind with position 0 is a prefix test. The text after the "(0) " is left open and printed
    // if the check fails.
    EXPECT_EQ(failed.text.rfind("获取微信绑定回馈失败...(0) ", 0), 0u) << failed.text;
    EXPECT_FALSE(lobby_loading->visible());
    EXPECT_EQ(logon_scenes, 0);
}

} // namespace
} // namespace account_test

// The lobby's ways into the account panels, driven by taps against the devserver: settings whose volumes and voice
// reach the player's own database, phone binding from settings and from the daily prompt (plain and forced),
// password recovery and account switching with the swap of the per-user database, and the update panel.
#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>

#include "account_roads.h"

using namespace account_roads;
using namespace lobby_drive;
using namespace std::chrono_literals;

namespace {

constexpr const char* kBindQuestion = "您当前帐号没有绑定手机号，有帐号丢失的风险！是否现在绑定手机号？";

/// Three players: one without a phone (the daily prompt asks him), two with one.
std::string scenario(const std::string& versions = R"({"bv": "101"})") {
    return R"({"versions": )" + versions + R"(,
  "accounts": [
    {"id": 21001, "account": "roadtest", "password": "road123", "nickname": "山间客", "gold": 128000},
    {"id": 21002, "account": "roadmate", "password": "mate456", "nickname": "听雨", "gold": 9200,
     "phone": "13900000021"},
    {"id": 21003, "account": "roadlost", "password": "lost789", "nickname": "南山", "gold": 500,
     "phone": "13900000023"}
  ],
  "rooms": [{"kind": 207, "id": 1, "name": "新手场", "online": 3}]
})";
}

class AccountRoads : public ::testing::Test {
protected:
    void enter(const std::string& account, const std::string& password, const std::string& json = scenario()) {
        file = std::make_unique<ScenarioFile>(json);
        lobby = std::make_unique<Lobby>(file->path());
        ASSERT_TRUE(lobby->ready());
        ASSERT_TRUE(lobby->logon(account, password));
        ASSERT_TRUE(lobby->wait_for(showing("res/scene_room/207.png")));
    }
    /// A logon server that knows a newer version asks first; the player goes on with this one.
    void enter_past_the_version_question(const std::string& json) {
        file = std::make_unique<ScenarioFile>(json);
        lobby = std::make_unique<Lobby>(file->path());
        ASSERT_TRUE(lobby->ready());
        ASSERT_TRUE(lobby->tap(named("ButtonPasswd"), 20s));
        ASSERT_TRUE(fill(*lobby, "TextField_userid", "roadmate"));
        ASSERT_TRUE(fill(*lobby, "TextField_password", "mate456"));
        ASSERT_TRUE(lobby->tap(handled_by("OnBtnLogin")));
        ASSERT_NE(lobby->dialog_text().find("是否马上升级"), std::string::npos);
        ASSERT_TRUE(lobby->answer_dialog(false));
        ASSERT_TRUE(lobby->wait_for(showing("res/scene_room/207.png"), 30s));
    }
    /// The daily prompt of a player without a phone, answered.
    void answer_bind_prompt(bool bind_now) {
        ASSERT_TRUE(lobby->wait_for(reading(kBindQuestion)));
        ASSERT_TRUE(lobby->tap(saying(bind_now ? "立即绑定" : "晚点再说")));
        ASSERT_TRUE(lobby->wait_gone(reading(kBindQuestion)));
    }
    void open_settings() {
        ASSERT_TRUE(lobby->tap(handled_by("OnClickSet")));
        ASSERT_TRUE(lobby->wait_for(named("Slider_Music")));
        ASSERT_TRUE(lobby->settled(named("Slider_Music")));
    }
    void close_settings() {
        // Outside the panel, on its shade at the left.
        ASSERT_EQ(lobby->command("tap 60 360"), "{}");
        ASSERT_TRUE(lobby->wait_gone(named("Slider_Music")));
    }
    /// The lobby of the account that a new logon scene logs on with by itself, once the lobby has been left.
    void expect_lobby_of(const std::string& nickname) {
        const auto left = std::chrono::steady_clock::now() + 10s;
        while (lobby->scene() == "RoomScene" && std::chrono::steady_clock::now() < left) {}
        const auto end = std::chrono::steady_clock::now() + 30s;
        bool there = false;
        while (!there && std::chrono::steady_clock::now() < end) {
            auto nick = lobby->first(named("TextNick"));
            there = lobby->scene() == "RoomScene" && nick && nick->text == nickname;
        }
        ASSERT_TRUE(there) << nickname;
    }
    std::string text_of(const std::string& name) {
        auto n = lobby->wait_for(named(name));
        return n ? n->text : "";
    }
    std::filesystem::path client_file(const std::string& name) { return lobby->client().dir() / "client" / name; }
    /// The permission bits of a file of the client's data folder ("" for the folder itself).
    unsigned mode_of(const std::string& name) {
        struct stat st {};
        return ::stat(client_file(name).c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0xffffffffu;
    }
    /// Types a fresh SMS code of `phone` into the panel on top, after its get-code button asked for one.
    void type_code(const std::string& phone) {
        std::string code;
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (code.empty() && std::chrono::steady_clock::now() < end) code = sms_code(*lobby, phone);
        ASSERT_EQ(code.size(), 6u) << phone;
        ASSERT_TRUE(fill(*lobby, "TextFieldCode", code));
    }

    std::unique_ptr<ScenarioFile> file;
    std::unique_ptr<Lobby> lobby;
};

} // namespace

TEST_F(AccountRoads, VolumesAndVoiceReachTheDatabaseWhenTheSettingsCloseAndComeBackWithThePlayer) {
    enter("roadtest", "road123");
    answer_bind_prompt(false);
    open_settings();
    EXPECT_EQ(text_of("Slider_Music"), "100%");
    EXPECT_EQ(text_of("Slider_Sound"), "100%");
    EXPECT_EQ(text_of("Text_Version"), "版本:101");
    EXPECT_EQ(text_of("TextLocal"), "望岚话");
    EXPECT_EQ(text_of("CheckBox_Local"), "[x]"); // the dialect is the first voice

    auto music = lobby->first(named("Slider_Music"));
    auto sound = lobby->first(named("Slider_Sound"));
    ASSERT_TRUE(music && sound);
    ASSERT_TRUE(tap_at(*lobby, *music, 0.37f));
    ASSERT_TRUE(tap_at(*lobby, *sound, 0.0f));
    ASSERT_TRUE(lobby->tap(named("CheckBox_Normal")));
    ASSERT_TRUE(lobby->tap(named("CheckBox_Normal"))); // the chosen voice stays chosen
    const int music_percent = std::atoi(text_of("Slider_Music").c_str());
    EXPECT_NEAR(music_percent, 37, 1);
    EXPECT_EQ(text_of("Slider_Sound"), "0%");
    EXPECT_EQ(text_of("CheckBox_Normal"), "[x]");
    EXPECT_EQ(text_of("CheckBox_Local"), "[ ]");
    // Nothing is written while the panel is open.
    const auto db = client_file("database.db");
    EXPECT_NE(stored_value(db, "config", "dub").value_or("1"), "0");

    close_settings();
    EXPECT_NEAR(
        std::atof(stored_value(db, "config", "music_volume").value_or("-1").c_str()), music_percent / 100.0, 0.006);
    EXPECT_NEAR(std::atof(stored_value(db, "config", "effects_volume").value_or("-1").c_str()), 0.0, 0.006);
    EXPECT_EQ(stored_value(db, "config", "dub"), "0");

    // A new lobby (back to the logon and in again) shows what was stored.
    ASSERT_TRUE(lobby->tap(handled_by("OnClickReturn")));
    expect_lobby_of("山间客");
    ASSERT_TRUE(lobby->wait_for(showing("res/scene_room/207.png")));
    EXPECT_FALSE(lobby->wait_for(reading(kBindQuestion), 2s)); // asked once a day
    open_settings();
    EXPECT_EQ(text_of("Slider_Music"), std::to_string(music_percent) + "%");
    EXPECT_EQ(text_of("Slider_Sound"), "0%");
    EXPECT_EQ(text_of("CheckBox_Normal"), "[x]");
}

TEST_F(AccountRoads, TheDailyPromptLeadsToTheSettingsWhereThePhoneIsBound) {
    enter("roadtest", "road123");
    answer_bind_prompt(true);
    ASSERT_TRUE(lobby->wait_for(named("Slider_Music"))); // "立即绑定" opens the settings
    ASSERT_TRUE(lobby->settled(named("Slider_Music")));
    EXPECT_EQ(text_of("Text_BindMobile"), "绑定手机");
    EXPECT_TRUE(lobby->first(named("Image_Award")));
    ASSERT_TRUE(lobby->tap(named("Button_BindMobile")));
    ASSERT_TRUE(lobby->wait_for(named("TextFieldMobile")));

    // A wrong number is refused before anything is sent.
    ASSERT_TRUE(fill(*lobby, "TextFieldMobile", "1390000 0031"));
    ASSERT_TRUE(tap_top(*lobby, named("ButtonGetCode")));
    EXPECT_EQ(lobby->dialog_text(), "手机号输入有误");
    ASSERT_TRUE(lobby->answer_dialog(true));
    ASSERT_TRUE(lobby->wait_gone(named("HostDialogText")));

    ASSERT_TRUE(fill(*lobby, "TextFieldMobile", "13900000031"));
    ASSERT_TRUE(tap_top(*lobby, named("ButtonGetCode")));
    EXPECT_TRUE(lobby->wait_for(reading("验证码已经发送至手机"))); // the lobby's toast
    EXPECT_TRUE(lobby->wait_for(named("TextTick")));               // the countdown stands in for the button
    EXPECT_FALSE(lobby->first(named("ButtonGetCode")));
    type_code("13900000031");
    ASSERT_TRUE(tap_top(*lobby, saying("确定绑定")));
    EXPECT_EQ(lobby->dialog_text(), "手机绑定成功，点击确定重新登录");
    ASSERT_TRUE(lobby->answer_dialog(true));

    // The new logon scene logs on by itself; the account is bound now.
    expect_lobby_of("山间客");
    EXPECT_FALSE(lobby->wait_for(reading(kBindQuestion), 2s));
    open_settings();
    EXPECT_EQ(text_of("Text_BindMobile"), "已绑定");
    EXPECT_FALSE(lobby->first(named("Image_Award")));
    EXPECT_EQ(enabled(*lobby, "Button_BindMobile"), false);
}

TEST_F(AccountRoads, ANumberOfAnotherPlayerIsBoundByForceAndTheLobbyBecomesThatPlayers) {
    enter("roadtest", "road123");
    answer_bind_prompt(false);
    open_settings();
    ASSERT_TRUE(lobby->tap(named("Button_BindMobile")));
    ASSERT_TRUE(fill(*lobby, "TextFieldMobile", "13900000021"));
    ASSERT_TRUE(tap_top(*lobby, named("ButtonGetCode")));
    type_code("13900000021");
    ASSERT_TRUE(tap_top(*lobby, saying("确定绑定")));
    const std::string question = lobby->dialog_text();
    EXPECT_NE(question.find("roadmate"), std::string::npos) << question; // the server's own question
    ASSERT_TRUE(lobby->all(named("HostDialogCancel")).size() == 1);      // a choice of two
    ASSERT_TRUE(lobby->answer_dialog(true));

    expect_lobby_of("听雨");
    // The first player's database was set aside under his id; the current one is the new player's.
    EXPECT_TRUE(std::filesystem::exists(client_file("21001.db")));
    EXPECT_TRUE(stored_value(client_file("21001.db"), "version", "notice_bind"));
    EXPECT_FALSE(stored_value(client_file("database.db"), "version", "notice_bind"));
}

TEST_F(AccountRoads, SwitchingAccountsSwapsEachPlayersOwnDatabase) {
    enter("roadtest", "road123");
    answer_bind_prompt(false);
    open_settings();
    auto music = lobby->first(named("Slider_Music"));
    ASSERT_TRUE(music && tap_at(*lobby, *music, 0.5f));
    const std::string first_music = text_of("Slider_Music");
    close_settings();

    open_settings();
    ASSERT_TRUE(lobby->tap(named("Button_SwitchAccount")));
    ASSERT_TRUE(lobby->wait_for(named("TextFieldAccount")));
    EXPECT_EQ(text_of("TextFieldAccount"), "roadtest"); // the remembered account, never its password
    EXPECT_EQ(text_of("TextFieldPwd"), "");

    // A wrong password changes nothing.
    ASSERT_TRUE(fill(*lobby, "TextFieldAccount", "roadmate"));
    ASSERT_TRUE(fill(*lobby, "TextFieldPwd", "wrong99"));
    ASSERT_TRUE(tap_top(*lobby, saying("登录")));
    EXPECT_NE(lobby->dialog_text().find("(9)"), std::string::npos);
    ASSERT_TRUE(lobby->answer_dialog(true));
    ASSERT_TRUE(lobby->wait_gone(named("HostDialogText")));
    EXPECT_FALSE(std::filesystem::exists(client_file("21001.db")));

    ASSERT_TRUE(fill(*lobby, "TextFieldPwd", "mate456"));
    ASSERT_TRUE(tap_top(*lobby, saying("登录")));
    expect_lobby_of("听雨");
    EXPECT_TRUE(std::filesystem::exists(client_file("21001.db")));
    open_settings();
    EXPECT_EQ(text_of("Slider_Music"), "100%"); // the second player's own settings

    // And back: the first player's database returns with his volume.
    ASSERT_TRUE(lobby->tap(named("Button_SwitchAccount")));
    ASSERT_TRUE(fill(*lobby, "TextFieldAccount", "roadtest"));
    ASSERT_TRUE(fill(*lobby, "TextFieldPwd", "road123"));
    ASSERT_TRUE(tap_top(*lobby, saying("登录")));
    expect_lobby_of("山间客");
    EXPECT_TRUE(std::filesystem::exists(client_file("21002.db")));
    EXPECT_FALSE(lobby->wait_for(reading(kBindQuestion), 2s)); // his database knows he was asked today
    open_settings();
    EXPECT_EQ(text_of("Slider_Music"), first_music);

    // The data folder and every player's database are their owner's only.
    EXPECT_EQ(mode_of(""), 0700u);
    EXPECT_EQ(mode_of("database.db"), 0600u);
    EXPECT_EQ(mode_of("21002.db"), 0600u);
}

TEST_F(AccountRoads, APasswordIsRecoveredByPhoneFromTheAccountSwitchAndServesTheNextSwitch) {
    enter("roadtest", "road123");
    answer_bind_prompt(false);
    open_settings();
    ASSERT_TRUE(lobby->tap(named("Button_SwitchAccount")));
    ASSERT_TRUE(lobby->tap(named("ButtonFindPwd")));
    ASSERT_TRUE(lobby->tap(named("ButtonMobile")));
    ASSERT_TRUE(lobby->wait_for(named("TextFieldPwd1")));

    ASSERT_TRUE(fill(*lobby, "TextFieldMobile", "13900000023"));
    ASSERT_TRUE(tap_top(*lobby, named("ButtonGetCode")));
    EXPECT_EQ(lobby->dialog_text(), "验证码发送成功");
    ASSERT_TRUE(lobby->answer_dialog(true));
    type_code("13900000023");
    ASSERT_TRUE(fill(*lobby, "TextFieldPwd1", "newpass1"));
    ASSERT_TRUE(fill(*lobby, "TextFieldPwd2", "newpass2"));
    ASSERT_TRUE(tap_top(*lobby, saying("确定修改")));
    EXPECT_EQ(lobby->dialog_text(), "两次密码输入不一致");
    ASSERT_TRUE(lobby->answer_dialog(true));
    ASSERT_TRUE(lobby->wait_gone(named("HostDialogText")));
    ASSERT_TRUE(fill(*lobby, "TextFieldPwd2", "newpass1"));
    ASSERT_TRUE(tap_top(*lobby, saying("确定修改")));
    EXPECT_EQ(lobby->dialog_text(), "修改密码成功，请重新用新密码登录");
    ASSERT_TRUE(lobby->answer_dialog(true));
    expect_lobby_of("山间客"); // the remembered account is untouched

    open_settings();
    ASSERT_TRUE(lobby->tap(named("Button_SwitchAccount")));
    ASSERT_TRUE(fill(*lobby, "TextFieldAccount", "roadlost"));
    ASSERT_TRUE(fill(*lobby, "TextFieldPwd", "lost789"));
    ASSERT_TRUE(tap_top(*lobby, saying("登录")));
    EXPECT_NE(lobby->dialog_text().find("(9)"), std::string::npos); // the old password is gone
    ASSERT_TRUE(lobby->answer_dialog(true));
    ASSERT_TRUE(lobby->wait_gone(named("HostDialogText")));
    ASSERT_TRUE(fill(*lobby, "TextFieldPwd", "newpass1"));
    ASSERT_TRUE(tap_top(*lobby, saying("登录")));
    expect_lobby_of("南山");
}

TEST_F(AccountRoads, TheLobbyOffersANewerVersionOnceADayAndDownloadsItsPackage) {
    enter_past_the_version_question(scenario(R"({"bv": "101", "av": "102"})"));
    ASSERT_TRUE(lobby->wait_for(named("Button_Confirm")));
    EXPECT_EQ(text_of("TextTitle"), "发现新版本");
    EXPECT_TRUE(lobby->wait_for(
        [](const DrivenNode& n) { return n.name == "TextUpdateMsg" && n.text.find("1.02") != std::string::npos; }));
    EXPECT_TRUE(lobby->first(named("ButtonClose")));
    ASSERT_TRUE(lobby->tap(named("Button_Confirm")));
    EXPECT_FALSE(lobby->first(named("Button_Confirm")));
    // The made-up package is above the size below which a download counts as failed: the installer takes it.
    const std::string kept = lobby->dialog_text();
    EXPECT_NE(kept.find("download/new.apk"), std::string::npos) << kept;
    EXPECT_GE(std::filesystem::file_size(client_file("download/new.apk")), 10u * 1024 * 1024);
    ASSERT_TRUE(lobby->answer_dialog(true));
    ASSERT_TRUE(lobby->tap(named("ButtonClose")));
    ASSERT_TRUE(lobby->wait_gone(named("TextUpdateMsg")));

    // The same day the optional update is not offered again.
    ASSERT_TRUE(lobby->tap(handled_by("OnClickReturn")));
    ASSERT_NE(lobby->dialog_text().find("是否马上升级"), std::string::npos);
    ASSERT_TRUE(lobby->answer_dialog(false));
    expect_lobby_of("听雨");
    ASSERT_TRUE(lobby->wait_for(showing("res/scene_room/207.png")));
    EXPECT_FALSE(lobby->wait_for(named("Button_Confirm"), 3s));
}

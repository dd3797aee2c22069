// Every way into the lobby, and the refusals and faults on the way, driven through the real client by taps and
// typing against the devserver.
#include <gtest/gtest.h>

#include <fstream>

#include "logon_drive.h"
#include "sqlite_rows.h"

namespace {

using logon_test::logon_drive;
using logon_test::screen;
using namespace std::chrono_literals;

// Each test drives the real client against a devserver of its own, through one logon_drive.
// start() brings both up to LogonScene, the helpers tap and type a way through the chooser, and
// the test then reads the dialogs, the scene and the account the client stored. control() talks to
// the devserver, for faults and SMS codes, while command() sends raw input to the client. Tests
// that must change something before the client first runs, such as a fault or a file in its data
// folder, build the drive by hand instead of calling start().
class LogonRoad : public testing::Test {
protected:
    // The order matters: the client fetches its configuration as it starts, so the devserver has
    // to be ready first. On return the client is in LogonScene, but the chooser may still be
    // moving or, with some scenarios, be passed over altogether.
    void start(const std::string& scenario = "accounts.json", std::vector<std::string> args = {},
               std::vector<std::string> devserver_args = {}) {
        drive = std::make_unique<logon_drive>(scenario, std::move(args), std::move(devserver_args));
        ASSERT_TRUE(drive->server_ready());
        ASSERT_TRUE(drive->start_client());
        ASSERT_TRUE(drive->wait_for_scene("LogonScene"));
    }
    /// The chooser has risen: its four buttons are inside the window.
    void open_chooser_way(const char* handler) { ASSERT_TRUE(drive->tap("", "", handler)) << handler; }
    // The 20 seconds also have to cover the loading picture whose clock nobody taps, not just the
    // logon itself.
    void in_lobby() { ASSERT_TRUE(drive->wait_for_scene("RoomScene", 20s)) << "the lobby scene never took over"; }
    // Returns right after the tap on the login button. Whatever follows, a refusal, an update
    // offer or the lobby, is for the test to wait for.
    void account_logon(const std::string& account, const std::string& password) {
        open_chooser_way("OnClickPasswd");
        ASSERT_TRUE(drive->type_into("TextField_userid", account));
        ASSERT_TRUE(drive->type_into("TextField_password", password));
        ASSERT_TRUE(drive->tap("ButtonLogin"));
    }
    // Stops once the code is requested. The dialog with the outcome is left open, and the caller
    // has to answer it before the code panel can be used.
    void phone_until_code(const std::string& phone) {
        open_chooser_way("OnClickMobile");
        ASSERT_TRUE(drive->type_into("TextField_inputphone", phone));
        ASSERT_TRUE(drive->tap("ButtonGetVerifyCode"));
    }

    // Empty until start() or the test itself creates it. The framework builds a new fixture for
    // each test, so no client or devserver is carried from one test to the next.
    std::unique_ptr<logon_drive> drive;
};

TEST_F(LogonRoad, AccountAndPasswordEndInTheLobbyAndTheNextStartLogsOnByItself) {
    start();
    account_logon("wanglan", "123456");
    in_lobby();
    EXPECT_EQ(drive->stored_account(), "wanglan");
    // Only the client stops. The same drive keeps the devserver and the client's data folder,
    // which is where the second start finds the account.
    drive->stop_client();
    ASSERT_TRUE(drive->start_client());
    in_lobby(); // no tap: the stored account
}

// A server may end each room extension after its JSON's NUL: the rooms are still complete and their cards say so.
TEST_F(LogonRoad, ALogonServerThatDoesNotPadItsRecordsLeadsToTheLobbyWithTheRoomCards) {
    start("room_cards.json", {}, {"--unpadded-records"});
    account_logon("wanglan", "123456");
    in_lobby();
    // The game's icon (a picture without a name) opens its rooms once it stands still.
    std::optional<logon_test::node> icon;
    // icon carries the position from one look to the next, so the first sighting can't succeed. If
    // the icon is seen at x 300, then 280, then 280 again with y unchanged, the third look ends
    // the wait and icon holds the place to tap. Tapping while it still moves could miss it.
    ASSERT_TRUE(drive->wait_for([&](const screen& s) {
        for (const logon_test::node& n : s.nodes) {
            if (n.picture != "res/scene_room/207.png") continue;
            const bool still = icon && icon->x == n.x && icon->y == n.y;
            icon = n;
            return still;
        }
        return false;
    }));
    // Taps the middle of the box, since x and y are its corner: x 300 with a width of 120 gives
    // 360. The answer "{}" is what a command without an error returns.
    ASSERT_EQ(
        drive->command("tap " + std::to_string(icon->x + icon->w / 2) + " " + std::to_string(icon->y + icon->h / 2)),
        "{}");
    // All four texts must be there in one and the same look. The wait returns that look, so the
    // names below are checked on the screen that showed the descriptions.
    const auto cards = drive->wait_for([](const screen& s) {
        return s.find("TextDesc", "底分 100 · 在线 126") && s.find("TextDesc2", "准入 1000") &&
               s.find("TextDesc", "底分 500 · 在线 7") && s.find("TextDesc2", "准入 20000");
    });
    ASSERT_TRUE(cards) << "the room cards never showed their descriptions";
    EXPECT_TRUE(cards->find("TextName", "新手场"));
    EXPECT_TRUE(cards->find("TextName", "高手场"));
    EXPECT_EQ(drive->stored_account(), "wanglan");
}

TEST_F(LogonRoad, AWrongPasswordIsTheServersRefusalAndStoresNothing) {
    start();
    account_logon("wanglan", "654321");
    // The number is the server's refusal code, and the space after the parenthesis is part of the
    // text. If no dialog appears, value_or turns the result into an empty string and the
    // comparison fails.
    EXPECT_EQ(drive->dialog_text().value_or(""), "密码错误(9) ");
    ASSERT_TRUE(drive->answer_dialog());
    EXPECT_EQ(drive->look().scene, "LogonScene");
    EXPECT_EQ(drive->stored_account(), "");
}

TEST_F(LogonRoad, EmptyFieldsStillAskTheServer) {
    start();
    account_logon("", "");
    // Code 3 comes with the server's own text, which shows that the request went out although both
    // fields were empty.
    EXPECT_EQ(drive->dialog_text().value_or(""), "帐号不存在(3) ");
}

TEST_F(LogonRoad, AGuestFromTheChooserEndsInTheLobby) {
    start();
    open_chooser_way("OnClickVisitor");
    EXPECT_NE(drive->dialog_text().value_or("").find("模拟的登录"), std::string::npos);
    ASSERT_TRUE(drive->answer_dialog("HostDialogOk"));
    in_lobby();
    // rfind with position 0 looks at the start only: a name that begins with "guest" gives 0, and
    // "wanglan" gives npos. The rest of the name is left open and printed on failure.
    EXPECT_EQ(drive->stored_account().rfind("guest", 0), 0u) << drive->stored_account();
}

TEST_F(LogonRoad, TheSampleWeChatCodeEndsInTheLobbyAsItsOwnUser) {
    start();
    open_chooser_way("OnClickWeixin");
    ASSERT_TRUE(drive->answer_dialog("HostDialogCode"));
    in_lobby();
    EXPECT_EQ(drive->stored_account().rfind("wx", 0), 0u) << drive->stored_account();
}

TEST_F(LogonRoad, ACancelledWeChatLoginSaysSoAndStartsNoLogon) {
    start();
    open_chooser_way("OnClickWeixin");
    ASSERT_TRUE(drive->answer_dialog("HostDialogCancel"));
    EXPECT_EQ(drive->dialog_text().value_or(""), "登录失败或者取消");
    ASSERT_TRUE(drive->answer_dialog());
    // Looked at only after the second dialog is answered, so an overlay still on the screen here
    // would belong to a logon that nobody cancelled.
    screen s = drive->look();
    EXPECT_EQ(s.scene, "LogonScene");
    EXPECT_EQ(s.find("ImageLoading"), nullptr) << "no overlay is left waiting for a logon";
}

TEST_F(LogonRoad, APhoneNumberAndItsSmsCodeEndInTheLobbyOfTheBoundAccount) {
    start();
    phone_until_code("13800000001");
    EXPECT_EQ(drive->dialog_text().value_or(""), "验证码发送成功");
    ASSERT_TRUE(drive->answer_dialog());
    // The panel takes its place after the dialog is gone, hence the wait. The checks below all
    // read the look that ended it.
    auto s = drive->wait_for([](const screen& s) { return s.find("Button_ReSend") != nullptr; });
    ASSERT_TRUE(s) << "the code panel is not in place";
    EXPECT_TRUE(s->find("Text_phonenumber", "13800000001"));
    // The seconds are written with two digits, so "00:5" covers 00:50 to 00:59. The exact second
    // depends on how long the dialog stayed open.
    EXPECT_TRUE(s->find("Text_time", "00:5"));
    EXPECT_FALSE(s->find("Button_ReSend")->enabled);

    // The devserver tells the code it sent to this number, in place of a real text message.
    std::string answer = drive->control("sms 13800000001");
    auto at = answer.find("\"code\":\"");
    ASSERT_NE(at, std::string::npos) << answer;
    // The marker "code":" is 8 characters long and the code has 6 digits. In {"code":"482913"} the
    // marker is at 1, so the code is read from 9. The check above is needed first, because npos +
    // 8 would wrap round to a small index and cut out some other text.
    std::string code = answer.substr(at + 8, 6);
    ASSERT_TRUE(drive->type_into("TextField_verifycode", code));
    ASSERT_TRUE(drive->tap("ButtonOK"));
    in_lobby();
    // The phone number is bound to an account in the scenario, so the client stores that account's
    // name and not the number.
    EXPECT_EQ(drive->stored_account(), "wanglan");
}

TEST_F(LogonRoad, AWrongSmsCodeIsRefusedAndTheCodePanelStays) {
    start();
    phone_until_code("13900000009");
    ASSERT_TRUE(drive->answer_dialog());
    ASSERT_TRUE(drive->type_into("TextField_verifycode", "000000"));
    ASSERT_TRUE(drive->tap("ButtonOK"));
    EXPECT_EQ(drive->dialog_text().value_or(""), "验证码错误(1) ");
    ASSERT_TRUE(drive->answer_dialog());
    EXPECT_TRUE(drive->look().find("TextField_verifycode"));
    EXPECT_EQ(drive->stored_account(), "");
}

TEST_F(LogonRoad, APhoneNumberThatIsNoNumberIsRefusedBeforeAnyRequest) {
    start();
    open_chooser_way("OnClickMobile");
    // The checks run in the order empty, digits, length. "+8613800000001" has 14 characters and
    // would fail on length too, but the plus sign is reported first.
    const std::pair<const char*, const char*> cases[] = {
        {"", "手机不能为空"}, {"+8613800000001", "手机号只能为数字"}, {"1380000", "手机号位数不对"}};
    for (const auto& [phone, refusal] : cases) {
        ASSERT_TRUE(drive->type_into("TextField_inputphone", phone));
        ASSERT_TRUE(drive->tap("ButtonGetVerifyCode"));
        EXPECT_EQ(drive->dialog_text().value_or(""), refusal) << phone;
        ASSERT_TRUE(drive->answer_dialog());
        // The dialog took the input, so the field is tapped again before it is emptied. Without
        // the erase the next number would be added to the old one; 20 is more than the longest
        // case, which has 14 characters.
        ASSERT_TRUE(drive->tap("TextField_inputphone"));
        drive->command("erase 20");
    }
    // Asks for the number inside the second case, without its prefix. An error answer means that
    // the devserver holds no code for it.
    EXPECT_NE(drive->control("sms 13800000001").find("error"), std::string::npos) << "no code was sent";
}

TEST_F(LogonRoad, TheCodePanelCountsDownToTheResendButton) {
    // The client's clock runs eight times as fast, so a countdown of just under a minute takes
    // about 7.5 seconds and fits into the 30 second wait below.
    start("accounts.json", {"--speed", "8"});
    phone_until_code("13800000001");
    ASSERT_TRUE(drive->answer_dialog());
    auto s = drive->wait_for(
        [](const screen& s) {
            // The button may not be there yet in the first looks, so the pointer is tested before
            // enabled is read.
            const auto* b = s.find("Button_ReSend");
            return b && b->enabled;
        },
        30s);
    ASSERT_TRUE(s) << "the resend button never came back";
    EXPECT_TRUE(s->find("Text_time", "00:00"));
    // Read before the resend, to have the old answer to compare with. The dialog below has to be
    // seen before the second question, as it confirms that the new request is through.
    std::string first = drive->control("sms 13800000001");
    ASSERT_TRUE(drive->tap("Button_ReSend"));
    EXPECT_EQ(drive->dialog_text().value_or(""), "验证码发送成功");
    EXPECT_NE(drive->control("sms 13800000001"), first) << "a new code was sent";
}

TEST_F(LogonRoad, TheRegisterButtonOfTheAccountPanelPointsToPhoneOrWeChat) {
    start();
    open_chooser_way("OnClickPasswd");
    ASSERT_TRUE(drive->tap("ButtonRegister"));
    EXPECT_EQ(drive->dialog_text().value_or(""), "请使用手机号或者微信登录");
    // Taken while the dialog is still open, so the picture shows it over the account panel.
    const std::string shot = std::string(WLQP_SCREENSHOTS) + "/logon_register_tap.png";
    EXPECT_EQ(drive->command("shot " + shot), "{}");
    ASSERT_TRUE(drive->answer_dialog());
    screen s = drive->look();
    EXPECT_FALSE(s.find("TextField_password_confirm")) << "the registration panel stays closed";
    EXPECT_TRUE(drive->wait_in_place("ButtonLogin")) << "the account panel stays open";
}

TEST_F(LogonRoad, ABusinessVersionBelowTheAppsMakesAGuestAtOnce) {
    start("review.json");
    // Nothing is tapped after start(): the client makes the guest and logs on by itself, without
    // the chooser.
    in_lobby();
    EXPECT_EQ(drive->stored_account().rfind("guest", 0), 0u) << drive->stored_account();
}

TEST_F(LogonRoad, ANewerVersionIsOfferedAndDecliningLogsOnWithoutAskingAgain) {
    start("update_offer.json");
    account_logon("wanglan", "123456");
    EXPECT_EQ(drive->dialog_text().value_or(""), "已有最新的版本(1.2)，是否马上升级？");
    ASSERT_TRUE(drive->answer_dialog("HostDialogCancel"));
    // A second offer would keep its dialog over the logon scene and this wait would run out, so
    // reaching the lobby also proves that the question came just once.
    in_lobby();
}

TEST_F(LogonRoad, AcceptingTheOfferOpensTheConfiguredUpdateAddress) {
    start("update_offer.json");
    account_logon("wanglan", "123456");
    EXPECT_EQ(drive->dialog_text().value_or(""), "已有最新的版本(1.2)，是否马上升级？");
    ASSERT_TRUE(drive->answer_dialog("HostDialogOk"));
    // The host shows the address in a dialog instead of leaving for a browser, which lets the test
    // read it.
    EXPECT_EQ(drive->dialog_text().value_or(""), "http://update.example/wlqp/102");
    EXPECT_EQ(drive->look().scene, "LogonScene");
}

TEST_F(LogonRoad, TheConfigurationMakesTheUpdateAddressTableThatAcceptingTheOfferReads) {
    // The scenario's statements only fill the table: the devserver's own first statement makes it.
    start("update_address.json");
    account_logon("wanglan", "123456");
    EXPECT_EQ(drive->dialog_text().value_or(""), "已有最新的版本(1.2)，是否马上升级？");
    // Read from the client's database before the offer is accepted, so the row must come from the
    // configuration and not from the tap. Comparing the whole list also rules out a second
    // address.
    EXPECT_EQ(testing_support::rows_of(drive->client_dir() / "database.db", "select address from updateurl;"),
              std::vector<std::string>{"http://update.example/wlqp/v102"});
    ASSERT_TRUE(drive->answer_dialog("HostDialogOk"));
    EXPECT_EQ(drive->dialog_text().value_or(""), "http://update.example/wlqp/v102");
}

TEST_F(LogonRoad, AVersionBelowTheMinimumOnlyOffersTheUpdate) {
    start("update_forced.json");
    account_logon("wanglan", "123456");
    EXPECT_EQ(drive->dialog_text().value_or(""), "当前版本(1.1)不可用，请升级至版本(1.2)");
    // Without a cancel button the update can't be declined, unlike the offer for a version that is
    // merely newer.
    EXPECT_FALSE(drive->look().find("HostDialogCancel"));
    ASSERT_TRUE(drive->answer_dialog("HostDialogOk"));
    EXPECT_EQ(drive->dialog_text().value_or(""), "http://store.example/app?pkgname=com.qintar.WLQP");
}

TEST_F(LogonRoad, ALogonServerThatClosesAtOnceIsAConnectionLost) {
    start();
    // Set after start(), so the configuration is already loaded and just the logon itself meets
    // the fault.
    ASSERT_EQ(drive->control("fault logon close"), "{}");
    account_logon("wanglan", "123456");
    // Compared up to the parenthesis, as the error number behind it is left open.
    EXPECT_EQ(drive->dialog_text().value_or("").rfind("与服务器连接断开...(", 0), 0u);
    ASSERT_TRUE(drive->answer_dialog());
    EXPECT_EQ(drive->look().scene, "LogonScene");
    EXPECT_EQ(drive->stored_account(), "");
    // Served again, the same player gets in.
    ASSERT_EQ(drive->control("fault logon none"), "{}");
    ASSERT_TRUE(drive->tap("", "", "OnClickPasswd"));
    // Nothing is typed this time: the logon has to work with what the panel's fields still hold
    // from the first try.
    ASSERT_TRUE(drive->tap("ButtonLogin"));
    in_lobby();
}

TEST_F(LogonRoad, ALogonServerThatSendsGarbageEndsInTheTimeOutAndALaterLogonWorks) {
    // Garbage neither answers the logon nor ends it, so the overlay's time-out has to. Its 10
    // seconds run on the client's clock and take 2.5 seconds at speed 4.
    start("accounts.json", {"--speed", "4"});
    ASSERT_EQ(drive->control("fault logon garbage"), "{}");
    account_logon("wanglan", "123456");
    EXPECT_EQ(drive->dialog_text(20s).value_or(""), "网络超时，请重试");
    ASSERT_TRUE(drive->answer_dialog());
    ASSERT_EQ(drive->control("fault logon none"), "{}");
    ASSERT_TRUE(drive->tap("", "", "OnClickPasswd"));
    ASSERT_TRUE(drive->tap("ButtonLogin"));
    in_lobby();
}

TEST_F(LogonRoad, ARefusedConnectionOffersAFreshLogonScene) {
    start();
    ASSERT_EQ(drive->control("fault logon refuse"), "{}");
    account_logon("wanglan", "123456");
    EXPECT_EQ(drive->dialog_text().value_or("").rfind("请检查网络或稍候重试(", 0), 0u);
    ASSERT_TRUE(drive->answer_dialog());
    ASSERT_EQ(drive->control("fault logon none"), "{}");
    // The new scene fetches the configuration again and shows the chooser.
    ASSERT_TRUE(drive->tap("", "", "OnClickPasswd"));
}

TEST_F(LogonRoad, AConfigurationServiceThatIsGoneIsReportedAndTheLogonGoesOnWithWhatWasStored) {
    start();
    ASSERT_TRUE(drive->wait_in_place("ButtonVisitor")); // the stored business version is now 101
    drive->stop_client();
    // Set between stop and start, so the first run could store its configuration and just the
    // second one is refused.
    ASSERT_EQ(drive->control("fault config refuse"), "{}");
    ASSERT_TRUE(drive->start_client());
    EXPECT_EQ(drive->dialog_text().value_or("").rfind("获取配置数据失败(0) ", 0), 0u);
    ASSERT_TRUE(drive->answer_dialog());
    // The stored business version 101 is not below the app's own 101, so the player gets the
    // chooser and no guest is made.
    EXPECT_TRUE(drive->wait_in_place("ButtonVisitor")) << "the chooser comes up all the same";
}

TEST_F(LogonRoad, AFirstStartWithoutConfigurationTakesTheBusinessVersionAsZeroAndMakesAGuest) {
    drive = std::make_unique<logon_drive>("accounts.json");
    ASSERT_TRUE(drive->server_ready());
    // The fault has to be in place before the client's very first start, which is why start() is
    // not used. With nothing stored the version counts as 0, which is below 101 and leads straight
    // to a guest.
    ASSERT_EQ(drive->control("fault config refuse"), "{}");
    ASSERT_TRUE(drive->start_client());
    EXPECT_EQ(drive->dialog_text().value_or("").rfind("获取配置数据失败(0) ", 0), 0u);
    ASSERT_TRUE(drive->answer_dialog());
    in_lobby();
    EXPECT_EQ(drive->stored_account().rfind("guest", 0), 0u) << drive->stored_account();
}

TEST_F(LogonRoad, TheBackKeyAsksAndConfirmingEndsTheApp) {
    start();
    ASSERT_TRUE(drive->wait_for([](const screen& s) { return s.find("ButtonVisitor") != nullptr; }));
    ASSERT_EQ(drive->command("back"), "{}");
    EXPECT_EQ(drive->dialog_text().value_or(""), "是否确定退出游戏？");
    ASSERT_TRUE(drive->answer_dialog("HostDialogCancel"));
    EXPECT_EQ(drive->look().scene, "LogonScene");
    ASSERT_EQ(drive->command("back"), "{}");
    ASSERT_TRUE(drive->dialog_text());
    // The same dialog is still there afterwards, which the search for its button below confirms.
    drive->command("tap 0 0"); // nothing: only the dialog's buttons answer
    auto s = drive->look();
    const auto* ok = s.find("HostDialogOk");
    ASSERT_TRUE(ok);
    // The app ends on this tap, so from here on the client can't be looked at and just its exit
    // code is left to check.
    drive->command("tap " + std::to_string(ok->x + ok->w / 2) + " " + std::to_string(ok->y + ok->h / 2));
    EXPECT_EQ(drive->wait_client_exit(10s), 0);
}

/// A loading picture of 1920 x 1080 in the client's data folder, as the lobby downloads it.
void put_loading_picture(const std::filesystem::path& client_dir) {
    // The folder does not exist before the client's first run. copy_file throws if the picture is
    // already there, so this is called once per data folder.
    std::filesystem::create_directories(client_dir / "download");
    std::filesystem::copy_file(WLQP_LOADING_PICTURE, client_dir / "download" / "startup.jpg");
}

TEST_F(LogonRoad, ADownloadedLoadingPictureShowsItsClockWhichSkipsToTheLobby) {
    drive = std::make_unique<logon_drive>("accounts.json");
    ASSERT_TRUE(drive->server_ready());
    // Has to come before start_client(), so that the client finds the picture on its first run.
    put_loading_picture(drive->client_dir());
    ASSERT_TRUE(drive->start_client());
    ASSERT_TRUE(drive->wait_for_scene("LogonScene"));
    account_logon("wanglan", "123456");
    auto s = drive->wait_for([](const screen& s) { return s.find("ImageClock") != nullptr; });
    ASSERT_TRUE(s) << "no clock";
    // The loading is complete while the clock still shows: the scene changes when the clock is
    // tapped or runs out, not at 100%.
    EXPECT_TRUE(s->find("TextLoad", "100%"));
    EXPECT_EQ(s->scene, "LogonScene");
    ASSERT_TRUE(drive->tap("ImageClock"));
    in_lobby();
}

TEST_F(LogonRoad, TheLoadingPictureClockRunsOutByItself) {
    drive = std::make_unique<logon_drive>("accounts.json");
    ASSERT_TRUE(drive->server_ready());
    put_loading_picture(drive->client_dir());
    ASSERT_TRUE(drive->start_client());
    ASSERT_TRUE(drive->wait_for_scene("LogonScene"));
    account_logon("wanglan", "123456");
    ASSERT_TRUE(drive->wait_for([](const screen& s) { return s.find("ImageClock") != nullptr; }));
    in_lobby();
}

TEST_F(LogonRoad, TheDevserversLoadingPictureIsKeptOnceAndShownWithItsClockAtTheNextStart) {
    start("loading_picture.json");
    account_logon("wanglan", "123456");
    in_lobby();
    // The lobby downloads the configuration's version 5; its version is stored only for a picture it decodes.
    const std::filesystem::path db = drive->client_dir() / "database.db";
    // Queries the database anew on each call, since the client writes the version while the test
    // is waiting.
    const auto stored_version = [&] {
        return testing_support::rows_of(db, "select value from version where key = 'loading_version';");
    };
    EXPECT_TRUE(testing_support::wait_until([&] { return stored_version() == std::vector<std::string>{"5"}; }, 15s))
        << (stored_version().empty() ? "no version" : stored_version().front());
    // Checked after the version, which is stored only once the picture has arrived and been
    // decoded.
    EXPECT_TRUE(std::filesystem::exists(drive->client_dir() / "download" / "startup.jpg"));

    drive->stop_client();
    ASSERT_TRUE(drive->start_client());
    // No logon is tapped: the stored account logs on by itself and the downloaded picture appears
    // on the way.
    auto s = drive->wait_for([](const screen& s) { return s.find("ImageClock") != nullptr; });
    ASSERT_TRUE(s) << "no clock: the picture was not shown";
    ASSERT_TRUE(drive->tap("ImageClock"));
    in_lobby();
    EXPECT_EQ(stored_version(), std::vector<std::string>{"5"});
}

} // namespace

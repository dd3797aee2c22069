// Phone binding against the devserver: the code request and its countdown, the binding, and the forced
// binding that switches to the account owning the number.
#include "account/bind_mobile_layer.h"
#include "account_fixture.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "ui/loading_layer.h"
#include "ui/scene_router.h"
#include "ui/toast_layer.h"

namespace account_test {
namespace {

// Puts the panel before a registered player who has no phone bound. The helpers type and tap as a
// user would, and the results are read from the recorded boxes, the devserver's database and the
// client's own files.
class BindMobile : public AccountPanelTest {
protected:
    void SetUp() override {
        AccountPanelTest::SetUp();
        // An ASSERT that failed in the base SetUp returned only from there; without this check the
        // panel would be built on a half-made scene.
        if (HasFatalFailure()) return;
        log_on_as(kPlayer, kUserRightRegistered);
        panel = add_panel(BindMobileLayer::CreateSelf());
        ASSERT_NE(panel, nullptr);
        mobile = panel->find("TextFieldMobile");
        code = panel->find("TextFieldCode");
        get_code = panel->find("ButtonGetCode");
        tick = panel->find_as<engine::Text>("TextTick");
        ok = panel->find("ButtonOK");
    }
    /// Asks for a code for `phone` and waits for the reply.
    void request_code(const std::string& phone) {
        type_into(mobile, phone);
        tap(get_code);
        ASSERT_TRUE(replies_handled()) << "no reply to the code request";
    }
    void bind(const std::string& sms) {
        // Does not wait for the reply; callers wrap it in box_after, which does.
        type_into(code, sms);
        tap(ok);
    }
    std::string server_phone(int id) {
        // Gives the phone, a colon and whether the right bit 536870912 (2^29) is set:
        // "13900000009:1" when bound, ":0" when not. In SQLite `&` binds tighter than `!=`, unlike
        // in C, so the mask needs no parentheses of its own.
        auto rows = rows_of(
            server_dir() / "devserver.db",
            "select phone || ':' || (user_right & 536870912 != 0) from accounts where user_id = " + std::to_string(id));
        return rows.empty() ? "" : rows[0];
    }

    BindMobileLayer* panel = nullptr;
    engine::Node *mobile = nullptr, *code = nullptr, *get_code = nullptr, *ok = nullptr;
    engine::Text* tick = nullptr;
};

TEST_F(BindMobile, ANumberThatIsNotElevenDigitsIsRefusedBeforeAnythingIsSent) {
    // Nothing, ten digits, and two texts of eleven characters that are not all digits, so a check
    // of the length alone would not pass.
    for (const char* typed : {"", "1390000000", "139 0000009", "1390000000x"}) {
        SCOPED_TRACE(typed);
        // The field keeps its text between rounds and has to be emptied first.
        dynamic_cast<engine::TextField*>(mobile)->set_string("");
        if (*typed) type_into(mobile, typed);
        size_t before = boxes.size();
        tap(get_code);
        // The check is local, so the box is there after the tap's single step and nothing has to
        // be waited for.
        ASSERT_EQ(boxes.size(), before + 1);
        EXPECT_EQ(boxes.back().text, "手机号输入有误");
        EXPECT_EQ(boxes.back().title, "提示");
        EXPECT_TRUE(get_code->visible());
        EXPECT_FALSE(lobby_loading->visible());
        // The confirm button checks the number too, before it looks at the code.
        tap(ok);
        EXPECT_EQ(boxes.back().text, "手机号输入有误");
    }
    EXPECT_EQ(sms_code("1390000000"), "");
}

TEST_F(BindMobile, TheCodeCountsDownFromSixtyAndTheButtonIsBackFiftyNineSecondsAfterThePress) {
    type_into(mobile, kFreePhone);
    panel->OnClickGetCode(nullptr); // a tap's step may already hand over the reply
    // Taken right after the press, so the steps spent waiting for the reply below count towards
    // the countdown.
    const long pressed = steps();
    EXPECT_FALSE(get_code->visible());
    EXPECT_TRUE(tick->visible());
    EXPECT_EQ(tick->text(), "60S");
    EXPECT_TRUE(lobby_loading->visible());
    ASSERT_TRUE(pump_until([&] { return !lobby_loading->visible(); }));
    EXPECT_TRUE(lobby_toast->visible());
    EXPECT_EQ(lobby_toast->find_as<engine::Text>("TextToast")->text(), "验证码已经发送至手机");
    EXPECT_EQ(sms_code(kFreePhone).size(), 6u);

    // Runs up to a moment counted from the press. If the reply took 50 steps, run_to(1.5) runs the
    // remaining 100; a moment already past runs nothing.
    auto run_to = [&](float seconds_after_press) { run_for(seconds_after_press - (steps() - pressed) / 100.0f); };
    run_to(1.5f);
    shot("bind_mobile_counting");
    // The samples lie half a second off the ticks, so a step more or less does not matter. After
    // 30 ticks the text is 60 - 30 = 30, after 58 it is 2, and the 59th brings the button back.
    run_to(30.5f);
    EXPECT_EQ(tick->text(), "30S");
    run_to(58.5f);
    EXPECT_EQ(tick->text(), "2S");
    EXPECT_FALSE(get_code->visible());
    run_to(59.5f);
    EXPECT_TRUE(get_code->visible());
    EXPECT_FALSE(tick->visible());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(BindMobile, OutsideTheLobbyThePanelWaitsAndToastsOnItsOwn) {
    // The panel was built while the kit was set, so this also shows that it looks for the kit when
    // it needs it, not when it is created.
    ui::set_lobby_kit(nullptr, nullptr);
    type_into(mobile, kFreePhone);
    panel->OnClickGetCode(nullptr);
    auto* own = dynamic_cast<LoadingLayer*>(panel->child_by_name("AccountOwnLoading"));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->visible());
    EXPECT_FALSE(lobby_loading->visible());
    ASSERT_TRUE(replies_handled());
    EXPECT_FALSE(own->visible());
    auto* toast = dynamic_cast<ToastLayer*>(panel->child_by_name("AccountOwnToast"));
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->visible());
    EXPECT_FALSE(lobby_toast->visible());
}

TEST_F(BindMobile, ARefusedCodeRequestBringsTheButtonBackAtTheNextTick) {
    request_code("23456789012"); // eleven digits, but no mobile number
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "手机号码格式不正确(1)");
    // The refusal does not restore the button itself; the next one-second tick does, hence the run
    // of a whole second.
    EXPECT_FALSE(get_code->visible());
    run_for(1.0f);
    EXPECT_TRUE(get_code->visible());
    EXPECT_FALSE(tick->visible());
}

TEST_F(BindMobile, AGoneServerIsReportedAndTheCountdownEnds) {
    fault("http", "refuse");
    request_code(kFreePhone);
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 is a starts-with test; what follows the prefix is left open.
    EXPECT_EQ(boxes[0].text.rfind("获取验证码回馈失败...(0) ", 0), 0u) << boxes[0].text;
    run_for(1.0f);
    EXPECT_TRUE(get_code->visible());
}

TEST_F(BindMobile, ABoundNumberEndsOnTheLogonSceneOnceTheMessageIsAnswered) {
    request_code(kFreePhone);
    // Typing nothing just moves the keyboard to the field, so the confirm button finds an empty
    // code.
    type_into(code, "");
    tap(ok);
    EXPECT_EQ(boxes.back().text, "请输入手机短信收到的验证码");
    std::string sent = sms_code(kFreePhone);
    EXPECT_EQ(box_after([&] { bind(sent); }).text, "手机绑定成功，点击确定重新登录");
    EXPECT_EQ(server_phone(kPlayer.id), std::string(kFreePhone) + ":1");
    // The binding is already stored on the server, but the scene changes only when the box is
    // answered.
    EXPECT_EQ(logon_scenes, 0);
    answer_box(true);
    EXPECT_EQ(logon_scenes, 1);
    EXPECT_EQ(engine::Director::instance().running_scene()->name(), "LogonScene");
}

TEST_F(BindMobile, AWrongCodeIsRefusedAndNothingChanges) {
    request_code(kFreePhone);
    std::string sent = sms_code(kFreePhone);
    EXPECT_EQ(box_after([&] { bind(sent == "000000" ? "000001" : "000000"); }).text, "验证码错误或已失效(4) ");
    // No phone and no right bit: the refused code left the account as it was.
    EXPECT_EQ(server_phone(kPlayer.id), ":0");
    run_for(1.0f);
    EXPECT_TRUE(get_code->visible());
    EXPECT_EQ(logon_scenes, 0);
}

TEST_F(BindMobile, ANumberOfAnotherAccountOffersTheSwitchAndTheForcedBindingSwapsTheDatabase) {
    // The other account has played on this device before: its file waits beside the current one.
    exec_sql(client_dir() / "10002.db",
             "create table config(key text, value text); insert into config values('marker', 'lanlan''s');");
    // Goes into the database in use now, so that each file can be told by its marker after the
    // swap.
    g_the_global_data.set_config_value("marker", "wanglan's");

    request_code(kBound.phone);
    std::string sent = sms_code(kBound.phone);
    shown_box offer = box_after([&] { bind(sent); });
    EXPECT_EQ(offer.type, 1);
    EXPECT_NE(offer.text.find("lanlan"), std::string::npos) << offer.text;
    answer_box(false); // cancel: the panel stays, the button comes back
    run_for(1.0f);
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(get_code->visible());
    EXPECT_EQ(logon_scenes, 0);

    // Cancelling did not use up the code: the same text still in the field brings the same offer
    // again.
    EXPECT_EQ(box_after([&] { tap(ok); }).type, 1);
    EXPECT_EQ(box_after([&] { answer_box(true); }).text, "手机绑定成功，请重新登录");
    // Unlike a plain binding, the forced one starts the logon scene without waiting for its
    // message to be answered.
    EXPECT_EQ(logon_scenes, 1);
    // The player's file has been put aside under his id, and the owner's has left its id name to
    // become the current one; the markers below confirm both directions.
    EXPECT_TRUE(std::filesystem::exists(client_dir() / "10001.db"));
    EXPECT_FALSE(std::filesystem::exists(client_dir() / "10002.db"));
    EXPECT_EQ(g_the_global_data.get_config_value("marker", ""), "lanlan's");
    // The owner's account name and password digest are stored on the client, ready for the next
    // logon.
    EXPECT_EQ(rows_of(client_dir() / "database.db", "select username, password from accouts"),
              std::vector<std::string>{std::string("lanlan|") + class_tools::md5(kBound.password)});
    EXPECT_EQ(rows_of(client_dir() / "10001.db", "select value from config where key = 'marker'"),
              std::vector<std::string>{"wanglan's"});
}

} // namespace
} // namespace account_test

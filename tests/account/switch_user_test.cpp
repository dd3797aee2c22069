// Account switching and password recovery against the devserver: the test logon, the swap of the per-user
// database, and the phone way to a new password reached through the recovery chooser.
#include "account/find_pwd_layer.h"
#include "account/switch_user_layer.h"
#include "account_fixture.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "ui/loading_layer.h"

namespace account_test {
namespace {

// Logs on one player, remembers the account and leaves a marker in the open database, then
// confirms other accounts through the panel. A successful test logon shows in the logon scene, the
// remembered account and the marker, which tells whose database is open. After a failure all three
// must be as they were. FindPwd below builds on the same start.
class SwitchUser : public AccountPanelTest {
protected:
    void SetUp() override {
        AccountPanelTest::SetUp();
        // The logon, the remembered account and the marker all rely on the base fixture, whose
        // fatal failures return only from its own SetUp().
        if (HasFatalFailure()) return;
        log_on_as(kPlayer, kUserRightRegistered);
        g_the_global_data.set_local_accout(kPlayer.account, kPlayer.password);
        // The value names its owner, so reading "marker" later tells which user's database is in
        // use. The apostrophe also has to survive being stored.
        g_the_global_data.set_config_value("marker", "wanglan's");
    }
    void open() {
        panel = add_panel(SwitchUserLayer::CreateSelf());
        ASSERT_NE(panel, nullptr);
        account = panel->find_as<engine::TextField>("TextFieldAccount");
        password = panel->find_as<engine::TextField>("TextFieldPwd");
    }
    /// Types the account (replacing what the field holds) and the password, confirms and waits for the reply.
    void test_logon(const std::string& name, const std::string& typed_password) {
        account->set_string("");
        type_into(account, name);
        // An empty argument types nothing, which leaves the password field as it is. A caller
        // making several attempts has to clear it.
        if (!typed_password.empty()) type_into(password, typed_password);
        tap(panel->find("ButtonOK"));
        ASSERT_TRUE(replies_handled()) << "no reply to the test logon";
        EXPECT_FALSE(panel->loading()->visible());
    }
    std::vector<std::string> remembered() {
        return rows_of(client_dir() / "database.db", "select username, password from accouts");
    }
    // Yields a list of exactly one "name|password" row, so a comparison also fails if an old
    // account is left beside the new one. The password is taken as given: callers pass a digest.
    std::vector<std::string> remembered_as(const std::string& name, const std::string& password) {
        return {name + "|" + password};
    }

    SwitchUserLayer* panel = nullptr;
    engine::TextField *account = nullptr, *password = nullptr;
};

TEST_F(SwitchUser, TheRememberedAccountIsShownButNeverItsPassword) {
    open();
    // Only the name is filled in. The digest kept with it must not turn up in the password field.
    EXPECT_EQ(account->string_value(), kPlayer.account);
    EXPECT_EQ(password->string_value(), "");
    EXPECT_TRUE(panel->find("ButtonFindPwd")->visible());
    EXPECT_FALSE(panel->find("FindTypeNode")->visible());
    type_into(password, "abcdef");
    shot("switch_user");
}

TEST_F(SwitchUser, AnotherAccountSwapsTheDatabaseAndIsRememberedForTheNextLogon) {
    // Prepares the other user's file before the switch, with a marker of its own, so there is
    // something to swap in. The doubled quote is SQL's escape: the stored value is xiaoyu's.
    exec_sql(client_dir() / "10003.db",
             "create table config(key text, value text); insert into config values('marker', 'xiaoyu''s');");
    open();
    test_logon(kOther.account, kOther.password);
    // The message is evaluated only if the check fails, which means only when there is a first box
    // to read.
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
    EXPECT_EQ(logon_scenes, 1);
    // Read through the global data, so it comes from the database now open: the other user's.
    EXPECT_EQ(g_the_global_data.get_config_value("marker", ""), "xiaoyu's");
    EXPECT_EQ(remembered(), remembered_as(kOther.account, class_tools::md5(kOther.password)));
    // The first user's data has moved to a file named by the id, with its marker intact.
    EXPECT_EQ(rows_of(client_dir() / "10001.db", "select value from config where key = 'marker'"),
              std::vector<std::string>{"wanglan's"});
}

TEST_F(SwitchUser, AnEmptyPasswordStandsForTheLoggedOnUsersDigest) {
    open();
    test_logon(kPlayer.account, "");
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
    EXPECT_EQ(logon_scenes, 1);
    // Leaving the password empty must not store an empty one or its digest: the row holds the same
    // digest as before.
    EXPECT_EQ(remembered(), remembered_as(kPlayer.account, class_tools::md5(kPlayer.password)));
    EXPECT_FALSE(std::filesystem::exists(client_dir() / "10001.db")); // the same user keeps its file
}

TEST_F(SwitchUser, APasswordOfThirtyTwoCharactersIsSentAndRememberedUnchanged) {
    open();
    // An MD5 digest in hex is 32 characters long, so it can be typed in place of the password.
    // Hashing it again would break both the logon and the remembered row, which must hold it
    // exactly as typed.
    std::string digest = class_tools::md5(kBound.password);
    test_logon(kBound.account, digest);
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
    EXPECT_EQ(remembered(), remembered_as(kBound.account, digest));
}

TEST_F(SwitchUser, AFailedTestLeavesTheDatabaseAndTheRememberedAccountAlone) {
    struct failing {
        const char* account;
        const char* password;
        const char* message;
    };
    // The empty account is refused by the server's reply, not by a local check, so test_logon()
    // can wait for a reply in each case. The last name holds a space, & and =, which would split
    // the request if sent raw.
    const failing cases[] = {
        {kOther.account, "wrong1", "密码错误(9) "},
        {"", "abcdef", "帐号不存在(3) "},
        {"望岚 老王&x=1", "abcdef", "帐号不存在(3) "}, // encoded as it travels: the signature holds
    };
    open();
    for (const failing& c : cases) {
        SCOPED_TRACE(c.account);
        boxes.clear();
        // test_logon() replaces the account but adds to the password field, so the text of the
        // previous case has to be removed here.
        password->set_string("");
        test_logon(c.account, c.password);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].title, "提示");
        EXPECT_TRUE(panel->visible());
    }
    EXPECT_EQ(logon_scenes, 0);
    // No file for the first user means that the swap was not even begun: it has to wait for a
    // successful logon.
    EXPECT_FALSE(std::filesystem::exists(client_dir() / "10001.db"));
    EXPECT_EQ(g_the_global_data.get_config_value("marker", ""), "wanglan's");
    EXPECT_EQ(remembered(), remembered_as(kPlayer.account, class_tools::md5(kPlayer.password)));
}

TEST_F(SwitchUser, AGoneServerIsReportedAndNothingChanges) {
    // Refuses HTTP before the panel opens, so the test logon ends in an error of the connection
    // and not in a server's answer.
    fault("http", "refuse");
    open();
    test_logon(kOther.account, kOther.password);
    ASSERT_EQ(boxes.size(), 1u);
    // Only the beginning is fixed; what follows the "(0) " is printed on failure.
    EXPECT_EQ(boxes[0].text.rfind("获取登录回馈失败...(0) ", 0), 0u) << boxes[0].text;
    EXPECT_EQ(logon_scenes, 0);
    EXPECT_FALSE(std::filesystem::exists(client_dir() / "10001.db"));
    EXPECT_EQ(remembered(), remembered_as(kPlayer.account, class_tools::md5(kPlayer.password)));
}

TEST_F(SwitchUser, ReviewModeHidesTheWayToPasswordRecovery) {
    // Set before open(), as the button's visibility is checked as soon as the panel is up.
    g_the_global_data.business_version_text = "100";
    open();
    EXPECT_FALSE(panel->find("ButtonFindPwd")->visible());
}

TEST_F(SwitchUser, TheChooserLeadsToThePhoneWayOrTheCustomerServiceChat) {
    open();
    tap(panel->find("ButtonFindPwd"));
    // The chooser is a node within the panel. It is hidden and shown again, not rebuilt, so this
    // pointer serves for both visits.
    engine::Node* chooser = panel->find("FindTypeNode");
    EXPECT_TRUE(chooser->visible());
    shot("find_pwd_type");
    tap(chooser->find("ButtonQQ"));
    EXPECT_EQ(opened, std::vector<std::string>{"mqqwpa://im/chat?uin=800800"});
    // Opening the chat leaves the chooser up, so it is closed by its own button before the second
    // way is tried.
    tap(chooser->find("ButtonCloseType"));
    EXPECT_FALSE(chooser->visible());
    tap(panel->find("ButtonFindPwd"));
    tap(chooser->find("ButtonMobile"));
    EXPECT_TRUE(panel->find_pwd_layer()->visible());
}

// Starts where the chooser's test ends, with the phone way open on top of the switch panel. The
// logged-on player stays the same while the password being recovered belongs to another account,
// kBound, so the tests can check the server's digest of the one and the remembered row of the
// other separately.
class FindPwd : public SwitchUser {
protected:
    void SetUp() override {
        SwitchUser::SetUp();
        if (HasFatalFailure()) return;
        open();
        tap(panel->find("ButtonFindPwd"));
        tap(panel->find("FindTypeNode")->find("ButtonMobile"));
        find = panel->find_pwd_layer();
        // The pointer is tested first, so a missing layer fails the check instead of being
        // dereferenced.
        ASSERT_TRUE(find && find->visible());
    }
    engine::TextField* field(const char* name) { return find->find_as<engine::TextField>(name); }
    // Clears all four fields before typing, so an empty argument really leaves its field empty.
    // Calling it after request_code() therefore has to give the phone number again.
    void fill(const std::string& phone, const std::string& code, const std::string& pwd1, const std::string& pwd2) {
        for (const char* name : {"TextFieldMobile", "TextFieldCode", "TextFieldPwd1", "TextFieldPwd2"})
            field(name)->set_string("");
        if (!phone.empty()) type_into(field("TextFieldMobile"), phone);
        if (!code.empty()) type_into(field("TextFieldCode"), code);
        if (!pwd1.empty()) type_into(field("TextFieldPwd1"), pwd1);
        if (!pwd2.empty()) type_into(field("TextFieldPwd2"), pwd2);
    }
    // Only the phone is filled in: asking for a code must not depend on the other fields. It
    // returns once the reply is handled, so the caller can look at the newest box directly.
    void request_code(const std::string& phone) {
        fill(phone, "", "", "");
        tap(find->find("ButtonGetCode"));
        ASSERT_TRUE(replies_handled());
    }
    // The password as the server keeps it, which is the proof that a recovery did or did not take
    // effect.
    std::string server_digest(int id) {
        auto rows = rows_of(server_dir() / "devserver.db",
                            "select password_md5 from accounts where user_id = " + std::to_string(id));
        return rows.empty() ? "" : rows[0];
    }
    FindPwdLayer* find = nullptr;
};

TEST_F(FindPwd, TheLocalChecksComeInTheirOrderAndSendNothing) {
    struct input {
        const char *phone, *code, *pwd1, *pwd2, *message;
    };
    // The first number has 10 digits and is refused before anything else. "abcde" with "xyz" is
    // both too short and unequal and gets the length message, so the comparison comes last;
    // "abcdef" with "abcdeg" differs only in its final letter.
    const input cases[] = {
        {"1380000000", "123456", "abcdef", "abcdef", "手机号输入有误"},
        {kBound.phone, "", "abcdef", "abcdef", "请输入手机短信收到的验证码"},
        {kBound.phone, "123456", "abcde", "abcde", "请输入至少6位密码"},
        {kBound.phone, "123456", "abcde", "xyz", "请输入至少6位密码"},
        {kBound.phone, "123456", "abcdef", "abcdeg", "两次密码输入不一致"},
    };
    for (const input& c : cases) {
        SCOPED_TRACE(c.message);
        fill(c.phone, c.code, c.pwd1, c.pwd2);
        boxes.clear();
        tap(find->find("ButtonOK"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_FALSE(find->loading()->visible());
    }
    // The account whose phone was typed in keeps its old password through all five cases.
    EXPECT_EQ(server_digest(kBound.id), class_tools::md5(kBound.password));
}

TEST_F(FindPwd, ANewPasswordTravelsAsItsDigestAndEndsOnTheLogonScene) {
    request_code(kBound.phone);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "验证码发送成功");
    EXPECT_FALSE(find->find("ButtonGetCode")->visible()); // the countdown goes on
    // Uses the code the server issued for this phone, so the change passes the server's check and
    // not just the local ones.
    fill(kBound.phone, sms_code(kBound.phone), "newpass8", "newpass8");
    shot("find_pwd");
    EXPECT_EQ(box_after([&] { tap(find->find("ButtonOK")); }).text, "修改密码成功，请重新用新密码登录");
    EXPECT_EQ(server_digest(kBound.id), class_tools::md5("newpass8"));
    answer_box(true);
    EXPECT_EQ(logon_scenes, 1);
    // The remembered account is not touched: the next logon tries it as it was.
    EXPECT_EQ(remembered(), remembered_as(kPlayer.account, class_tools::md5(kPlayer.password)));
}

TEST_F(FindPwd, RefusalsShowTheServersMessageAndBringTheButtonBack) {
    request_code(kFreePhone); // bound to nobody
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "该手机号没有绑定任何帐号(2) ");
    // A refused request gives the button back within a second, whereas after a sent code it stays
    // hidden.
    run_for(1.0f);
    EXPECT_TRUE(find->find("ButtonGetCode")->visible());

    // A second request in the same panel, which is possible only because the button has come back.
    request_code(kBound.phone);
    std::string sent = sms_code(kBound.phone);
    // Picks a code sure to be wrong: "111111" normally, or "222222" if "111111" happens to be the
    // one sent.
    fill(kBound.phone, sent == "111111" ? "222222" : "111111", "newpass8", "newpass8");
    EXPECT_EQ(box_after([&] { tap(find->find("ButtonOK")); }).text, "验证码错误或已失效(4) ");
    run_for(1.0f);
    // A wrong code ends the countdown too, so the user can ask for a new one.
    EXPECT_TRUE(find->find("ButtonGetCode")->visible());
    EXPECT_EQ(server_digest(kBound.id), class_tools::md5(kBound.password));
    EXPECT_EQ(logon_scenes, 0);
}

} // namespace
} // namespace account_test

// Guest registration against the devserver: the local checks in their order, the gender pair, and the
// registered account remembered for the next logon.
#include "account/simple_reg_layer.h"
#include "account_fixture.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text_field.h"
#include "ui/loading_layer.h"

namespace account_test {
namespace {

// Puts a freshly made guest in front of the registration panel and follows it to three places: the
// message box, the guest's row on the server and the account remembered by the client. A test
// fills the fields, confirms and then compares all that should have changed, or should not have.
// The guest is made and logged on before the panel is created.
class SimpleReg : public AccountPanelTest {
protected:
    void SetUp() override {
        AccountPanelTest::SetUp();
        // Making the guest needs the base fixture in working order, and a fatal failure there does
        // not stop this function by itself.
        if (HasFatalFailure()) return;
        guest_id = make_guest("guest100001");
        ASSERT_GT(guest_id, 0);
        log_on_as({guest_id, "guest100001", "guest-secret", ""}, 0);
        // Remembering the guest gives the refusal tests something to find unchanged, and the
        // successful one something to replace.
        g_the_global_data.set_local_accout("guest100001", "guest-secret");
        panel = add_panel(SimpleRegLayer::CreateSelf());
        ASSERT_NE(panel, nullptr);
        man = panel->find_as<engine::CheckBox>("CheckBoxMan");
        woman = panel->find_as<engine::CheckBox>("CheckBoxWoman");
    }
    // All three fields are cleared first, so an empty argument means an empty field and not the
    // text of the previous case.
    void fill(const std::string& account, const std::string& password, const std::string& nickname) {
        for (const char* name : {"TextFieldAccount", "TextFieldPwd", "TextFieldNick"})
            panel->find_as<engine::TextField>(name)->set_string("");
        if (!account.empty()) type_into(panel->find("TextFieldAccount"), account);
        if (!password.empty()) type_into(panel->find("TextFieldPwd"), password);
        if (!nickname.empty()) type_into(panel->find("TextFieldNick"), nickname);
    }
    void confirm_and_wait() {
        // Calls the handler directly, without a tap. The overlay must be up when it returns,
        // before any reply has been handled.
        panel->OnClickOK(nullptr);
        ASSERT_TRUE(lobby_loading->visible());
        ASSERT_TRUE(replies_handled()) << "no reply to the registration";
        EXPECT_FALSE(lobby_loading->visible());
    }
    // The columns come back joined by "|", as in "wanglan88|望岚小王|1|1|5000|" followed by the
    // digest. In SQLite & binds tighter than !=, unlike in C++, so the fourth column is the tested
    // bit as 1 or 0; it is 0 for the guest and 1 once registered.
    std::string server_row() {
        auto rows = rows_of(server_dir() / "devserver.db",
                            "select account, nickname, gender, (user_right & 268435456 != 0), gold, password_md5 "
                            "from accounts where user_id = " +
                                std::to_string(guest_id));
        return rows.empty() ? "" : rows[0];
    }
    std::vector<std::string> remembered() {
        return rows_of(client_dir() / "database.db", "select username, password from accouts");
    }

    int guest_id = 0;
    SimpleRegLayer* panel = nullptr;
    engine::CheckBox *man = nullptr, *woman = nullptr;
};

TEST_F(SimpleReg, TheLocalChecksComeInTheirOrderAndSendNothing) {
    struct input {
        const char *account, *password, *nickname, *message;
    };
    // Inputs that break several rules fix the order. "abc" with "123" and no nickname asks for the
    // nickname, so both length checks come later; "abcde" with "12" complains of the account, so
    // its length is checked before the password's.
    const input cases[] = {
        {"", "123456", "小雨", "请输入帐号"},
        {"ab cd12", "123456", "小雨", "帐号只能包含字母和数字"},
        {"abc_def", "123456", "小雨", "帐号只能包含字母和数字"},
        {"账号abcdef", "123456", "小雨", "帐号只能包含字母和数字"},
        {"abc", "123", "", "请输入昵称"},
        {"abcdef", "123456", "小 雨", "昵称包含特殊字符，请重新填写"},
        {"abcdef", "123456", "雨!", "昵称包含特殊字符，请重新填写"},
        {"abcde", "12", "小雨", "帐号至少6位"}, // only once the nickname passed
        {"abcdef", "12345", "小雨", "密码至少6位"},
    };
    for (const input& c : cases) {
        SCOPED_TRACE(c.message);
        fill(c.account, c.password, c.nickname);
        // Without this, the boxes of earlier cases would upset the count of one.
        boxes.clear();
        tap(panel->find("ButtonOK"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_FALSE(lobby_loading->visible());
    }
    // The row still begins with the guest's name, so none of the nine inputs changed the account.
    EXPECT_EQ(server_row().rfind("guest100001|", 0), 0u);
}

TEST_F(SimpleReg, TheGuestBecomesARegisteredAccountRememberedAsTyped) {
    EXPECT_TRUE(man->selected());
    fill("wanglan88", "secret88", "望岚小王");
    shot("simple_reg");
    confirm_and_wait();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "信息修改成功，获得 3000 金币，请点击确定重新登陆");
    // The password is compared as its MD5, and the gender is 1 because the man box was left
    // selected.
    EXPECT_EQ(server_row(), "wanglan88|望岚小王|1|1|5000|" + class_tools::md5("secret88"));
    EXPECT_EQ(remembered(), std::vector<std::string>{"wanglan88|" + class_tools::md5("secret88")});
    // The message alone does not change the scene; that waits for the confirmation.
    EXPECT_EQ(logon_scenes, 0);
    answer_box(true);
    EXPECT_EQ(logon_scenes, 1);
}

TEST_F(SimpleReg, TheGenderBoxesKeepAtMostOneAndBothOffIsFemale) {
    tap(woman);
    EXPECT_TRUE(woman->selected());
    EXPECT_FALSE(man->selected());
    tap(man);
    EXPECT_FALSE(woman->selected());
    tap(man); // unselecting changes nothing else
    EXPECT_FALSE(man->selected());
    EXPECT_FALSE(woman->selected());
    fill("xiaoyu99", "secret99", "Rain2");
    confirm_and_wait();
    // With both boxes off the gender column holds 0, followed by 1 for the registered bit.
    EXPECT_EQ(server_row().rfind("xiaoyu99|Rain2|0|1|", 0), 0u) << server_row();
}

TEST_F(SimpleReg, ARefusalLeavesTheGuestAndTheRememberedAccountAlone) {
    fill(kBound.account, "secret88", "岚"); // taken by another account
    confirm_and_wait();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "该帐号已被注册(6) ");
    EXPECT_TRUE(panel->visible());
    // The account is remembered only after a success: the typed name must not appear here.
    EXPECT_EQ(remembered(), std::vector<std::string>{"guest100001|" + class_tools::md5("guest-secret")});
    EXPECT_EQ(server_row().rfind("guest100001|游客|0|0|", 0), 0u) << server_row();

    // At 32 letters it is one over the limit of 31. The local checks let it through, so the
    // message comes from the server.
    fill(std::string(32, 'a'), "secret88", "岚"); // longer than the server takes
    boxes.clear();
    confirm_and_wait();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "帐号须为6到31位字母或数字(5) ");
    EXPECT_EQ(logon_scenes, 0);
}

TEST_F(SimpleReg, AGoneServerIsReported) {
    // Set after SetUp(), which needs a working server to make the guest.
    fault("http", "refuse");
    fill("wanglan88", "secret88", "望岚小王");
    confirm_and_wait();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("获取转正回馈失败...(0) ", 0), 0u) << boxes[0].text;
    EXPECT_EQ(remembered(), std::vector<std::string>{"guest100001|" + class_tools::md5("guest-secret")});
}

} // namespace
} // namespace account_test

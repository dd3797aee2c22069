// The registration panel in a logon scene of its own, against the devserver: its checks in their order with
// their texts, a taken account refused by the logon server, and a new account that ends in the lobby.
#include "account_fixture.h"
#include "app/composition.h"
#include "core/data/global_data.h"
#include "engine/ui/text_field.h"
#include "logon/account_register_layer.h"
#include "logon/logon_layer.h"
#include "logon/logon_scene.h"
#include "logon/logon_type_layer.h"
#include "ui/loading_layer.h"
#include "ui/panel_registry.h"
#include "ui/scene_router.h"

namespace {

using account_test::AccountPanelTest;
using account_test::rows_of;

class Registration : public AccountPanelTest {
protected:
    // No newer version on offer, so that a logon goes on without a question.
    std::string scenario() const override {
        return R"({
            "versions": {"bv": "101", "av": "101"},
            "accounts": [{"id": 10001, "account": "wanglan", "password": "123456", "nickname": "望岚老王"}]
        })";
    }
    void SetUp() override {
        // The lobby and the account switch as the app registers them; the fixture's logon stand-in after them.
        app::register_scenes_and_panels();
        AccountPanelTest::SetUp();
        if (HasFatalFailure()) return;
        auto logon = LogonScene::create();
        ASSERT_TRUE(logon);
        logon_scene = logon.get();
        engine::Director::instance().replace_scene(logon);
        // The configuration has come and the chooser has risen: the road waits for the player.
        ASSERT_TRUE(pump_until([&] {
            LogonTypeLayer* chooser = logon_scene->logon_layer() ? logon_scene->logon_layer()->type_layer() : nullptr;
            return chooser && chooser->visible() && replies_handled();
        }));
        panel = logon_scene->register_layer();
        ASSERT_NE(panel, nullptr);
        panel->ShowLayer(true);
        run_for(0.3f);
    }
    void TearDown() override {
        AccountPanelTest::TearDown();
        ui::set_lobby_scene_maker(nullptr);
        ui::PanelRegistry::instance().clear();
    }
    void fill(const std::string& account, const std::string& password, const std::string& confirmation) {
        const std::pair<const char*, const std::string*> fields[] = {{"TextField_userid", &account},
                                                                     {"TextField_password", &password},
                                                                     {"TextField_password_confirm", &confirmation}};
        for (const auto& [name, text] : fields) {
            panel->find_as<engine::TextField>(name)->set_string("");
            if (!text->empty()) type_into(panel->find(name), *text);
        }
    }
    std::string server_account(const std::string& account) {
        auto rows = rows_of(server_dir() / "devserver.db",
                            "select account, password_md5 from accounts where account = '" + account + "'");
        return rows.empty() ? "" : rows[0];
    }
    std::string remembered() {
        auto rows = rows_of(client_dir() / "database.db", "select username from accouts");
        return rows.empty() ? "" : rows[0];
    }
    bool in_lobby() {
        return pump_until([] {
            engine::Scene* running = engine::Director::instance().running_scene();
            return running && running->name() == "RoomScene";
        });
    }

    LogonScene* logon_scene = nullptr;
    AccountRegisterLayer* panel = nullptr;
};

TEST_F(Registration, TheChecksComeInTheirOrderAndSendNothing) {
    const struct {
        const char *account, *password, *confirmation, *refusal;
    } cases[] = {
        {"", "secret77", "secret78", "两次输入的密码不一致, 请重新输入"}, // before the empty account
        {"", "secret77", "secret77", "请输入帐号"},
        {"abc12!", "secret77", "secret77", "帐号只能包含字母和数字"},
        {"abc 123", "secret77", "secret77", "帐号只能包含字母和数字"},
        {"abc12", "secret77", "secret77", "帐号至少6位"},
        {"abc123", "12345", "12345", "密码至少6位"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        fill(c.account, c.password, c.confirmation);
        boxes.clear();
        tap(panel->find("ButtonRegister"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.refusal);
        EXPECT_EQ(boxes[0].title, "提示");
        EXPECT_FALSE(logon_scene->loading_layer()->visible()) << "nothing is sent";
    }
    EXPECT_EQ(server_account("abc123"), "");
}

TEST_F(Registration, ATakenAccountIsTheLogonServersRefusalAndOffersTheSwitch) {
    fill("wanglan", "secret77", "secret77");
    account_test::shown_box box = box_after([&] { tap(panel->find("ButtonRegister")); });
    EXPECT_EQ(box.text, "该帐号已被注册...(4)");
    EXPECT_FALSE(logon_scene->loading_layer()->visible());
    answer_box(true);
    auto* switch_user = logon_scene->child_by_name("SwitchUserLayer");
    ASSERT_NE(switch_user, nullptr);
    EXPECT_TRUE(switch_user->visible());
    EXPECT_EQ(remembered(), "");
    EXPECT_EQ(server_account("wanglan").rfind("wanglan|", 0), 0u);
}

TEST_F(Registration, ANewAccountIsRegisteredRememberedAndEndsInTheLobby) {
    fill("newplayer7", "secret77", "secret77");
    tap(panel->find("ButtonRegister"));
    EXPECT_TRUE(logon_scene->loading_layer()->visible());
    ASSERT_TRUE(in_lobby()) << "the lobby never took over";
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    EXPECT_EQ(server_account("newplayer7").rfind("newplayer7|", 0), 0u);
    EXPECT_EQ(remembered(), "newplayer7");
}

} // namespace

#include "devserver/data/account_store.h"

#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

using devserver::AccountStore;
using devserver::ScenarioAccount;

std::vector<ScenarioAccount> two_friends() {
    ScenarioAccount a{.id = 10001, .account = "wanglan", .password = "123456", .nickname = "望岚老王"};
    a.gold = 88000;
    a.diamonds = 120;
    a.phone = "13800000001";
    a.friends = {10002};
    ScenarioAccount b{.id = 10002, .account = "lanlan", .password = "654321", .nickname = "岚岚"};
    return {a, b};
}

class AccountStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.made()); }
    std::filesystem::path file() const { return dir_.path() / "accounts.db"; }

    testing_support::TempFolder dir_{"wlqp-devserver-test-"};
};

TEST_F(AccountStoreTest, SeedsAccountsWithPasswordDigestRightsAndFriends) {
    AccountStore store;
    ASSERT_EQ(store.open(file()), std::nullopt);
    int added = -1;
    ASSERT_EQ(store.seed(two_friends(), &added), std::nullopt);
    EXPECT_EQ(added, 2);

    const std::optional<devserver::StoredAccount> stored = store.find("wanglan");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->id, 10001);
    EXPECT_EQ(stored->password_md5, "e10adc3949ba59abbe56e057f20f883e");
    EXPECT_EQ(stored->nickname, "望岚老王");
    EXPECT_EQ(stored->gold, 88000);
    EXPECT_EQ(stored->diamonds, 120);
    EXPECT_EQ(stored->user_right, 0x30000000u); // registered, phone bound
    EXPECT_EQ(store.find("lanlan")->user_right, 0x10000000u);
    EXPECT_EQ(store.friends_of(10001), std::vector<std::int32_t>{10002});
    EXPECT_EQ(store.friends_of(10002), std::vector<std::int32_t>{10001});
    EXPECT_FALSE(store.find("nobody").has_value());
}

TEST_F(AccountStoreTest, AStoredAccountSurvivesARestartWithAChangedScenario) {
    {
        AccountStore store;
        ASSERT_EQ(store.open(file()), std::nullopt);
        ASSERT_EQ(store.seed(two_friends()), std::nullopt);
    }
    std::vector<ScenarioAccount> changed = two_friends();
    changed[0].gold = 1;
    changed.push_back({.id = 10003, .account = "qiyou03", .password = "x", .nickname = "棋友"});
    changed.push_back({.id = 10004, .account = "lanlan", .password = "x", .nickname = "冒名"}); // name taken

    AccountStore store;
    ASSERT_EQ(store.open(file()), std::nullopt);
    int added = -1;
    ASSERT_EQ(store.seed(changed, &added), std::nullopt);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(store.count(), 3);
    EXPECT_EQ(store.find("wanglan")->gold, 88000);
    EXPECT_EQ(store.find("lanlan")->id, 10002);
}

TEST_F(AccountStoreTest, NamesAFileThatCannotBeOpened) {
    AccountStore store;
    const std::optional<std::string> error = store.open(dir_.path() / "missing-folder" / "accounts.db");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("missing-folder/accounts.db"), std::string::npos) << *error;
}

TEST_F(AccountStoreTest, CreatesAccountsWithFreshIdsAndFindsThemByEachKey) {
    AccountStore store;
    ASSERT_EQ(store.open(file()), std::nullopt);
    ASSERT_EQ(store.seed(two_friends()), std::nullopt);
    EXPECT_EQ(store.next_id(), AccountStore::kFirstNewId);

    const auto guest = store.create(
        {.account = "guest100001", .password_md5 = "a", .nickname = "游客", .gold = 2000, .device_serial = "device-1"});
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->id, AccountStore::kFirstNewId);
    EXPECT_EQ(guest->gold, 2000);
    const auto bound = store.create({.account = "wx1",
                                     .password_md5 = "b",
                                     .nickname = "微信用户",
                                     .user_right = 0x10000000,
                                     .wechat_id = "open-1"});
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->id, AccountStore::kFirstNewId + 1);

    EXPECT_EQ(store.find_by_id(10002)->account, "lanlan");
    EXPECT_EQ(store.find_by_phone("13800000001")->id, 10001);
    EXPECT_EQ(store.find_by_wechat("open-1")->id, bound->id);
    EXPECT_EQ(store.find_guest("device-1")->id, guest->id);
    EXPECT_FALSE(store.find_by_phone(""));
    EXPECT_FALSE(store.find_by_wechat(""));

    // Names, phones and WeChat ids stay unique; a registered account is no device's guest.
    EXPECT_FALSE(store.create({.account = "wanglan"}));
    EXPECT_FALSE(store.create({.account = "other", .phone = "13800000001"}));
    EXPECT_FALSE(store.create({.account = "other", .wechat_id = "open-1"}));
    ASSERT_TRUE(store.create({.account = "reg", .user_right = 0x10000000, .device_serial = "device-2"}));
    EXPECT_FALSE(store.find_guest("device-2"));

    EXPECT_TRUE(store.set_password_md5(guest->id, "c"));
    EXPECT_EQ(store.find_by_id(guest->id)->password_md5, "c");
    EXPECT_FALSE(store.set_password_md5(99, "c"));
}

TEST_F(AccountStoreTest, TransfersMoveGoldBothWaysAndNeverOverdraw) {
    AccountStore store;
    ASSERT_EQ(store.open(file()), std::nullopt);
    ASSERT_EQ(store.seed(two_friends()), std::nullopt);
    using devserver::GoldBalances;
    using devserver::TransferRefusal;

    const auto in = store.transfer_gold(10001, 8000, true);
    ASSERT_TRUE(std::holds_alternative<GoldBalances>(in));
    EXPECT_EQ(std::get<GoldBalances>(in).carried, 80000);
    EXPECT_EQ(std::get<GoldBalances>(in).bank, 8000);

    EXPECT_EQ(std::get<TransferRefusal>(store.transfer_gold(10001, 8001, false)), TransferRefusal::not_enough);
    EXPECT_EQ(std::get<TransferRefusal>(store.transfer_gold(10001, 80001, true)), TransferRefusal::not_enough);
    EXPECT_EQ(std::get<TransferRefusal>(store.transfer_gold(10001, 0, true)), TransferRefusal::not_enough);
    EXPECT_EQ(std::get<TransferRefusal>(store.transfer_gold(4242, 1, true)), TransferRefusal::no_account);

    const auto out = store.transfer_gold(10001, 8000, false);
    ASSERT_TRUE(std::holds_alternative<GoldBalances>(out));
    EXPECT_EQ(std::get<GoldBalances>(out).carried, 88000);
    EXPECT_EQ(std::get<GoldBalances>(out).bank, 0);
}

TEST_F(AccountStoreTest, CreditAddsGoldAndDiamondsThatSurviveAReopen) {
    {
        AccountStore store;
        ASSERT_EQ(store.open(file()), std::nullopt);
        ASSERT_EQ(store.seed(two_friends()), std::nullopt);
        const auto after = store.credit(10001, 130000, 0);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->gold, 218000);
        EXPECT_EQ(after->diamonds, 120);
        const auto diamonds = store.credit(10001, 0, 110);
        ASSERT_TRUE(diamonds);
        EXPECT_EQ(diamonds->gold, 218000);
        EXPECT_EQ(diamonds->diamonds, 230);
        EXPECT_EQ(store.find_by_id(10002)->gold, 0); // only that account

        EXPECT_FALSE(store.credit(4242, 1, 1));
        EXPECT_FALSE(store.credit(10001, -1, 0));
        EXPECT_FALSE(store.credit(10001, 0, -1));
    }
    AccountStore reopened;
    ASSERT_EQ(reopened.open(file()), std::nullopt);
    ASSERT_EQ(reopened.seed(two_friends()), std::nullopt); // the scenario does not undo it
    EXPECT_EQ(reopened.find_by_id(10001)->gold, 218000);
    EXPECT_EQ(reopened.find_by_id(10001)->diamonds, 230);
}

TEST_F(AccountStoreTest, ADatabaseFromBeforeTheBankGainsItsColumnsAndKeepsItsAccounts) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        const char* old_schema =
            "CREATE TABLE accounts (user_id INTEGER PRIMARY KEY, account TEXT NOT NULL UNIQUE, "
            "password_md5 TEXT NOT NULL, nickname TEXT NOT NULL, gender INTEGER NOT NULL DEFAULT 0, "
            "face_id INTEGER NOT NULL DEFAULT 0, user_right INTEGER NOT NULL DEFAULT 0, "
            "gold INTEGER NOT NULL DEFAULT 0, score INTEGER NOT NULL DEFAULT 0, charm INTEGER NOT NULL DEFAULT 0, "
            "diamonds INTEGER NOT NULL DEFAULT 0, gift INTEGER NOT NULL DEFAULT 0, ticket INTEGER NOT NULL DEFAULT 0, "
            "experience INTEGER NOT NULL DEFAULT 0, phone TEXT NOT NULL DEFAULT '');"
            "INSERT INTO accounts (user_id, account, password_md5, nickname, gold) VALUES (7, 'old', 'x', 'o', 55);";
        ASSERT_EQ(sqlite3_exec(db, old_schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    AccountStore store;
    ASSERT_EQ(store.open(file()), std::nullopt);
    const auto old = store.find("old");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->gold, 55);
    EXPECT_EQ(old->bank_gold, 0);
    EXPECT_TRUE(std::holds_alternative<devserver::GoldBalances>(store.transfer_gold(7, 5, true)));
    EXPECT_EQ(store.find_by_id(7)->bank_gold, 5);
}

} // namespace

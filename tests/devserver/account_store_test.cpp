#include "devserver/account_store.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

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
    std::filesystem::path file() const { return dir_.path() / "accounts.db"; }

    devserver_test::TempDir dir_;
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
    EXPECT_EQ(stored->user_right, 0x30000000u);  // registered, phone bound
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
    changed.push_back({.id = 10004, .account = "lanlan", .password = "x", .nickname = "冒名"});  // name taken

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

}  // namespace

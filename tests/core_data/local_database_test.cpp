// The per-user local database, each test in a writable path of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/data/global_data.h"
#include "data_test_support.h"

namespace {

class LocalDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { use_test_deployment(); }

    std::string db() const { return dir.file("database.db"); }

    temp_writable_path dir;
};

TEST_F(LocalDatabaseTest, FirstStartCreatesTheThirteenObjectsAndDefaults) {
    class_global_data data;
    data.init();
    EXPECT_EQ(rows_of(db(), "select type, name from sqlite_master order by name;"),
              (std::vector<std::string>{"table|accouts",
                                        "table|chathistory",
                                        "table|config",
                                        "table|gamehis",
                                        "table|gameround",
                                        "table|gamerule",
                                        "index|idx_config_key",
                                        "index|idx_time_key",
                                        "index|idx_version_key",
                                        "table|lobby",
                                        "table|notice2",
                                        "table|payrecords2",
                                        "table|version"}));
    EXPECT_EQ(data.music_volume, 1.0f);
    EXPECT_EQ(data.effects_volume, 1.0f);
    EXPECT_EQ(data.dub, 1);
    EXPECT_EQ(data.room_default, 1);
    EXPECT_EQ(
        data.share_today + data.comment_version + data.sign_day + data.share_day + data.notice_day + data.sign_index,
        0);
    EXPECT_EQ(data.friend_list_stale, 1);
}

TEST_F(LocalDatabaseTest, SecondStartKeepsTablesWithoutLoggingTheirCreation) {
    {
        class_global_data first;
        first.init();
        first.set_config_value("k", "v");
    }
    captured_log log;
    class_global_data data;
    data.init();
    EXPECT_FALSE(log.contains("sql fail")) << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_TRUE(log.contains("db path=" + db()));
    EXPECT_EQ(data.get_config_value("k", "none"), "v");
}

TEST_F(LocalDatabaseTest, SettingsRoundTripThroughTheConfigTable) {
    {
        class_global_data data;
        data.init();
        data.set_music_volume(0.25f);
        data.set_effects_volume(0.5f);
        data.set_dub(0);
        data.save();
        data.set_room_default(3);
        data.set_share_today(4);
        data.set_share_day(19000);
        data.set_notice_day(19001);
        data.set_comment_version(101);
    }
    EXPECT_EQ(rows_of(db(), "select key, value from config order by key;"),
              (std::vector<std::string>{"comment_version|101",
                                        "dub|0",
                                        "effects_volume|0.500000",
                                        "music_volume|0.250000",
                                        "notice_day|19001",
                                        "room_default|3",
                                        "share_day|19000",
                                        "share_today|4"}));
    class_global_data again;
    again.init();
    EXPECT_EQ(again.get_music_volume(), 0.25f);
    EXPECT_EQ(again.get_effects_volume(), 0.5f);
    EXPECT_EQ(again.get_dub(), 0);
    EXPECT_EQ(again.get_room_default(), 3);
    EXPECT_EQ(again.get_share_today(), 4);
    EXPECT_EQ(again.get_share_day(), 19000);
    EXPECT_EQ(again.get_notice_day(), 19001);
    EXPECT_EQ(again.get_comment_version(), 101);
}

TEST_F(LocalDatabaseTest, UnreadableSettingsFallBackToTheirDefaults) {
    class_global_data data;
    data.init();
    data.set_config_value("music_volume", "loud");
    data.set_config_value("effects_volume", "7");
    data.set_config_value("room_default", "");
    data.init();
    EXPECT_EQ(data.music_volume, 1.0f);
    EXPECT_EQ(data.effects_volume, 1.0f); // kept within 0..1
    EXPECT_EQ(data.room_default, 1);
}

TEST_F(LocalDatabaseTest, ConfigAndVersionValuesReplaceTheirKey) {
    class_global_data data;
    data.init();
    data.set_config_value("business_version", "100");
    data.set_config_value("business_version", "102");
    data.set_config_value("", "ignored");
    data.set_version_value("face_url", "http://files.example.test/FACE/207/12345_1.jpg");
    EXPECT_EQ(rows_of(db(), "select key, value from config;"), (std::vector<std::string>{"business_version|102"}));
    EXPECT_EQ(data.get_version_value("face_url", ""), "http://files.example.test/FACE/207/12345_1.jpg");
    EXPECT_EQ(data.get_version_value("loading_version", "0"), "0");
    EXPECT_EQ(data.get_business_version(), 102);
    data.business_version_text = "99";
    EXPECT_EQ(data.get_business_version(), 99);
}

TEST_F(LocalDatabaseTest, ValuesAreBoundNotPasted) {
    class_global_data data;
    data.init();
    const std::string sly = "x'); drop table config; --";
    data.set_config_value(sly, sly);
    data.set_local_accout("o'brien\"; --", std::string(32, 'a'));
    EXPECT_EQ(data.get_config_value(sly, ""), sly);
    std::string account, password;
    data.get_local_accout(account, password);
    EXPECT_EQ(account, "o'brien\"; --");
}

TEST_F(LocalDatabaseTest, AccountStoresADigestOnce) {
    class_global_data data;
    data.init();
    std::string account = "stale", password = "stale";
    data.get_local_accout(account, password);
    EXPECT_EQ(account, "");
    EXPECT_EQ(password, "");

    captured_log log;
    data.set_local_accout("guest_01", "123456");
    data.get_local_accout(account, password);
    EXPECT_EQ(account, "guest_01");
    EXPECT_EQ(password, "e10adc3949ba59abbe56e057f20f883e");
    data.set_local_accout("guest_02", "0123456789abcdef0123456789abcdef");
    data.get_local_accout(account, password);
    EXPECT_EQ(account, "guest_02");
    EXPECT_EQ(password, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(rows_of(db(), "select count(*) from accouts;"), (std::vector<std::string>{"1"}));
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("e10adc3949ba59abbe56e057f20f883e"), std::string::npos) << line;
        EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
    }
}

TEST_F(LocalDatabaseTest, NoticesKeepTheDatabasesDate) {
    class_global_data data;
    data.init();
    int id = 5, type = 5;
    std::string title = "kept", content = "cleared", date = "kept";
    data.get_last_notice(id, type, title, content, date);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(content, "");
    EXPECT_EQ(title, "kept");
    EXPECT_EQ(date, "kept");

    data.set_last_notice(1, 0, "停服", "今晚维护", "1999-01-01");
    data.set_last_notice(2, 1, "活动", "送金币", "1999-01-02");
    data.get_last_notice(id, type, title, content, date);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(title, "活动");
    EXPECT_EQ(date, rows_of(db(), "select date('now');").front());
    std::vector<struct_notice_data> all;
    data.get_all_notice(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].content, "今晚维护");
}

struct_bill_data bill_at(int time) {
    struct_bill_data bill;
    bill.gametime = time;
    bill.kindid = 207;
    bill.passwd = 123456;
    bill.nick0 = "东";
    bill.score0 = -10;
    bill.nick3 = "北";
    bill.score3 = 30;
    return bill;
}

TEST_F(LocalDatabaseTest, BillsAreUniqueByTimeAndTheTableKeepsTheNewestFifty) {
    class_global_data data;
    data.init();
    notification_counter counter({kMsgUpdateBill});
    data.add_game_his(bill_at(1000));
    data.add_game_his(bill_at(1000));
    EXPECT_EQ(rows_of(db(), "select count(*) from gamehis;"), (std::vector<std::string>{"1"}));

    for (int t = 1001; t < 1060; ++t) data.add_game_his(bill_at(t));
    EXPECT_EQ(data.get_game_his(), 0);
    EXPECT_EQ(data.bills.size(), 60u);
    EXPECT_EQ(data.bills.front().gametime, 1000);
    EXPECT_EQ(data.bills.back().nick0, "东");
    EXPECT_EQ(data.bills.back().score3, 30);
    EXPECT_EQ(rows_of(db(), "select count(*), min(gametime) from gamehis;"), (std::vector<std::string>{"50|1010"}));
    EXPECT_EQ(counter.count(kMsgUpdateBill), 1);

    data.add_game_his(bill_at(2000));
    data.get_game_his(); // only what is newer than the last bill in memory
    EXPECT_EQ(data.bills.size(), 61u);
}

TEST_F(LocalDatabaseTest, OpenRoundsGoToTheWebSocketOnlyWhenConnected) {
    class_global_data data;
    fake_ws_link ws;
    data.set_ws_link(&ws);
    data.init();
    notification_counter counter({kMsgUpdateBill});
    data.add_game_round("3000000000", "123456");
    data.add_game_round("1700000000", "654321");
    data.add_game_round("9", "1");
    data.del_game_round("9");

    EXPECT_EQ(data.get_game_his(), 0); // no connection: the rows stay, the bills are announced
    EXPECT_EQ(counter.count(kMsgUpdateBill), 1);
    EXPECT_EQ(rows_of(db(), "select count(*) from gameround;"), (std::vector<std::string>{"2"}));

    ws.connected = true;
    EXPECT_EQ(data.get_game_his(), 1);
    EXPECT_EQ(counter.count(kMsgUpdateBill), 1);
    ASSERT_EQ(ws.sent.size(), 1u);
    EXPECT_EQ(ws.sent[0],
              R"({"cmd":"fgamehis","type":"friend","roundkeys":[3000000000,1700000000],)"
              R"("pwds":[123456,654321]})");
    EXPECT_EQ(rows_of(db(), "select count(*) from gameround;"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(data.get_game_round(), 0);
    data.set_ws_link(nullptr);
}

TEST_F(LocalDatabaseTest, ChatHistoryKeepsTheFirstMessageOfEachFriend) {
    {
        class_global_data data;
        data.init();
        data.set_history_msg({7, kChatTypeText, 0, "你好", 100, 7});
        data.set_history_msg({7, kChatTypeVoice, 3, "http://files.example.test/v.amr", 101, 12345});
        data.set_history_msg({8, kChatTypeText, 0, "hi", 102, 12345});
        data.set_history_msg({9, kChatTypeText, 0, "gone", 103, 9});
        data.delete_history_msg(9);
    }
    class_global_data data;
    data.init();
    ASSERT_EQ(data.chat_history.size(), 2u);
    ASSERT_EQ(data.chat_history[7].size(), 1u);
    EXPECT_EQ(data.chat_history[7][0].msg, "你好");
    EXPECT_EQ(data.chat_history[7][0].chattime, 100);
    EXPECT_EQ(data.chat_history[8][0].fromnumid, 12345);
}

TEST_F(LocalDatabaseTest, RulesAreCachedAndOnlyWrittenWhenChanged) {
    class_global_data closed;
    EXPECT_EQ(closed.get_rule_value(207, "default"), "default");
    EXPECT_TRUE(closed.rule_cache.empty());

    class_global_data data;
    data.init();
    EXPECT_EQ(data.get_rule_value(207, "8局"), "8局");
    EXPECT_EQ(data.rule_cache.at(207), "8局");
    data.set_rule_value(207, "16局");
    data.set_rule_value(207, "16局");
    EXPECT_EQ(rows_of(db(), "select id, rule from gamerule;"), (std::vector<std::string>{"207|16局"}));
    class_global_data again;
    again.init();
    EXPECT_EQ(again.get_rule_value(207, "8局"), "16局");
}

TEST_F(LocalDatabaseTest, UnfinishedReceiptsComeBackOldestFirst) {
    class_global_data data;
    std::string receipt = "x", order = "y";
    EXPECT_EQ(data.insert_payment_error(5, "r", "o"), 0); // no database yet
    data.init();
    EXPECT_EQ(data.insert_payment_error(0, "r", "o"), 0);
    EXPECT_EQ(data.insert_payment_error(5, "", "o"), 0);
    EXPECT_EQ(data.select_payment_error(5, receipt, order), 1);
    EXPECT_EQ(receipt, "");
    EXPECT_EQ(order, "");
    EXPECT_EQ(data.insert_payment_error(5, "receipt-1", "order-1"), 1);
    EXPECT_EQ(data.insert_payment_error(5, "receipt-2", "order-2"), 1);
    EXPECT_EQ(data.insert_payment_error(6, "receipt-3", "order-3"), 1);
    EXPECT_EQ(data.select_payment_error(5, receipt, order), 1);
    EXPECT_EQ(receipt, "receipt-1");
    EXPECT_EQ(order, "order-1");
    EXPECT_EQ(data.remove_payment_error(5, "receipt-1"), 1);
    EXPECT_EQ(data.select_payment_error(5, receipt, order), 1);
    EXPECT_EQ(receipt, "receipt-2");
    EXPECT_EQ(data.remove_payment_error(0, "receipt-2"), 0);
    EXPECT_EQ(data.select_payment_error(0, receipt, order), 0);
}

TEST_F(LocalDatabaseTest, ServerStatementsRunAsGivenAndBadOnesChangeNothing) {
    class_global_data data;
    data.init();
    EXPECT_EQ(data.get_update_address(), "");
    data.set_update_address("http://nowhere"); // no such table yet: nothing happens
    {
        captured_log log;
        data.execute_sql("create table updateurl(address text);");
        data.execute_sql("insert into updateurl(address) values('http://files.example.test/APK/');");
        data.execute_sql("insert into nosuchtable values(1);");
        data.execute_sql("this is not sql");
        data.execute_sql("");
        EXPECT_TRUE(log.contains("sql fail")) << "a failing statement is logged";
    }
    EXPECT_EQ(data.get_update_address(), "http://files.example.test/APK/");
    data.set_update_address("http://files.example.test/APK2/");
    EXPECT_EQ(rows_of(db(), "select address from updateurl;"),
              (std::vector<std::string>{"http://files.example.test/APK2/"}));
}

TEST_F(LocalDatabaseTest, LobbyAddressRoundTrip) {
    class_global_data data;
    data.init();
    std::string address = "x";
    int port = 7;
    data.get_lobby_address(address, port);
    EXPECT_EQ(address, "");
    EXPECT_EQ(port, 0);
    data.set_lobby_address("10.0.0.1", 9002);
    data.set_lobby_address("10.0.0.2", 9003);
    data.get_lobby_address(address, port);
    EXPECT_EQ(address, "10.0.0.2");
    EXPECT_EQ(port, 9003);
}

TEST_F(LocalDatabaseTest, OpenFailureLeavesDefaultsAndDropsWrites) {
    class_global_data data;
    data.db_file_name = "missing/folder/database.db";
    captured_log log;
    data.init();
    EXPECT_FALSE(data.database.is_open());
    EXPECT_TRUE(log.contains(dir.file("missing/folder/database.db") + " open fail(14)"));
    EXPECT_EQ(data.music_volume, 1.0f);
    data.set_room_default(4);
    EXPECT_EQ(data.get_room_default(), 4);
    EXPECT_EQ(data.get_config_value("room_default", "1"), "1");
}

class SwitchDbTest : public LocalDatabaseTest {
protected:
    /// Leaves user `id`'s database as "<id>.db" holding a room_default of `room_default` and one chat row.
    void make_user_file(int id, int room_default) {
        class_global_data other;
        other.db_file_name = std::to_string(id) + ".db";
        other.init();
        other.set_room_default(room_default);
        other.set_history_msg({id * 10, kChatTypeText, 0, "from " + std::to_string(id), 1, id});
    }
};

TEST_F(SwitchDbTest, SwitchingToTheSameUserKeepsTheFileOpen) {
    class_global_data data;
    data.init();
    data.user_data.user_id = 5;
    EXPECT_EQ(data.switch_db(5), 1);
    EXPECT_TRUE(data.database.is_open());
    EXPECT_FALSE(std::filesystem::exists(dir.file("5.db")));
}

TEST_F(SwitchDbTest, SwapParksTheOldUserAndBringsBackTheNew) {
    make_user_file(9, 4);
    class_global_data data;
    data.init();
    data.user_data.user_id = 5;
    data.set_room_default(2);
    data.friend_red_flags = 3;
    data.unread_friends = {1};
    data.friend_requests[1] = {};
    data.friends[1] = {};
    data.friend_list_stale = 0;

    EXPECT_EQ(data.switch_db(9), 1);
    EXPECT_TRUE(data.database.is_open());
    EXPECT_FALSE(std::filesystem::exists(dir.file("9.db")));
    EXPECT_EQ(rows_of(dir.file("5.db"), "select value from config where key = 'room_default';"),
              (std::vector<std::string>{"2"}));
    EXPECT_EQ(data.get_room_default(), 4);
    ASSERT_EQ(data.chat_history.size(), 1u);
    EXPECT_EQ(data.chat_history.at(90)[0].msg, "from 9");
    EXPECT_EQ(data.friend_red_flags, 0);
    EXPECT_TRUE(data.unread_friends.empty());
    EXPECT_TRUE(data.friend_requests.empty());
    EXPECT_TRUE(data.friends.empty());
    EXPECT_EQ(data.friend_list_stale, 1);

    // And back: user 9's file is parked, user 5's returns.
    data.user_data.user_id = 9;
    EXPECT_EQ(data.switch_db(5), 1);
    EXPECT_EQ(data.get_room_default(), 2);
    EXPECT_TRUE(std::filesystem::exists(dir.file("9.db")));
}

TEST_F(SwitchDbTest, SwapToANewUserStartsAFreshFile) {
    class_global_data data;
    data.init();
    data.user_data.user_id = 5;
    data.set_room_default(3);
    EXPECT_EQ(data.switch_db(6), 1);
    EXPECT_EQ(data.get_room_default(), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.file("5.db")));
    EXPECT_TRUE(std::filesystem::exists(db()));
}

} // namespace

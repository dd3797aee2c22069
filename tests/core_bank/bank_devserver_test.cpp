// The bank client against the devserver's bank server: deposit and draw, balances, and its refusals.
#include <gtest/gtest.h>

#include "core/clients/game_aux.h"
#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "core/platform/deployment.h"
#include "devserver_session.h"

namespace {

// Turns each notice into one line of text that names its kind and carries its numbers, so a test
// can compare a whole answer with one string.
class recording_bank_panel : public class_game_aux_callback {
public:
    void on_notice_gold(long long carried) override { events.push_back("gold " + std::to_string(carried)); }
    void on_notice_bank_gold(long long bank) override { events.push_back("bank " + std::to_string(bank)); }
    void on_notice_tran_gold(long long carried, long long bank) override {
        events.push_back("moved " + std::to_string(carried) + " " + std::to_string(bank));
    }
    void on_notice_error(std::string text) override { events.push_back("error " + text); }
    std::vector<std::string> events;
};

/// The logged-on user of the session, as the app's bank client reads it.
class session_user_host final : public class_game_aux_host {
public:
    // Hands out the global object itself, so a test that alters user_data changes what the bank
    // client reads next.
    const struct_global_user_data& self_user() override { return g_the_global_data.user_data; }
};

class recording_entry : public class_game_room_callback {
public:
    void on_enter_room_start() override {}
    void on_enter_room_finish(int, std::string, int) override {}
    void StartGame() override { started = true; }
    bool started = false;
};

class bank_devserver_test : public testing::Test {
protected:
    // The log-on comes first because it fills the user data that the bank client reads through the
    // host.
    void SetUp() override {
        ASSERT_EQ(session.error(), "");
        ASSERT_TRUE(session.log_on("wanglan", "123456")) << session.error();
        const struct_server_address& server = deployment().bank_server;
        bank.init_game_aux(server.host, server.port, &panel);
    }
    void TearDown() override {
        bank.close();
        g_the_game_room.close_room();
    }

    /// Runs one request and waits for its answer.
    std::string ask(const std::function<void()>& request) {
        // Earlier events are cleared first, so front() can only be something that arrived after
        // this request. Only the bank client is updated while waiting, and running out of time
        // gives "no answer" instead of reading an empty list.
        panel.events.clear();
        request();
        if (!pump_until([&] { return !panel.events.empty(); }, [this] { bank.update(); })) return "no answer";
        return panel.events.front();
    }

    // Members are destroyed in reverse order, so bank goes before the host it refers to and the
    // panel it reports to; keep it declared last.
    devserver_session session{kRoomScenario};
    recording_bank_panel panel;
    session_user_host host;
    class_game_aux bank{host};
};

// The purse starts with the scenario's 88000. Saving 10000 leaves 78000 and 10000, and drawing
// 4000 back gives 82000 and 6000, so the sum stays 88000.
TEST_F(bank_devserver_test, DepositAndDrawMoveGoldBetweenPurseAndBank) {
    EXPECT_EQ(ask([this] { bank.ask_body_gold(); }), "gold 88000");
    EXPECT_EQ(ask([this] { bank.ask_bank_gold(); }), "bank 0");
    EXPECT_EQ(ask([this] { bank.save_gold(10000); }), "moved 78000 10000");
    EXPECT_EQ(ask([this] { bank.get_gold(4000); }), "moved 82000 6000");
    EXPECT_EQ(ask([this] { bank.ask_bank_gold(); }), "bank 6000");
    // The client keeps the last balance itself, and it must agree with the answer just received.
    EXPECT_EQ(bank.bank_gold, 6000);
}

TEST_F(bank_devserver_test, RefusalsArriveAsTheServersText) {
    // The sum exceeds the 88000 carried, and the draw on the next line meets an empty bank, so
    // both are refused for lack of gold.
    EXPECT_EQ(ask([this] { bank.save_gold(1000000); }), "error 携带的金币不足");
    EXPECT_EQ(ask([this] { bank.get_gold(1); }), "error 银行存款不足");
    // This comes after the balance refusals because the changed digest stays in the user data for
    // the rest of the test.
    g_the_global_data.user_data.password_md5 = "00000000000000000000000000000000";
    EXPECT_EQ(ask([this] { bank.save_gold(100); }), "error 密码错误");
}

TEST_F(bank_devserver_test, PlayerAtATableCannotUseTheBank) {
    recording_entry entry;
    g_the_game_room.set_game_room_callback(&entry);
    const auto room = std::find_if(g_the_global_data.rooms.begin(),
                                   g_the_global_data.rooms.end(),
                                   [](const struct_room_data& r) { return r.kind_id == 207 && r.room_id == 1; });
    // The iterator is dereferenced on the next line, so a scenario without this room has to end
    // the test here.
    ASSERT_NE(room, g_the_global_data.rooms.end());
    g_the_game_room.init_game_room(g_the_global_data.game_data, *room);
    // The request must wait for StartGame, when the player sits at the table. The 100 asked for is
    // well within the purse, so only the seat can cause the refusal.
    ASSERT_TRUE(pump_until([&] { return entry.started; }, [] { g_the_game_room.update(); }));
    EXPECT_EQ(ask([this] { bank.save_gold(100); }), "error 请先离开游戏桌再使用银行");
}

} // namespace

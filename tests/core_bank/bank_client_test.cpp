// The bank client against a loopback bank server: what it sends, byte by byte, and how it reads the answers.
#include "core/clients/game_aux.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/tools/class_tools.h"
#include "loopback_server.h"
#include "test_cipher.h"

namespace {

// Runs the real bank client against a loopback server, with the test driving both ends by hand: it
// makes a request, pumps until the packet has arrived, checks the bytes, sends an answer and pumps
// until the panel has heard it. The panel turns each callback into a line of text, so a whole
// exchange is compared as one list, order included. Both ends need the same cipher, which is set
// before a connection is made. Progress on the network depends on pumping, so checks on arrived
// packets or answers follow a pump.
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

// Copies the bytes behind the view into a vector of their own, because callers pass temporary
// records that are gone after the statement.
template <class Record>
bytes record_bytes(const Record& record) {
    const wire_bytes view = bytes_of(record);
    return bytes(view.begin(), view.end());
}

/// The user every request goes out for.
class fixed_user_host final : public class_game_aux_host {
public:
    const struct_global_user_data& self_user() override { return user; }
    struct_global_user_data user;
};

class bank_client_test : public testing::Test {
protected:
    // The cipher is set for the socket class as a whole, not for one client, and has to match the
    // one the server was built with.
    bank_client_test() {
        class_game_socket::set_cipher(test_cipher());
        host.user.user_id = 10001;
        host.user.password_md5 = "e14fcd72fc01736928c70c08a0328de5";
        bank.init_game_aux("127.0.0.1", server.port(), &panel);
    }

    // Tests the condition first, then gives client and server one turn each. It returns false
    // after ten seconds, so a lost packet fails the test instead of hanging it.
    bool pump_until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            bank.update();
            server.poll();
        }
        return true;
    }
    bool request_arrived() {
        return pump_until([&] { return !server.packets().empty(); });
    }
    // The last argument is the total number of events since the list was last cleared, not the
    // number this answer adds: a second answer in the same test waits for 2.
    bool answer(std::uint16_t sub, const bytes& payload, std::size_t events) {
        server.send_packet(7, sub, payload);
        return pump_until([&] { return panel.events.size() >= events; });
    }

    // The order matters: the client is built on the host, so the host comes first. The panel comes
    // last and is destroyed before the client, which forgets a panel that is gone.
    loopback_server server{test_cipher()};
    fixed_user_host host;
    class_game_aux bank{host};
    recording_bank_panel panel;
};

TEST_F(bank_client_test, DepositCarriesTheAmountAndTheDigestTwice) {
    bank.save_gold(10000);
    ASSERT_TRUE(request_arrived());
    const server_packet& deposit = server.packets()[0];
    EXPECT_EQ(deposit.main, 4);
    EXPECT_EQ(deposit.sub, 117);
    // The request has 112 bytes: user id at 0, direction at 4, amount at 8 and the digest at 16
    // and 49. The offsets differ by 33, room for 32 hex digits and a terminating zero; the rest
    // stays zero.
    bytes expected(112, 0);
    // Numbers are little-endian: 10001 is 0x2711 and goes out as 11 27, the amount 10000 is 0x2710
    // and goes out as 10 27. A deposit has its 1 in the first byte of the direction.
    const bytes head{0x11, 0x27, 0, 0, 0x01, 0x00, 0x00, 0x00, 0x10, 0x27, 0, 0, 0, 0, 0, 0};
    std::copy(head.begin(), head.end(), expected.begin());
    const std::string digest = "e14fcd72fc01736928c70c08a0328de5";
    std::copy(digest.begin(), digest.end(), expected.begin() + 16);
    std::copy(digest.begin(), digest.end(), expected.begin() + 49);
    EXPECT_EQ(deposit.payload, expected);
    // Once the request is out, the client has no action left waiting.
    EXPECT_EQ(bank.action, AUX_ACTION_NONE);
}

TEST_F(bank_client_test, WithdrawalSetsTheOtherFlag) {
    // Five different bytes, more than 32 bits hold, so a cut or swapped amount would show. It goes
    // out as 05 04 03 02 01 and three zeros.
    bank.get_gold(0x0102030405);
    ASSERT_TRUE(request_arrived());
    const bytes& payload = server.packets()[0].payload;
    ASSERT_EQ(payload.size(), 112u);
    // Bytes 4 to 7 are the direction, where a withdrawal has its 1 in the third byte; bytes 8 to
    // 15 are the amount.
    EXPECT_EQ(bytes(payload.begin() + 4, payload.begin() + 16),
              (bytes{0x00, 0x00, 0x01, 0x00, 0x05, 0x04, 0x03, 0x02, 0x01, 0, 0, 0}));
}

TEST_F(bank_client_test, BalanceQueriesNameTheirKind) {
    const struct {
        void (class_game_aux::*ask)();
        std::uint8_t kind;
        std::string heard;
    } cases[] = {{&class_game_aux::ask_body_gold, 1, "gold 82000"}, {&class_game_aux::ask_bank_gold, 0, "bank 82000"}};
    for (const auto& c : cases) {
        panel.events.clear();
        // Each query makes a new connection. Waiting for the count to rise keeps the second round
        // from taking the first round's packet for its own.
        const int connections = server.accepted();
        (bank.*c.ask)();
        ASSERT_TRUE(pump_until([&] { return server.accepted() > connections && !server.packets().empty(); }));
        EXPECT_EQ(server.packets()[0].sub, 116);
        EXPECT_EQ(server.packets()[0].payload, (bytes{0x11, 0x27, 0, 0, c.kind, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        ASSERT_TRUE(
            answer(116, record_bytes(CMD_GB_GoldInfo{.user_id = 10001, .gold_kind = c.kind, .value = 82000}), 1));
        EXPECT_EQ(panel.events, std::vector<std::string>{c.heard});
    }
    // Both values are still there at the end: an answer of one kind leaves the other balance
    // alone.
    EXPECT_EQ(bank.body_gold, 82000);
    EXPECT_EQ(bank.bank_gold, 82000);
}

TEST_F(bank_client_test, TransferAnswersPassCarriedGoldFirstWhateverTheDirection) {
    bank.save_gold(10000);
    ASSERT_TRUE(request_arrived());
    ASSERT_TRUE(
        answer(117, record_bytes(CMD_GB_TransferDone{.direction = 1, .first_value = 78000, .second_value = 10000}), 1));
    // For a withdrawal the first value is the bank's and the second the carried gold, the reverse
    // of a deposit. The client swaps them, so 6000 and 82000 are heard as 82000 and 6000. The
    // direction 0x10000 is the same 00 00 01 00 that a withdrawal request carries.
    ASSERT_TRUE(answer(
        117, record_bytes(CMD_GB_TransferDone{.direction = 0x10000, .first_value = 6000, .second_value = 82000}), 2));
    EXPECT_EQ(panel.events, (std::vector<std::string>{"moved 78000 10000", "moved 82000 6000"}));
}

TEST_F(bank_client_test, RefusalTextReachesThePanelInUtf8) {
    bank.save_gold(10000);
    ASSERT_TRUE(request_arrived());
    // The text travels in GBK and has to be turned back into UTF-8 before the panel hears it.
    const auto failure = write_bank_failure(4, class_tools::utf2gbk("携带的金币不足"));
    ASSERT_TRUE(answer(103, bytes(failure->data(), failure->data() + failure->size()), 1));
    EXPECT_EQ(panel.events, std::vector<std::string>{"error 携带的金币不足"});
}

/// A reply as the bank server may send it and what the panel hears. No reply closes the connection: a short one
/// is dropped, and the connection stays until the next request closes it.
struct reply_case {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    std::uint16_t main;
    std::uint16_t sub;
    bytes payload;
    // Empty when the client must drop the reply without telling the panel.
    std::vector<std::string> heard;
};

// Builds a zero-filled payload and lays each part over it at its offset. There is no range check,
// so offset plus length must stay within the size. For example the bytes 50 40 01 at offset 8 are
// 0x14050, a balance of 82000.
bytes padded(std::size_t size, std::initializer_list<std::pair<std::size_t, bytes>> parts) {
    bytes out(size, 0);
    for (const auto& [offset, part] : parts)
        std::copy(part.begin(), part.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
    return out;
}

// A balance needs 16 bytes and a transfer 24: one byte less is dropped, bytes behind are ignored.
// A failure is a 4-byte code and a text whose last byte is taken as the terminator whatever it
// holds, so the letters of poor arrive as poo. With the code alone nothing is heard.
const reply_case kReplyCases[] = {
    {"carried_gold", 7, 116, padded(16, {{4, {0x01, 0x00}}, {8, {0x50, 0x40, 0x01}}}), {"gold 82000"}},
    {"bank_balance_with_bytes_behind", 7, 116, padded(20, {{4, {0x00, 0x00}}, {8, {0x05}}, {16, {0xFF}}}), {"bank 5"}},
    {"balance_of_another_kind", 7, 116, padded(16, {{4, {0x02, 0x00}}, {8, {0x05}}}), {}},
    {"short_balance", 7, 116, bytes(15, 0), {}},
    {"deposit_done",
     7,
     117,
     padded(24, {{0, {0x01, 0, 0, 0}}, {8, {0x10, 0x27}}, {16, {0x30, 0x75}}}),
     {"moved 10000 30000"}},
    {"withdrawal_done_with_bytes_behind",
     7,
     117,
     padded(25, {{0, {0, 0, 0x01, 0}}, {8, {0x10, 0x27}}, {16, {0x30, 0x75}}}),
     {"moved 30000 10000"}},
    {"transfer_of_another_direction", 7, 117, padded(24, {{0, {0x02, 0, 0, 0}}}), {}},
    {"short_transfer", 7, 117, bytes(23, 0), {}},
    {"failure_of_a_terminator_alone", 7, 103, {0x04, 0, 0, 0, 0x00}, {"error "}},
    {"failure_whose_last_byte_is_no_nul", 7, 103, {0x04, 0, 0, 0, 'p', 'o', 'o', 'r'}, {"error poo"}},
    {"failure_of_the_code_alone", 7, 103, {0x04, 0, 0, 0}, {}},
    {"another_main", 4, 116, padded(16, {{4, {0x01, 0x00}}, {8, {0x05}}}), {}},
};

class bank_reply_test : public bank_client_test, public testing::WithParamInterface<reply_case> {};

TEST_P(bank_reply_test, ReachesThePanelAsTheProtocolSaysAndNeverCloses) {
    const reply_case& c = GetParam();
    // Needed only to open a connection for the reply to come over.
    bank.ask_bank_gold();
    ASSERT_TRUE(request_arrived());
    server.send_packet(c.main, c.sub, c.payload);
    // A marker behind it: once the panel hears it, the reply was handled.
    server.send_packet(7, 116, padded(16, {{8, {0x63}}}));
    // The marker carries 0x63, which is 99, as a bank balance. Replies are handled in the order
    // sent, so whatever the tested one causes stands before it in the list.
    ASSERT_TRUE(pump_until([&] { return !panel.events.empty() && panel.events.back() == "bank 99"; }));
    // Takes the marker off, leaving just what the tested reply caused.
    panel.events.pop_back();
    EXPECT_EQ(panel.events, c.heard);
    EXPECT_FALSE(server.client_closed());
    EXPECT_TRUE(bank.get_callback() == &panel);
}

INSTANTIATE_TEST_SUITE_P(Replies, bank_reply_test, testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(bank_client_test, ASecondRequestClosesTheFirstConnectionBeforeItsAnswer) {
    bank.ask_body_gold();
    // Follows at once, with no pumping in between, so the first request has had no chance to go
    // out.
    bank.ask_bank_gold();
    ASSERT_TRUE(pump_until([&] { return server.accepted() >= 1 && !server.packets().empty(); }));
    // Only the second connection stands: the first was closed before it could ask.
    ASSERT_EQ(server.packets().size(), 1u);
    // Byte 4 is the kind asked for; 0 is the bank balance, so this is the second request.
    EXPECT_EQ(server.packets()[0].payload[4], 0);
    ASSERT_TRUE(answer(116, record_bytes(CMD_GB_GoldInfo{.gold_kind = 0, .value = 5}), 1));
    EXPECT_EQ(panel.events, std::vector<std::string>{"bank 5"});
}

TEST_F(bank_client_test, ConnectionFailureIsReported) {
    refusing_port refusing;
    bank.init_game_aux("127.0.0.1", refusing.port(), &panel);
    bank.ask_bank_gold();
    ASSERT_TRUE(pump_until([&] { return !panel.events.empty(); }));
    EXPECT_EQ(panel.events, std::vector<std::string>{"error 网络连接异常，请重试"});

    panel.events.clear();
    // With an empty address the error is reported inside the call itself, so the check below needs
    // no pumping.
    bank.init_game_aux("", 0, &panel);
    bank.ask_bank_gold();
    EXPECT_EQ(panel.events, std::vector<std::string>{"error 网络连接异常，请重试"});
}

TEST_F(bank_client_test, DestroyedPanelIsForgotten) {
    auto gone = std::make_unique<recording_bank_panel>();
    bank.init_game_aux("127.0.0.1", server.port(), gone.get());
    bank.ask_bank_gold();
    ASSERT_TRUE(request_arrived());
    gone.reset();
    EXPECT_EQ(bank.get_callback(), nullptr);
    // Sent directly and not through the fixture's helper, which waits for events of a panel that
    // is not attached here. The client still handles the answer and stores the balance with no
    // panel to tell.
    server.send_packet(7, 116, record_bytes(CMD_GB_GoldInfo{.gold_kind = 0, .value = 5}));
    EXPECT_TRUE(pump_until([&] { return bank.bank_gold == 5; }));
}

} // namespace

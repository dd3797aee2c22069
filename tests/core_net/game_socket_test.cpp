/*
 * Runs one class_game_socket against a loopback_server in a single thread and checks both the
 * bytes on the wire and the callbacks that come back. The fixture is itself the socket's callback
 * and appends each call to `events`; a test acts on one end, pumps until a count or byte total is
 * reached, then compares. Two clocks are in play: the socket's watchdog reads the fake `now`,
 * while pump_until() measures its deadline in real time. To show that something does not happen,
 * tests run a few more updates and count again.
 */
#include "core/net/game_socket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "loopback_server.h"
#include "test_cipher.h"
#include "wire_bytes.h"

namespace {

using namespace std::chrono_literals;

// Keeps the order of the list, so the result can stand for several packets sent back to back or
// for a whole capture.
bytes joined(std::initializer_list<bytes> parts) {
    bytes all;
    for (const bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// One callback call. `code` is the callback's code for connect, close and timeout, but the payload
// size for receive; main, sub and data are filled in for receive alone.
struct socket_event {
    enum class kind { connect, close, receive, timeout } what;
    int code = 0;
    int main = 0;
    int sub = 0;
    bytes data;
};
using kind = socket_event::kind;

// The client on one side of a real loopback connection, the test's server on the other, both pumped from here.
class game_socket_test : public testing::Test, public class_game_socket_callback {
protected:
    // The cipher is set on the class and not on the object, with the same constants the server
    // gets; with different ones neither side could read the other.
    void SetUp() override {
        ASSERT_TRUE(class_game_socket::set_cipher(test_cipher()));
        socket.set_socket_callback(this);
        // The lambda reads the member at each call, so a test moves the socket's time just by
        // assigning to `now`.
        socket.set_clock([this] { return now; });
    }

    void on_socket_connect(int code) override { events.push_back({kind::connect, code}); }
    void on_socket_close(int code) override { events.push_back({kind::close, code}); }
    void on_socket_receive(int main, int sub, unsigned char* data, int size) override {
        // Copies the payload, so a recorded event stays valid whatever the socket does with its
        // buffer after the callback returns.
        events.push_back({kind::receive, size, main, sub, bytes(data, data + size)});
    }
    void on_socket_timeout(int code) override { events.push_back({kind::timeout, code}); }

    int count(kind what) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [what](const socket_event& e) { return e.what == what; }));
    }

    std::vector<socket_event> received() const {
        std::vector<socket_event> packets;
        std::copy_if(events.begin(), events.end(), std::back_inserter(packets), [](const socket_event& e) {
            return e.what == kind::receive;
        });
        return packets;
    }

    // Tests update the socket through here and not directly, because the largest number of packets
    // delivered by a single update is measured around this one call.
    void update() {
        const int before = count(kind::receive);
        socket.update();
        most_per_update = std::max(most_per_update, count(kind::receive) - before);
    }

    // Pumps the client alone; the server is not polled, so nothing new is accepted or read on its
    // side meanwhile.
    void updates(int n) {
        for (int i = 0; i < n; ++i) {
            update();
        }
    }

    // Pumps both ends until `done` holds; false at the deadline.
    template <class Done>
    bool pump_until(Done done, std::chrono::steady_clock::duration limit = 10s) {
        // Real time on purpose: `now` stands still or jumps by minutes, and would make the limit
        // endless or cut it short.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the deadline, so one that already holds returns true
        // without pumping, and one met in the last round still counts.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            update();
            server.poll();
        }
        return true;
    }

    // Counts are taken before connecting, so this also works for a second connection in the same
    // test, when `events` and accepted() already hold the first. It waits for both ends: the
    // client may learn of the connection before the server has accepted it, and send_raw() needs
    // an accepted client.
    void connect() {
        const int connects = count(kind::connect);
        const int accepted = server.accepted();
        ASSERT_TRUE(socket.socket_connect("127.0.0.1", server.port()));
        ASSERT_TRUE(pump_until([&] { return count(kind::connect) > connects && server.accepted() > accepted; }));
        ASSERT_EQ(events.back().code, 0);
        ASSERT_TRUE(socket.socket_active());
    }

    // Arms the watchdog at the current time; the echo is the client's first packet.
    void keep_alive(const bytes& payload) {
        const std::size_t echoes = server.packets().size();
        // Main 0 with sub 1 is the keep-alive. Waiting until the server has decoded one more
        // packet proves that the client has handled it, so the caller may then move `now`.
        server.send_packet(0, 1, payload);
        ASSERT_TRUE(pump_until([&] { return server.packets().size() > echoes; }));
    }

    // Counted in seconds, and changed only by the tests.
    std::int64_t now = 1'700'000'000;
    int most_per_update = 0;
    std::vector<socket_event> events;
    loopback_server server{test_cipher()};
    class_game_socket socket; // closes before the server goes
};

TEST_F(game_socket_test, first_packets_on_the_wire_and_a_reply) {
    connect();
    unsigned char first[] = {0x10, 0x20, 0x30, 0x40, 0x50};
    unsigned char second[] = {0xAA, 0xBB, 0xCC, 0xDD};
    EXPECT_TRUE(socket.send_data(0x0102, 0x0304, first, sizeof first));
    EXPECT_TRUE(socket.send_data(6, 7, second, sizeof second));
    EXPECT_TRUE(socket.send_data(1, 2));
    // 37 bytes are three packets: 8 header + 4 key + 5 payload = 17, then 8 + 4 = 12, then a bare
    // header of 8. Only the first carries the key.
    ASSERT_TRUE(pump_until([&] { return server.raw().size() >= 37; }));
    EXPECT_EQ(server.raw(), joined({wire::kFirst, wire::kSecond, wire::kThird}));

    // Fixed bytes, sent past the server's codec. The codec tests build the same bytes after
    // reading only the first client packet, so the client's second and third packets must leave
    // its receive chain alone.
    server.send_raw(wire::kReplyOne);
    ASSERT_TRUE(pump_until([&] { return count(kind::receive) == 1; }));
    const socket_event reply = received()[0];
    EXPECT_EQ(reply.main, 0x0100);
    EXPECT_EQ(reply.sub, 0x0200);
    EXPECT_EQ(reply.data, (bytes{1, 2, 3}));
    EXPECT_EQ(reply.code, 3); // size = packet size - 8
}

TEST_F(game_socket_test, reply_before_the_client_has_sent) {
    connect();
    // Scrambled from the initial key, which both sides use for this direction until the client's
    // first packet has set another.
    server.send_raw(wire::kBeforeFirst);
    ASSERT_TRUE(pump_until([&] { return count(kind::receive) == 1; }));
    EXPECT_EQ(received()[0].main, 5);
    EXPECT_EQ(received()[0].sub, 6);
    EXPECT_EQ(received()[0].data, (bytes{0x77, 0x66}));
}

TEST_F(game_socket_test, every_connection_starts_with_a_key_carrying_packet) {
    unsigned char first[] = {0x10, 0x20, 0x30, 0x40, 0x50};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        connect();
        socket.send_data(0x0102, 0x0304, first, sizeof first);
        ASSERT_TRUE(pump_until([&] { return server.raw().size() >= wire::kFirst.size(); }));
        // The same bytes in both rounds mean that a new connection restarts the keys. With the old
        // chain kept, round two would send 8 + 5 = 13 bytes without a key and the wait for 17
        // would time out.
        EXPECT_EQ(server.raw(), wire::kFirst);
        // Needed before the next round, since a connect on an active socket is refused.
        EXPECT_TRUE(socket.socket_close());
    }
}

TEST_F(game_socket_test, connect_while_connected_is_refused_and_keeps_the_keys) {
    connect();
    unsigned char first[] = {0x10, 0x20, 0x30, 0x40, 0x50};
    unsigned char second[] = {0xAA, 0xBB, 0xCC, 0xDD};
    socket.send_data(0x0102, 0x0304, first, sizeof first);
    // Placed between two sends to show that the refusal leaves the chain as it was. Had it
    // restarted the keys, the second packet would carry one and be 16 bytes long; 17 + 12 = 29 is
    // the unbroken count.
    EXPECT_FALSE(socket.socket_connect("127.0.0.1", server.port()));
    socket.send_data(6, 7, second, sizeof second);
    ASSERT_TRUE(pump_until([&] { return server.raw().size() >= 29; }));
    EXPECT_EQ(server.raw(), joined({wire::kFirst, wire::kSecond}));
}

TEST_F(game_socket_test, connect_refusals_and_failures) {
    // An empty host and ports outside 1 to 65535 are turned down by the return value alone. No
    // event follows, which the later check that events[0] is the failed connect confirms.
    EXPECT_FALSE(socket.socket_connect("", server.port()));
    EXPECT_FALSE(socket.socket_connect("127.0.0.1", 0));
    EXPECT_FALSE(socket.socket_connect("127.0.0.1", 65536));

    refusing_port closed;
    // A refused connection is different: the call itself succeeds, and the failure comes later as
    // a connect event with code 1. As the socket was never active, no close event goes with it.
    ASSERT_TRUE(socket.socket_connect("127.0.0.1", closed.port()));
    ASSERT_TRUE(pump_until([&] { return count(kind::connect) == 1; }));
    EXPECT_EQ(events[0].code, 1);
    EXPECT_FALSE(socket.socket_active());
    EXPECT_EQ(count(kind::close), 0);
}

TEST_F(game_socket_test, keep_alive_is_echoed_with_its_payload_and_not_delivered) {
    connect();
    const bytes payload{0xDE, 0xAD, 0xBE, 0xEF, 0x01};
    keep_alive(payload);
    ASSERT_EQ(server.packets().size(), 1u);
    EXPECT_EQ(server.packets()[0].main, 0);
    EXPECT_EQ(server.packets()[0].sub, 1);
    EXPECT_EQ(server.packets()[0].payload, payload);
    EXPECT_EQ(server.raw().size(), 8u + 4u + payload.size()); // the echo is the first packet: it carries the key
    EXPECT_EQ(count(kind::receive), 0);

    server.send_packet(0, 7, {1, 2}); // main 0, another sub: dropped
    // A marker. TCP keeps the order, so once this packet is delivered the dropped one before it
    // has been dealt with, and the receive count of 1 proves that it was not passed on.
    server.send_packet(3, 4, {});
    ASSERT_TRUE(pump_until([&] { return count(kind::receive) == 1; }));
    EXPECT_EQ(received()[0].main, 3);
    EXPECT_EQ(server.packets().size(), 1u);
}

TEST_F(game_socket_test, watchdog_fires_on_every_update_from_21_seconds_after_a_keep_alive) {
    connect();
    now += 100; // not armed before the first keep-alive
    updates(3);
    EXPECT_EQ(count(kind::timeout), 0);

    keep_alive({1});
    const std::int64_t armed = now;
    // Exactly 20 seconds is still in time and 21 is the first value that fires. Firing does not
    // disarm the watchdog, so three updates give three events.
    now = armed + 20;
    updates(3);
    EXPECT_EQ(count(kind::timeout), 0);
    now = armed + 21;
    updates(3);
    EXPECT_EQ(count(kind::timeout), 3);
    EXPECT_EQ(events.back().code, 0);

    keep_alive({2}); // re-arms at the current time
    // Read only after keep_alive() has returned: while it pumps, `now` is still 21 seconds past
    // the old mark, and updates before the packet is handled may add timeouts.
    const int fired = count(kind::timeout);
    updates(3);
    EXPECT_EQ(count(kind::timeout), fired);

    socket.socket_close(); // disarms
    now += 1000;
    updates(3);
    EXPECT_EQ(count(kind::timeout), fired);
}

TEST_F(game_socket_test, paused_socket_delivers_nothing_and_stays_silent_but_reports_close) {
    connect();
    keep_alive({1});
    // Pauses are counted: two pauses and one restore leave one in force.
    socket.pause_message();
    socket.pause_message();
    socket.restore_message();
    // Well past the 20 seconds, so the missing timeout below is due to the pause and not to the
    // time.
    now += 60;
    const bytes packet = server.build(7, 8, {1});
    server.send_raw(packet);
    // A paused socket still reads from the network; the packet of 8 + 1 = 9 bytes waits
    // undelivered in the buffer.
    ASSERT_TRUE(pump_until([&] { return socket.buffered_bytes() == static_cast<int>(packet.size()); }));
    updates(3);
    EXPECT_EQ(count(kind::receive), 0);
    EXPECT_EQ(count(kind::timeout), 0);

    server.drop_client();
    ASSERT_TRUE(pump_until([&] { return count(kind::close) == 1; }));
    EXPECT_FALSE(socket.socket_active());
}

TEST_F(game_socket_test, restore_never_goes_below_zero) {
    connect();
    socket.pause_message();
    socket.restore_message();
    socket.restore_message(); // no effect
    server.send_packet(7, 8, {1});
    ASSERT_TRUE(pump_until([&] { return count(kind::receive) == 1; }));

    // If the surplus restore had taken the count to -1, this pause would only bring it back to 0
    // and the next packet would get through.
    socket.pause_message(); // one pause is enough again
    const bytes packet = server.build(7, 9, {2});
    server.send_raw(packet);
    ASSERT_TRUE(pump_until([&] { return socket.buffered_bytes() == static_cast<int>(packet.size()); }));
    updates(3);
    EXPECT_EQ(count(kind::receive), 1);
    socket.restore_message();
    update();
    EXPECT_EQ(count(kind::receive), 2);
}

TEST_F(game_socket_test, two_packets_in_the_buffer_are_delivered_on_two_updates) {
    connect();
    // Packets must be built in the order they are sent, as each build moves the server's send
    // chain on.
    const bytes a = server.build(1, 1, {0xA1});
    const bytes b = server.build(1, 2, {0xB1, 0xB2, 0xB3});
    // Delivery is held back until both packets, 9 + 11 = 20 bytes, are in the buffer; otherwise
    // the first might be delivered before the second had arrived.
    socket.pause_message();
    server.send_raw(joined({a, b}));
    ASSERT_TRUE(pump_until([&] { return socket.buffered_bytes() == static_cast<int>(a.size() + b.size()); }));
    socket.restore_message();
    update();
    ASSERT_EQ(count(kind::receive), 1);
    EXPECT_EQ(received()[0].sub, 1);
    update();
    ASSERT_EQ(count(kind::receive), 2);
    EXPECT_EQ(received()[1].data, (bytes{0xB1, 0xB2, 0xB3}));
}

TEST_F(game_socket_test, split_packet_is_delivered_once_complete) {
    connect();
    bytes payload(100);
    for (std::size_t i = 0; i < payload.size(); ++i) {
        payload[i] = static_cast<std::uint8_t>(i);
    }
    const bytes packet = server.build(2, 3, payload);
    // 50 of 108 bytes: the header is complete and names the full size, so the socket has to wait
    // for the other 58 and not deliver a short payload.
    server.send_raw(bytes(packet.begin(), packet.begin() + 50));
    ASSERT_TRUE(pump_until([&] { return socket.buffered_bytes() == 50; }));
    updates(3);
    EXPECT_EQ(count(kind::receive), 0);
    server.send_raw(bytes(packet.begin() + 50, packet.end()));
    ASSERT_TRUE(pump_until([&] { return count(kind::receive) == 1; }));
    EXPECT_EQ(received()[0].data, payload);
}

TEST_F(game_socket_test, stream_cut_at_random_arrives_whole_and_in_order) {
    connect();
    // A fixed seed gives the same packets and cuts on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    std::vector<socket_event> sent;
    bytes stream;
    for (int i = 0; i < 40; ++i) {
        bytes payload(random() % (kMaxPayloadSize + 1));
        for (auto& b : payload) {
            b = static_cast<std::uint8_t>(random());
        }
        // Main starts at 1 because the socket keeps packets with main 0 to itself, and the count
        // of 40 would not be reached. `sub` may take any 16-bit value.
        const auto main = static_cast<std::uint16_t>(1 + random() % 500);
        const auto sub = static_cast<std::uint16_t>(random());
        sent.push_back({kind::receive, static_cast<int>(payload.size()), main, sub, payload});
        const bytes packet = server.build(main, sub, payload);
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
    for (std::size_t at = 0; at < stream.size();) {
        // Chunks of 1 to 3000 bytes can end inside a header or carry several small packets at
        // once.
        const std::size_t chunk = std::min<std::size_t>(1 + random() % 3000, stream.size() - at);
        server.send_raw(bytes(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + chunk)));
        at += chunk;
        // One thread serves both ends, so the client gets a turn after each chunk; a send()
        // blocked on a full connection would have nobody to drain it.
        update();
    }
    ASSERT_TRUE(pump_until([&] { return count(kind::receive) == 40; }));
    const std::vector<socket_event> got = received();
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(got[i].main, sent[i].main) << i;
        EXPECT_EQ(got[i].sub, sent[i].sub) << i;
        EXPECT_EQ(got[i].data, sent[i].data) << i;
    }
    // Holds even when one chunk brought several packets: the rest wait in the buffer for later
    // updates.
    EXPECT_EQ(most_per_update, 1);
}

TEST_F(game_socket_test, payload_limit_is_2048_bytes) {
    // One byte over the limit, so that even the call which must be refused points at real bytes.
    unsigned char payload[kMaxPayloadSize + 1];
    for (int i = 0; i <= kMaxPayloadSize; ++i) {
        // Neighbouring bytes differ, so a shifted or repeated part of the payload would show. The
        // value wraps at 256: i = 20 gives 260, stored as 4.
        payload[i] = static_cast<unsigned char>(i * 13);
    }
    EXPECT_FALSE(socket.send_data(9, 9, payload, 10)); // not connected
    connect();
    // Refused calls must put nothing on the wire and not use up the key: the packet sent next is
    // still the first one, 8 + 4 + 2048 = 2060 bytes.
    EXPECT_FALSE(socket.send_data(9, 9, payload, kMaxPayloadSize + 1));
    EXPECT_FALSE(socket.send_data(9, 9, payload, -1));
    EXPECT_TRUE(socket.send_data(9, 9, payload, kMaxPayloadSize));
    ASSERT_TRUE(pump_until([&] { return server.packets().size() == 1; }));
    ASSERT_EQ(server.raw().size(), 2060u);
    EXPECT_EQ(server.raw()[0], 0x0C); // 2060 = 0x080C, the key counted
    EXPECT_EQ(server.raw()[1], 0x08);
    EXPECT_EQ(server.packets()[0].payload, bytes(payload, payload + kMaxPayloadSize));
}

TEST_F(game_socket_test, close_by_the_owner_reports_nothing) {
    connect();
    EXPECT_TRUE(socket.socket_close());
    EXPECT_FALSE(socket.socket_active());
    // Once the server has seen the end of the connection, the updates that follow would bring out
    // a late close event if there were one.
    ASSERT_TRUE(pump_until([&] { return server.client_closed(); }));
    updates(3);
    EXPECT_EQ(count(kind::close), 0);

    // The peer closing at the same moment is not reported either.
    connect();
    // The client is not updated between the two closes, so it has not yet noticed the peer's; its
    // own close then ends the matter without an event.
    server.drop_client();
    EXPECT_TRUE(socket.socket_close());
    updates(3);
    EXPECT_EQ(count(kind::close), 0);
}

TEST_F(game_socket_test, close_by_the_peer_is_reported_once) {
    connect();
    server.drop_client();
    ASSERT_TRUE(pump_until([&] { return count(kind::close) == 1; }));
    EXPECT_GE(events.back().code, 0);
    EXPECT_FALSE(socket.socket_active());
    // The first report also ends the connection on the client's side, so later updates have
    // nothing to report and a send is refused.
    updates(3);
    EXPECT_EQ(count(kind::close), 1);
    EXPECT_FALSE(socket.send_data(1, 1));
}

TEST_F(game_socket_test, failed_check_byte_closes_without_a_close_event) {
    connect();
    bytes damaged = wire::kBeforeFirst;
    // Flips one bit in header byte 2, the check byte, of a copy. The client then closes by itself,
    // and like a close by the owner this raises no event.
    damaged[2] ^= 0x01;
    server.send_raw(damaged);
    ASSERT_TRUE(pump_until([&] { return server.client_closed(); }));
    EXPECT_FALSE(socket.socket_active());
    updates(3);
    EXPECT_EQ(count(kind::receive), 0);
    EXPECT_EQ(count(kind::close), 0);
}

TEST_F(game_socket_test, bad_header_stops_delivery_on_the_connection) {
    struct row {
        const char* what;
        bytes header;
    };
    // Each header breaks one rule: the kind must be 0x44, the size at most 2056 (0x0809 is 2057,
    // low byte first) and at least the 8 bytes of the header.
    const row rows[] = {
        {"kind 0x45", {0x0A, 0x00, 0x00, 0x45, 0, 0, 0, 0, 0, 0}},
        {"size 2057", {0x09, 0x08, 0x00, 0x44, 0, 0, 0, 0}},
        {"size 7", {0x07, 0x00, 0x00, 0x44, 0, 0, 0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        connect();
        const bytes good = server.build(1, 1, {1});
        server.send_raw(joined({r.header, good}));
        // The total, 10 + 9 = 19 bytes in the first row, shows that the good packet did arrive and
        // is stuck behind the bad header. Unlike a failed check byte, this leaves the connection
        // open.
        ASSERT_TRUE(
            pump_until([&] { return socket.buffered_bytes() == static_cast<int>(r.header.size() + good.size()); }));
        updates(3);
        EXPECT_EQ(count(kind::receive), 0);
        EXPECT_TRUE(socket.socket_active());
        // The next row can connect only after this close, and its exact byte total relies on the
        // new connection starting with an empty buffer.
        socket.socket_close();
    }
}

} // namespace

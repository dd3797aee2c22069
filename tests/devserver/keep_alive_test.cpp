/*
 * Checks the server's keep-alives from the client's side of a real connection. The fixture logs a
 * RawClient on, and each test then reads packets until a keep-alive comes and leaves it
 * unanswered, echoes it or echoes it altered. RawClient answers nothing by itself, so the test
 * alone decides what the server hears. Whether the server hung up is learned by reading on until
 * next() gives nothing and then asking closed().
 */
#include "devserver/common/deployment_secrets.h"
#include "devserver/common/md5.h"

#include "core/net/client_packet_codec.h"
#include "core/net/logon_records.h"
#include "core/net/packet_framer.h"

#include "loopback_client.h"
#include "running_devserver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

using devserver_test::deadline;
using devserver_test::LoopbackConnection;

struct Packet {
    std::uint16_t main = 0;
    std::uint16_t sub = 0;
    std::vector<unsigned char> payload;
};

/// The client's codec over a plain connection, so that the test decides whether keep-alives are echoed.
class RawClient {
public:
    RawClient(std::uint16_t port, const CipherConstants& constants) : connection_(port), codec_(constants) {}

    bool connected() const { return connection_.connected(); }

    // Lays out head and payload in one buffer and encrypts them in place, which is why the codec
    // is also told the buffer's full size. The payload has to fit behind the head in
    // kSendBufferSize bytes.
    bool send(std::uint16_t main, std::uint16_t sub, wire_bytes payload) {
        unsigned char packet[kSendBufferSize] = {};
        write_packet_head(packet, {0, 0, 0, {main, sub}});
        std::memcpy(packet + kPacketHeadSize, payload.data(), payload.size());
        const int length =
            codec_.EncryptBuffer(packet, kPacketHeadSize + static_cast<int>(payload.size()), sizeof packet);
        return length > 0 &&
               connection_.send_all({reinterpret_cast<const char*>(packet), static_cast<std::size_t>(length)});
    }

    /// The next packet, or nothing once the server closed the connection or the deadline passed.
    std::optional<Packet> next() {
        // Taken once for the whole call, so a trickle of bytes that never completes a packet
        // cannot extend the wait.
        const auto until = deadline();
        while (framer_.peek() != packet_framer::state::ready) {
            const LoopbackConnection::Received received = connection_.read_at_least(1, until);
            // Received bytes go to the framer before the close is looked at: a packet that arrives
            // together with the close is still returned, and only a later call gives nothing.
            framer_.append(reinterpret_cast<const unsigned char*>(received.bytes.data()),
                           static_cast<int>(received.bytes.size()));
            if (received.closed || received.timed_out) {
                closed_ = received.closed;
                if (framer_.peek() != packet_framer::state::ready) {
                    return std::nullopt;
                }
            }
        }
        // The framer may fill only kMaxPacketSize bytes; the rest is spare room for the codec,
        // which gets the full size.
        unsigned char packet[kMaxPacketSize + kMaxPadSize];
        const int length = framer_.take(packet, kMaxPacketSize);
        // A packet the codec rejects also gives nothing, but leaves closed_ as it was, so it does
        // not pass for a close by the server.
        if (!codec_.CrevasseBuffer(packet, length, sizeof packet)) {
            return std::nullopt;
        }
        const struct_packet_head head = read_packet_head(packet);
        return Packet{
            head.command.main, head.command.sub, std::vector<unsigned char>(packet + kPacketHeadSize, packet + length)};
    }

    /// The next keep-alive, passing over everything else.
    std::optional<Packet> next_keep_alive() {
        while (std::optional<Packet> packet = next()) {
            if (packet->main == kKeepAliveMain && packet->sub == kKeepAliveSub) {
                return packet;
            }
        }
        return std::nullopt;
    }

    // Changes only while next() reads: a close by the server stays unseen until the test has read
    // that far.
    bool closed() const { return closed_; }

private:
    LoopbackConnection connection_;
    client_packet_codec codec_;
    packet_framer framer_;
    bool closed_ = false;
};

/// Keep-alives every 100 ms.
class KeepAliveTest : public devserver_test::RunningDevserver {
protected:
    double speed() const override { return 50; }

    void SetUp() override {
        // The base goes first, because the constants are read through server_.
        RunningDevserver::SetUp();
        constants_ = devserver::codec_constants(server_->secrets().cipher);
    }

    // Returns as soon as the logon is sent. The answers to it stay unread in the connection, and
    // next_keep_alive() passes over them.
    std::unique_ptr<RawClient> logged_on() {
        auto client = std::make_unique<RawClient>(port("logon"), constants_);
        const tagClientVersions versions{2, 1, 1, 207, 101};
        const CMD_GP_LogonByAccounts logon =
            write_logon_by_accounts("wanglan", devserver::md5_hex_lower("123456"), "device", versions);
        EXPECT_TRUE(client->send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, bytes_of(logon)));
        return client;
    }

    CipherConstants constants_{};
};

TEST_F(KeepAliveTest, TheServerSendsKeepAlivesWithAPayloadAndClosesWhenNoEchoComes) {
    std::unique_ptr<RawClient> client = logged_on();
    const std::optional<Packet> keep_alive = client->next_keep_alive();
    ASSERT_TRUE(keep_alive);
    EXPECT_FALSE(keep_alive->payload.empty());
    // Ends at the close or at a deadline without a packet; closed() then tells the two apart.
    while (client->next()) {}
    EXPECT_TRUE(client->closed());
}

TEST_F(KeepAliveTest, AnEchoedKeepAliveKeepsTheConnectionAndTheNextOneCarriesANewPayload) {
    std::unique_ptr<RawClient> client = logged_on();
    std::set<std::string> payloads;
    for (int i = 0; i < 6; ++i) {
        const std::optional<Packet> keep_alive = client->next_keep_alive();
        ASSERT_TRUE(keep_alive) << "keep-alive " << i;
        // The set keeps distinct payloads only, so one repeat among the six would leave a size of
        // 5.
        payloads.insert(std::string(keep_alive->payload.begin(), keep_alive->payload.end()));
        ASSERT_TRUE(
            client->send(kKeepAliveMain, kKeepAliveSub, {keep_alive->payload.data(), keep_alive->payload.size()}));
    }
    EXPECT_EQ(payloads.size(), 6u);
    EXPECT_FALSE(client->closed());
}

TEST_F(KeepAliveTest, AWrongEchoClosesTheConnection) {
    std::unique_ptr<RawClient> client = logged_on();
    std::optional<Packet> keep_alive = client->next_keep_alive();
    ASSERT_TRUE(keep_alive);
    // Flipping all bits of the first byte makes the echo differ whatever the payload was, while
    // its length stays right.
    keep_alive->payload[0] ^= 0xFF;
    ASSERT_TRUE(client->send(kKeepAliveMain, kKeepAliveSub, {keep_alive->payload.data(), keep_alive->payload.size()}));
    while (client->next()) {}
    EXPECT_TRUE(client->closed());
}

} // namespace

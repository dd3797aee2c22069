// The room server's side of a seated player's answer to a watcher (101, 304), in literal bytes: the watcher of
// that player's chair hears it, nobody else does, and a malformed answer closes the sender's connection.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/net/frame_records.h"
#include "core/net/room_records.h"
#include "devserver/common/md5.h"
#include "packet_client.h"
#include "running_devserver.h"

namespace {

using devserver_test::PacketClient;
using devserver_test::ReceivedPacket;
using bytes = std::vector<unsigned char>;

const tagClientVersions kClient{.device_type = 2, .area_id = 1, .channel_id = 1, .kind_id = 207, .version = 101};

// A user id and password with a connection of its own. The password is kept as a bare pointer, so
// it must outlive the player; the callers pass string literals.
struct Player {
    Player(std::uint32_t id, const char* secret) : user_id(id), password(secret) {}
    std::uint32_t user_id;
    const char* password;
    PacketClient client;

    // Filters everything the client has received since it connected, in order of arrival. The list
    // is not cleared between steps, so a test waits for size 1, then 2, then 3, and reads the
    // newest answer at the index one below.
    std::vector<bytes> answers_heard() const {
        std::vector<bytes> found;
        for (const ReceivedPacket& p : client.packets())
            if (p.main == MDM_GF_FRAME && p.sub == SUB_GF_ALLOW_LOOK) found.push_back(p.payload);
        return found;
    }
    bool send(std::uint16_t main, std::uint16_t sub, const bytes& payload) {
        return client.send(main, sub, wire_bytes(payload.data(), payload.size()));
    }
};

class LookAnswerWireTest : public devserver_test::RunningDevserver {
protected:
    // The checks are EXPECT and not ASSERT because ASSERT returns without a value and so does not
    // compile in a function that returns one. A failed logon is therefore recorded, and the player
    // is still handed back.
    std::unique_ptr<Player> log_on(std::uint32_t user_id, const char* password) {
        auto p = std::make_unique<Player>(user_id, password);
        EXPECT_TRUE(p->client.connect(port("room:103:2")));
        EXPECT_TRUE(p->client.send_record(
            MDM_GR_LOGON, SUB_GR_LOGON_USERID, write_room_logon(user_id, devserver::md5_hex_lower(password), kClient)));
        EXPECT_TRUE(p->client.pump_until([&] { return p->client.count(MDM_GR_LOGON, SUB_GR_LOGON_FINISH) > 0; }));
        return p;
    }
    /// Pumps the player until the room has told it its own status `status`.
    static bool wait_status(Player& p, std::uint8_t status) {
        // The search covers packets that arrived before the call too, so it asks whether the
        // player has ever been told this status, not whether it is the latest. A status that
        // cannot be read is skipped.
        return p.client.pump_until([&] {
            for (const ReceivedPacket& packet : p.client.packets()) {
                if (packet.main != MDM_GR_USER || packet.sub != SUB_GR_USER_STATUS) continue;
                const auto s = read_user_status(packet.bytes());
                if (s && s->user_id == p.user_id && s->user_status == status) return true;
            }
            return false;
        });
    }

    void SetUp() override {
        RunningDevserver::SetUp();
        owner = log_on(10001, "123456");
        other = log_on(10002, "654321");
        watcher = log_on(10004, "111111");
        // Chairs 0 and 1 of table 0; the watcher looks at chair 0.
        ASSERT_TRUE(owner->send(MDM_GR_USER, SUB_GR_USER_SIT_REQ, {0xFF, 0xFF, 0, 0, 0, 0, 0}));
        // Both players send the same request, so the chairs depend on the order in which the
        // server handles them. The requests travel on separate connections; waiting here is what
        // puts the owner in chair 0 and the other player in chair 1.
        ASSERT_TRUE(wait_status(*owner, USER_STATUS_SEATED));
        ASSERT_TRUE(other->send(MDM_GR_USER, SUB_GR_USER_SIT_REQ, {0xFF, 0xFF, 0, 0, 0, 0, 0}));
        ASSERT_TRUE(wait_status(*other, USER_STATUS_SEATED));
        // User ids travel as four bytes, lowest first: 0x11, 0x27 is 0x2711, which is 10001, the
        // owner.
        ASSERT_TRUE(watcher->send(MDM_GR_USER, SUB_GR_USER_LOOKON_REQ, {0x11, 0x27, 0x00, 0x00}));
        ASSERT_TRUE(wait_status(*watcher, USER_STATUS_WATCHING));
    }

    std::unique_ptr<Player> owner, other, watcher;
};

TEST_F(LookAnswerWireTest, TheWatcherOfTheAnsweringPlayersChairHearsTheAnswer) {
    // The answer is two 32-bit values, lowest byte first: whom it is for (0x2714 is 10004, the
    // watcher), then 1 to allow or 0 to refuse.
    ASSERT_TRUE(owner->send(MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, {0x14, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
    ASSERT_TRUE(watcher->client.pump_until([&] { return watcher->answers_heard().size() == 1; }));
    // The server puts the answering player's id, 10001, in place of the watcher's and passes the
    // second value on as sent.
    EXPECT_EQ(watcher->answers_heard()[0], (bytes{0x11, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));

    // The player of another chair does not answer this watcher; the owner's refusal comes next.
    ASSERT_TRUE(other->send(MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, {0x14, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
    // The refusal ends in 0 where the other player's answer ended in 1, so the second entry shows
    // which of the two was passed on.
    ASSERT_TRUE(owner->send(MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, {0x14, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    ASSERT_TRUE(watcher->client.pump_until([&] { return watcher->answers_heard().size() == 2; }));
    EXPECT_EQ(watcher->answers_heard()[1], (bytes{0x11, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    // A well-formed answer with no effect leaves its sender connected, unlike the malformed ones
    // further down.
    EXPECT_FALSE(other->client.closed());

    // A watcher answers nobody, and an answer about a seated player goes nowhere.
    ASSERT_TRUE(watcher->send(MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, {0x11, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
    // 0x2712 is 10002, the seated player, who is not watching anyone.
    ASSERT_TRUE(owner->send(MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, {0x12, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
    // This valid answer serves as a marker. It follows the one about 10002 on the same connection,
    // so once the watcher has it, that earlier one has been dealt with and the empty lists below
    // mean something.
    ASSERT_TRUE(owner->send(MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, {0x14, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
    ASSERT_TRUE(watcher->client.pump_until([&] { return watcher->answers_heard().size() == 3; }));
    EXPECT_EQ(watcher->answers_heard()[2], (bytes{0x11, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(owner->answers_heard().empty());
    EXPECT_TRUE(other->client.pump_until([&] { return true; }));
    EXPECT_TRUE(other->answers_heard().empty());
}

struct malformed_case {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // just letters, digits or underscores.
    const char* what;
    bytes payload;
};

class MalformedAnswerTest : public LookAnswerWireTest, public testing::WithParamInterface<malformed_case> {};

TEST_P(MalformedAnswerTest, ClosesTheSendersConnectionAndTellsTheWatcherNothing) {
    ASSERT_TRUE(owner->send(MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, GetParam().payload));
    EXPECT_TRUE(owner->client.wait_for_close());
    // The owner went: the watcher hears its status, and no answer came before it.
    ASSERT_TRUE(watcher->client.pump_until([&] {
        for (const ReceivedPacket& packet : watcher->client.packets()) {
            if (packet.main != MDM_GR_USER || packet.sub != SUB_GR_USER_STATUS) continue;
            const auto s = read_user_status(packet.bytes());
            if (s && s->user_id == 10001 && s->user_status == USER_STATUS_GONE) return true;
        }
        return false;
    }));
    EXPECT_TRUE(watcher->answers_heard().empty());
}

// A good answer is eight bytes. The first case has the right length with 2 where 0 or 1 belongs;
// the others are seven and nine bytes long, so both the value and the exact length are covered.
INSTANTIATE_TEST_SUITE_P(
    Answers, MalformedAnswerTest,
    testing::Values(malformed_case{"AllowTwo", {0x14, 0x27, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}},
                    malformed_case{"Short", {0x14, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00}},
                    malformed_case{"Long", {0x14, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}}),
    [](const testing::TestParamInfo<malformed_case>& info) { return std::string(info.param.what); });

} // namespace

// The friend room's private tables on the wire: a table opened by its rule text, joined by its six-digit
// number, refused for a wrong number or a full table, and kept for a player whose connection closed until it
// logs on again. Requests and answers are literal bytes at literal offsets.
#include "devserver/common/md5.h"
#include "devserver/data/scenario_reader.h"
#include "devserver/devserver.h"

#include "core/net/room_records.h"

#include "../support/temp_folder.h"
#include "packet_client.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using devserver_test::PacketClient;

/// A connection of its own, owned by a pointer.
struct Peer final : PacketClient {};
using devserver_test::ReceivedPacket;
using bytes = std::vector<unsigned char>;

// Room 9 is the friend room and the default of logged_on; room 1 serves as the ordinary room. Five
// accounts are needed for the full-table case: an owner, three guests and 10005 as the fifth
// player. They share one password because the logons below hash that same text.
constexpr const char* kScenario = R"({
    "accounts": [{"id": 10001, "account": "wanglan", "password": "123456", "nickname": "wanglan"},
                 {"id": 10002, "account": "lanlan", "password": "123456", "nickname": "lanlan"},
                 {"id": 10003, "account": "qiyou03", "password": "123456", "nickname": "qiyou03"},
                 {"id": 10004, "account": "xinshou", "password": "123456", "nickname": "xinshou"},
                 {"id": 10005, "account": "laowu", "password": "123456", "nickname": "laowu"}],
    "rooms": [{"kind": 207, "id": 1, "name": "新手场"},
              {"kind": 207, "id": 9, "name": "好友房", "type": 5, "tables": 2}]
})";

const tagClientVersions kClient{.device_type = 2, .area_id = 1, .channel_id = 1, .kind_id = 207, .version = 101};

// GBK texts of the room server's refusals.
const bytes kNoSuchTable = {0xb7, 0xbf, 0xbc, 0xe4, 0xb2, 0xbb, 0xb4, 0xe6, 0xd4, 0xda, 0xa3, 0xac,
                            0xc7, 0xeb, 0xc8, 0xb7, 0xc8, 0xcf, 0xb7, 0xbf, 0xba, 0xc5, 0x00}; // 房间不存在，请确认房号
// The refusal test compares whole payloads, so the closing zero byte is part of both expected
// texts.
const bytes kTableFull = {0xb7, 0xbf, 0xbc, 0xe4, 0xc8, 0xcb, 0xca, 0xfd, 0xd2, 0xd1, 0xc2, 0xfa, 0x00}; // 房间人数已满

/// (2, 6): u32 user id, then the rule text in a zero-filled 1024-byte field.
bytes open_request(std::array<unsigned char, 4> user_id, const std::string& rule) {
    // 4 + 1024 = 1028 bytes. The rule must not exceed 1024 bytes, since the copy does no bounds
    // check of its own. An empty rule leaves the field all zeros.
    bytes b(1028, 0);
    std::copy(user_id.begin(), user_id.end(), b.begin());
    std::copy(rule.begin(), rule.end(), b.begin() + 4);
    return b;
}

/// (2, 7): the number in a zero-filled 32-byte field.
bytes join_request(const std::string& number) {
    bytes b(32, 0);
    std::copy(number.begin(), number.end(), b.begin());
    return b;
}

// Little-endian, low byte first: 0x11 0x27 reads as 0x2711, which is 10001. The at() calls throw
// on a payload that is too short, which fails the test instead of reading past the end.
std::uint16_t u16_at(const bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}
// The high half is made unsigned before the shift, so a value with its top bit set does not
// overflow a signed int. Bytes 05 29 03 00 give 0x2905 + (3 << 16) = 207109.
std::uint32_t u32_at(const bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(u16_at(b, at)) | static_cast<std::uint32_t>(u16_at(b, at + 2)) << 16;
}

class PrivateTableWire : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.made());
        devserver::ScenarioOrError read = devserver::read_scenario_text(kScenario, "private table scenario");
        ASSERT_TRUE(read.scenario.has_value()) << read.error;
        // The server starts on a scenario that was parsed without error, and the cipher is then
        // installed from the path it was given as its deployment file. Both must be done before a
        // test opens its first connection.
        server_ = std::make_unique<devserver::Devserver>(
            devserver::DevserverSettings{.data_dir = dir_.path() / "data",
                                         .deployment_file = dir_.path() / "deployment.json",
                                         .seed = 7,
                                         .speed = 4},
            *read.scenario);
        const std::optional<std::string> error = server_->start();
        ASSERT_EQ(error, std::nullopt) << *error;
        ASSERT_TRUE(devserver_test::install_deployment_cipher(dir_.path() / "deployment.json"));
    }

    // Names have the form room:kind:id, as in room:207:9. A function that returns a value cannot
    // use the fatal ASSERT macros, so an unknown name is recorded as a failure and 0 is returned.
    std::uint16_t port(const std::string& name) const {
        for (const devserver::NamedPort& each : server_->ports())
            if (each.name == name) return each.port;
        ADD_FAILURE() << "no server " << name;
        return 0;
    }

    /// A connection logged on to a room, its logon answers forgotten.
    std::unique_ptr<Peer> logged_on(std::uint32_t user_id, const std::string& room = "room:207:9") {
        // The checks are EXPECT because the function returns a value; a failed logon is reported
        // but the client is still handed back. Waiting for the finish message means the room has
        // accepted the user before a test sends its request.
        auto client = std::make_unique<Peer>();
        EXPECT_TRUE(client->connect(port(room)));
        EXPECT_TRUE(client->send_record(
            MDM_GR_LOGON, SUB_GR_LOGON_USERID, write_room_logon(user_id, devserver::md5_hex_lower("123456"), kClient)));
        EXPECT_TRUE(client->wait_for(MDM_GR_LOGON, SUB_GR_LOGON_FINISH));
        return client;
    }

    // A packet that never came becomes an empty payload, so the size check or comparison that
    // follows fails cleanly and no empty optional is dereferenced.
    static bytes payload_of(const std::optional<ReceivedPacket>& packet) { return packet ? packet->payload : bytes{}; }

    /// The own status messages of a user, as received by `client`.
    static std::vector<bytes> statuses_of(const PacketClient& client, std::uint32_t user_id) {
        // The payloads are copied in the order of arrival, so back() is the latest status. In this
        // message the user id is at byte 0, the table at 4, the chair at 6 and the status at 10;
        // the size check covers those reads.
        std::vector<bytes> found;
        for (const ReceivedPacket& p : client.packets())
            if (p.main == MDM_GR_USER && p.sub == SUB_GR_USER_STATUS && p.payload.size() >= 12 &&
                u32_at(p.payload, 0) == user_id)
                found.push_back(p.payload);
        return found;
    }

    /// Opens a table for 8 games as 10001; its number.
    std::string open_table(PacketClient& owner) {
        // The request carries the id 10001 as literal bytes, so the connection passed in must be
        // logged on as that user.
        EXPECT_TRUE(owner.send(MDM_GR_USER,
                               SUB_GR_USER_CREATE_TABLE_REQ,
                               wire_bytes(open_request({0x11, 0x27, 0x00, 0x00}, R"({"js":8,"pwd":1})"))));
        const bytes record = payload_of(owner.wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE));
        // A missing or short record yields an empty string, which callers catch by requiring six
        // characters. The number starts at byte 12 and is read up to its zero byte.
        if (record.size() < 44) return "";
        return std::string(reinterpret_cast<const char*>(&record[12]));
    }

    // Declared before the server so that it is destroyed after it: members go in reverse order,
    // and the server's data lies in this folder.
    testing_support::TempFolder dir_{"wlqp-private-table-"};
    std::unique_ptr<devserver::Devserver> server_;
};

TEST_F(PrivateTableWire, OpeningSeatsTheOwnerAtATableWithASixDigitNumberStartingWithOne) {
    auto owner = logged_on(10001);
    ASSERT_TRUE(owner->send(MDM_GR_USER,
                            SUB_GR_USER_CREATE_TABLE_REQ,
                            wire_bytes(open_request({0x11, 0x27, 0x00, 0x00}, R"({"js":8,"pwd":1})"))));
    const bytes record = payload_of(owner->wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE));
    ASSERT_EQ(record.size(), 44u);
    EXPECT_EQ(u16_at(record, 2), 0u); // no game played yet
    EXPECT_EQ(bytes(record.begin() + 4, record.begin() + 12),
              (bytes{0x08, 0x00, 0x00, 0x00, 0x11, 0x27, 0x00, 0x00})); // 8 games, owner 10001
    EXPECT_EQ(record[12], '1');
    // Bytes 13 to 17 are the five digits after the leading 1, and the zero at byte 18 proves that
    // the number is exactly six characters long.
    for (std::size_t i = 13; i < 18; ++i) EXPECT_TRUE(record[i] >= '0' && record[i] <= '9') << i;
    EXPECT_EQ(record[18], 0x00);

    // The seat status is a separate message from the table record, so its arrival is awaited on
    // its own; the check also makes back() valid.
    ASSERT_TRUE(owner->pump_until([&] { return !statuses_of(*owner, 10001).empty(); }));
    const bytes status = statuses_of(*owner, 10001).back();
    EXPECT_EQ(u16_at(status, 4), u16_at(record, 0)); // the table of the record
    EXPECT_EQ(u16_at(status, 6), 0u);                // chair 0
    EXPECT_EQ(status[10], USER_STATUS_SEATED);
}

TEST_F(PrivateTableWire, AnEmptyRuleOpensFourGamesAndABadRuleIsRefused) {
    auto owner = logged_on(10001);
    // 5 games is neither of the two accepted series, so the answer is the sit refusal and not a
    // table record.
    ASSERT_TRUE(owner->send(MDM_GR_USER,
                            SUB_GR_USER_CREATE_TABLE_REQ,
                            wire_bytes(open_request({0x11, 0x27, 0x00, 0x00}, R"({"js":5,"pwd":1})"))));
    EXPECT_TRUE(owner->wait_for(MDM_GR_USER, SUB_GR_SIT_FAILED));

    auto again = logged_on(10002);
    ASSERT_TRUE(
        again->send(MDM_GR_USER, SUB_GR_USER_CREATE_TABLE_REQ, wire_bytes(open_request({0x12, 0x27, 0x00, 0x00}, ""))));
    const bytes record = payload_of(again->wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE));
    ASSERT_EQ(record.size(), 44u);
    // Four games as a u32, then the owner: 0x2712 is 10002.
    EXPECT_EQ(bytes(record.begin() + 4, record.begin() + 12), (bytes{0x04, 0x00, 0x00, 0x00, 0x12, 0x27, 0x00, 0x00}));
}

TEST_F(PrivateTableWire, AJoinByNumberSeatsThePlayerOnTheNextChair) {
    auto owner = logged_on(10001);
    const std::string number = open_table(*owner);
    ASSERT_EQ(number.size(), 6u);
    auto guest = logged_on(10002);
    ASSERT_TRUE(guest->send(MDM_GR_USER, SUB_GR_USER_JOIN_TABLE_REQ, wire_bytes(join_request(number))));
    const bytes record = payload_of(guest->wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE));
    ASSERT_EQ(record.size(), 44u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[12])), number);
    // Only statuses about 10002 count. The guest may also receive some about the owner, whose
    // chair is 0, while the guest must get chair 1.
    ASSERT_TRUE(guest->pump_until([&] { return !statuses_of(*guest, 10002).empty(); }));
    const bytes status = statuses_of(*guest, 10002).back();
    EXPECT_EQ(u16_at(status, 6), 1u);
    EXPECT_EQ(status[10], USER_STATUS_SEATED);
    // The owner hears of the guest at its table.
    EXPECT_TRUE(owner->pump_until([&] { return !statuses_of(*owner, 10002).empty(); }));
}

// One refused join. A null number differs from an empty one: null asks for the real number of the
// opened table, while "" sends a field of 32 zero bytes.
struct RefusedJoin {
    const char* name;
    const char* number; ///< null: the opened table's number
    int seated_before;  ///< players who join first
    bytes text;
};

class PrivateTableRefusal : public PrivateTableWire, public testing::WithParamInterface<RefusedJoin> {};

TEST_P(PrivateTableRefusal, IsTheSitRefusalWithTheRoomServersText) {
    const RefusedJoin& c = GetParam();
    auto owner = logged_on(10001);
    const std::string number = open_table(*owner);
    ASSERT_EQ(number.size(), 6u);
    std::vector<std::unique_ptr<Peer>> players;
    // The ids run from 10002 upwards, so at most three players fit before 10005, who is the late
    // one. With three, the owner makes four and the late player would be the fifth. Each join is
    // confirmed by its table record before the next begins, so the seats are surely taken when the
    // refusal is tested.
    for (int i = 0; i < c.seated_before; ++i) {
        players.push_back(logged_on(10002 + static_cast<std::uint32_t>(i)));
        ASSERT_TRUE(players.back()->send(MDM_GR_USER, SUB_GR_USER_JOIN_TABLE_REQ, wire_bytes(join_request(number))));
        ASSERT_TRUE(players.back()->wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE));
    }
    auto late = logged_on(10005);
    const std::string asked = c.number ? c.number : number;
    ASSERT_TRUE(late->send(MDM_GR_USER, SUB_GR_USER_JOIN_TABLE_REQ, wire_bytes(join_request(asked))));
    EXPECT_EQ(payload_of(late->wait_for(MDM_GR_USER, SUB_GR_SIT_FAILED)), c.text);
    // The refusal must come alone: a table record next to it would mean the player was seated
    // after all.
    EXPECT_EQ(late->count(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE), 0u);
}

INSTANTIATE_TEST_SUITE_P(Join, PrivateTableRefusal,
                         testing::Values(RefusedJoin{"no_such_number", "199999", 0, kNoSuchTable},
                                         RefusedJoin{"number_of_no_table", "654321", 0, kNoSuchTable},
                                         RefusedJoin{"empty_number", "", 0, kNoSuchTable},
                                         RefusedJoin{"fifth_player", nullptr, 3, kTableFull}),
                         [](const testing::TestParamInfo<RefusedJoin>& info) { return std::string(info.param.name); });

TEST_F(PrivateTableWire, APlayerWhoseConnectionClosedKeepsItsChairOfflineAndComesBackToIt) {
    auto owner = logged_on(10001);
    const std::string number = open_table(*owner);
    ASSERT_EQ(number.size(), 6u);
    auto guest = logged_on(10002);
    ASSERT_TRUE(guest->send(MDM_GR_USER, SUB_GR_USER_JOIN_TABLE_REQ, wire_bytes(join_request(number))));
    ASSERT_TRUE(guest->pump_until([&] { return !statuses_of(*guest, 10002).empty(); }));

    owner->close();
    owner.reset();
    // The guest's connection is the observer, since the owner's is gone. Earlier statuses of the
    // owner may already be in the list, so only the latest is compared.
    ASSERT_TRUE(guest->pump_until([&] {
        auto seen = statuses_of(*guest, 10001);
        return !seen.empty() && seen.back()[10] == USER_STATUS_OFFLINE;
    }));
    const bytes offline = statuses_of(*guest, 10001).back();
    EXPECT_EQ(u16_at(offline, 6), 0u); // still on chair 0

    // Another room refuses the owner with the value that names this room: kind × 1000 + 100 + room id.
    PacketClient elsewhere;
    // This logon is written out because logged_on expects a finish message, and here the error
    // message is the right answer.
    ASSERT_TRUE(elsewhere.connect(port("room:207:1")));
    ASSERT_TRUE(elsewhere.send_record(
        MDM_GR_LOGON, SUB_GR_LOGON_USERID, write_room_logon(10001, devserver::md5_hex_lower("123456"), kClient)));
    const bytes refusal = payload_of(elsewhere.wait_for(MDM_GR_LOGON, SUB_GR_LOGON_ERROR));
    ASSERT_GE(refusal.size(), 4u);
    // Kind 207 and room 9 give 207 × 1000 + 100 + 9 = 207109, or 0x00032905, sent low byte first.
    EXPECT_EQ(bytes(refusal.begin(), refusal.begin() + 4), (bytes{0x05, 0x29, 0x03, 0x00})); // 207109

    // Logging on again: its own record sits at the table, the table's record comes before the logon ends.
    auto back = std::make_unique<Peer>();
    ASSERT_TRUE(back->connect(port("room:207:9")));
    ASSERT_TRUE(back->send_record(
        MDM_GR_LOGON, SUB_GR_LOGON_USERID, write_room_logon(10001, devserver::md5_hex_lower("123456"), kClient)));
    ASSERT_TRUE(back->wait_for(MDM_GR_LOGON, SUB_GR_LOGON_FINISH));
    // Nothing is pumped after the wait, so the list holds only what had arrived when the wait for
    // the logon's finish ended. Finding both records here shows that the client learns of its kept
    // seat without sending any request.
    const std::vector<ReceivedPacket>& packets = back->packets();
    const auto own = std::find_if(packets.begin(), packets.end(), [](const ReceivedPacket& p) {
        // The user id lies at byte 4 of this record, unlike the status message, where it is at
        // byte 0. Table, chair and status follow at 20, 22 and 26.
        return p.main == MDM_GR_USER && p.sub == SUB_GR_USER_COME && p.payload.size() >= 248 &&
               u32_at(p.payload, 4) == 10001;
    });
    ASSERT_NE(own, packets.end());
    EXPECT_EQ(u16_at(own->payload, 22), 0u); // chair 0
    // Only the low four bits of this byte are compared with the status.
    EXPECT_EQ(own->payload[26] & 0x0f, USER_STATUS_SEATED);
    const auto table = std::find_if(packets.begin(), packets.end(), [](const ReceivedPacket& p) {
        return p.main == MDM_GR_STATUS && p.sub == SUB_GR_PRIVATE_TABLE;
    });
    ASSERT_NE(table, packets.end());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&table->payload[12])), number);
    // The player's own record and the table record must name the same table, or the client would
    // be shown at one table with the number of another.
    EXPECT_EQ(u16_at(own->payload, 20), u16_at(table->payload, 0));
    // The other player hears it is back on its chair.
    EXPECT_TRUE(guest->pump_until([&] { return statuses_of(*guest, 10001).back()[10] == USER_STATUS_SEATED; }));
}

TEST_F(PrivateTableWire, AWatcherOrAnOrdinaryRoomKeepsNoSeatWhenTheConnectionCloses) {
    auto a = logged_on(10001, "room:207:1");
    // The request names no table, and the status that answers it is awaited so that the server has
    // handled it before the connection closes.
    ASSERT_TRUE(a->send_record(MDM_GR_USER, SUB_GR_USER_SIT_REQ, CMD_GR_UserSitReq{.table_id = kNoTable}));
    ASSERT_TRUE(a->pump_until([&] { return !statuses_of(*a, 10001).empty(); }));
    // The second user logs on before the first one leaves, because it is the one that must hear of
    // the departure. The status expected here is GONE, where the friend room reports OFFLINE.
    auto b = logged_on(10002, "room:207:1");
    a->close();
    ASSERT_TRUE(b->pump_until([&] {
        auto seen = statuses_of(*b, 10001);
        return !seen.empty() && seen.back()[10] == USER_STATUS_GONE;
    }));
}

} // namespace

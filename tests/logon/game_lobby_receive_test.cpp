// What the logon client reads from the logon server into the global data, and when it closes the connection.
#include <gtest/gtest.h>

#include <functional>

#include "lobby_fixture.h"

namespace {

using bytes_t = std::vector<std::uint8_t>;

void put(bytes_t& b, std::size_t offset, const bytes_t& value) {
    if (b.size() < offset + value.size()) b.resize(offset + value.size());
    std::copy(value.begin(), value.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
}

void put_text(bytes_t& b, std::size_t offset, const std::string& text) { put(b, offset, text_bytes(text)); }

/// A descriptor {u16 size, u16 type, data}.
bytes_t descriptor(std::uint8_t type, const bytes_t& data) {
    bytes_t d(4 + data.size(), 0);
    d[0] = static_cast<std::uint8_t>(data.size());
    d[2] = type;
    std::copy(data.begin(), data.end(), d.begin() + 4);
    return d;
}

/// The success record of user 10001: male, face 3, 2400 experience, phone bound, bound to WeChat, 88000 gold.
bytes_t success_record() {
    bytes_t b(112, 0);
    put(b, 0, {0x01});
    put(b, 2, {0x03, 0x00});
    put(b, 4, {0x11, 0x27, 0x00, 0x00});
    put(b, 12, {0x60, 0x09, 0x00, 0x00});
    put(b, 16, {0x00, 0x00, 0x00, 0x20});
    put(b, 32, {0x01, 0x00, 0x00, 0x00});
    put(b, 40, {0xC0, 0x57, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
    return b;
}

bytes_t with(bytes_t b, const bytes_t& tail) {
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

const bytes_t kAccount = descriptor(2, text_bytes("wanglan"));
const bytes_t kDigest = descriptor(3, text_bytes("e10adc3949ba59abbe56e057f20f883e"));
const bytes_t kNicknameGbk = descriptor(10, {0xCD, 0xFB, 0xE1, 0xB0, 0x00}); // 望岚
const bytes_t kPhone = descriptor(12, text_bytes("13800000001"));
const bytes_t kNicknameBase64 = descriptor(13, text_bytes("5pyb5bKa6ICB546L")); // 望岚老王

void receive(class_game_lobby& lobby, int main, int sub, bytes_t payload) {
    lobby.on_socket_receive(main, sub, payload.data(), static_cast<int>(payload.size()));
}

TEST_F(lobby_test, ASuccessFillsTheUserAndStoresTheAccountAfterTheCallbackSawIt) {
    g_the_global_data.set_version_value("face_url", "http://files.example/FACE/207/10001_3.jpg");
    g_the_global_data.set_version_value("loading_version", "7");
    ASSERT_TRUE(lobby.init_game_lobby("127.0.0.1", server.port(), "wanglan", "123456", LOGON_ACCOUNT, &callback, true));
    receive(lobby,
            7,
            100,
            with(success_record(), with(kAccount, with(kDigest, with(kNicknameGbk, with(kPhone, kNicknameBase64))))));

    ASSERT_EQ(callback.events.size(), 1u);
    EXPECT_EQ(callback.events[0].user_id_seen, 0) << "the callback sees the record before the client reads it";
    const struct_global_user_data& u = g_the_global_data.user_data;
    EXPECT_EQ(u.user_id, 10001);
    EXPECT_EQ(u.gender, 1);
    EXPECT_EQ(u.face_id, 3);
    EXPECT_EQ(u.experience, 2400);
    EXPECT_EQ(u.user_right, 0x20000000u);
    EXPECT_EQ(u.logon_extra, 1);
    EXPECT_EQ(u.gold, 88000);
    EXPECT_EQ(u.account, "wanglan");
    EXPECT_EQ(u.password_md5, "e10adc3949ba59abbe56e057f20f883e");
    EXPECT_EQ(u.password, "123456");
    EXPECT_EQ(u.extra_text, "13800000001");
    EXPECT_EQ(u.nickname, "望岚老王");
    EXPECT_EQ(u.face_url, "http://files.example/FACE/207/10001_3.jpg");
    EXPECT_EQ(u.face_path, engine::Director::instance().files().writable_path() + "face/10001_3.jpg");
    EXPECT_EQ(g_the_global_data.loading_version, "7");
    std::string account, password;
    g_the_global_data.get_local_accout(account, password);
    EXPECT_EQ(account, "wanglan");
    EXPECT_EQ(password, "e10adc3949ba59abbe56e057f20f883e");
}

TEST_F(lobby_test, ASuccessWithoutTheBase64NicknameShowsTheGbkOneInUtf8) {
    g_the_global_data.user_data.gold = 5;
    receive(lobby, 7, 100, with(success_record(), with(kAccount, with(kDigest, kNicknameGbk))));
    EXPECT_EQ(g_the_global_data.user_data.nickname, "望岚");
    EXPECT_EQ(g_the_global_data.user_data.face_url, "");
    EXPECT_EQ(g_the_global_data.user_data.face_path, "");
    EXPECT_EQ(g_the_global_data.loading_version, "0");
}

TEST_F(lobby_test, ASuccessResetsWhatAnEarlierUserLeft) {
    g_the_global_data.user_data.diamond = 99;
    g_the_global_data.user_data.nickname_gbk = "old";
    receive(lobby, 7, 100, success_record());
    EXPECT_EQ(g_the_global_data.user_data.diamond, 0);
    EXPECT_EQ(g_the_global_data.user_data.nickname_gbk, "");
    EXPECT_EQ(g_the_global_data.user_data.gold, 88000);
}

bytes_t game_kind(std::uint8_t kind_low, std::uint8_t kind_high, std::uint8_t first, const bytes_t& name) {
    bytes_t k(84, 0);
    put(k, 4, {kind_low, kind_high});
    put(k, 12, {first, 0x00, 0x00, 0x00});
    put(k, 16, name);
    return k;
}

TEST_F(lobby_test, TheGameRecordComesFromTheAppsOwnKind) {
    bytes_t kinds = with(game_kind(0x67, 0x00, 9, {0xC5, 0xA3, 0x00}), game_kind(0xCF, 0x00, 42, {0xC2, 0xE9, 0x00}));
    receive(lobby, 2, 101, kinds);
    EXPECT_EQ(g_the_global_data.game_data.kind_id, 207);
    EXPECT_EQ(g_the_global_data.game_data.first_value, 42);
    EXPECT_EQ(g_the_global_data.game_data.kind_name, std::string("\xC2\xE9"));
    bytes_t extension(12, 0);
    put(extension, 0, {0xCF, 0x00});
    put(extension, 4, {0x03, 0x00, 0x00, 0x00});
    put(extension, 8, {0x05, 0x00, 0x00, 0x00});
    receive(lobby, 2, 107, extension);
    EXPECT_EQ(g_the_global_data.game_data.second_value, 5);
    EXPECT_EQ(g_the_global_data.game_data.third_value, 3);
}

bytes_t room(std::uint8_t kind_low, std::uint8_t id, std::uint8_t type, std::uint16_t port, const std::string& name) {
    bytes_t r(64, 0);
    put(r, 2, {kind_low, 0x00});
    put(r, 4, {id, 0x00});
    put(r, 6, {type, 0x00});
    put(r, 8, {static_cast<std::uint8_t>(port & 0xFF), static_cast<std::uint8_t>(port >> 8)});
    put(r, 16, {0x7E, 0x00, 0x00, 0x00});
    put_text(r, 20, name);
    put(r, 52, {0x09});
    put(r, 62, {0x34, 0x12});
    return r;
}

bytes_t room_extension(std::uint8_t kind_low, std::uint8_t id) {
    bytes_t e(580, 0);
    put(e, 0, {kind_low, 0x00});
    put(e, 2, {id, 0x00});
    put(e, 4, {0x0C, 0x00, 0x00, 0x00});
    put(e, 16, {0xE8, 0x03, 0x00, 0x00});
    put(e, 20, {0x40, 0x0D, 0x03, 0x00});
    put_text(e, 32, "127.0.0.1");
    put_text(e, 68, "{\"desc\":\"d\"}");
    return e;
}

TEST_F(lobby_test, ARoomListReplacesTheLastAndItsExtensionsCompleteTheirRooms) {
    receive(lobby, 2, 103, with(room(0xCF, 1, 0, 4001, "room-a"), room(0x67, 1, 5, 4002, "room-b")));
    receive(lobby, 2, 103, with(room(0xCF, 2, 3, 4003, "room-c"), room(0x67, 2, 0, 4004, "room-d")));
    ASSERT_EQ(g_the_global_data.rooms.size(), 2u);
    const struct_room_data& first = g_the_global_data.rooms[0];
    EXPECT_EQ(first.name, "room-c");
    EXPECT_EQ(first.kind_id, 207);
    EXPECT_EQ(first.room_id, 2);
    EXPECT_EQ(first.room_type, 3);
    EXPECT_EQ(first.port, 4003);
    EXPECT_EQ(first.online_count, 126);
    EXPECT_EQ(first.carried_first, 9);
    EXPECT_EQ(first.carried_second, 0x1234);
    EXPECT_EQ(g_the_global_data.rooms[1].room_type, 1) << "type 0 is an ordinary room";

    receive(lobby, 2, 108, room_extension(0xCF, 9)); // no such room
    receive(lobby, 2, 108, room_extension(0x67, 2));
    EXPECT_EQ(g_the_global_data.rooms[0].address, "");
    EXPECT_EQ(g_the_global_data.rooms[0].limit_flags, 0);
    const struct_room_data& bull = g_the_global_data.rooms[1];
    EXPECT_EQ(bull.limit_flags, 0x0C);
    EXPECT_EQ(bull.min_gold, 1000);
    EXPECT_EQ(bull.max_gold, 200000);
    EXPECT_EQ(bull.address, "127.0.0.1");
    EXPECT_EQ(bull.extension, "{\"desc\":\"d\"}");
}

struct version_case {
    std::uint8_t minimum, latest;
    bool check_version;
    bool asks;
};

class version_check : public lobby_test, public testing::WithParamInterface<version_case> {};

TEST_P(version_check, AsksOnlyWhenTheAppIsTooOld) {
    const version_case& c = GetParam();
    ASSERT_TRUE(connect(LOGON_ACCOUNT, "wanglan", "123456", c.check_version));
    server.send_packet(3, 104, {c.latest, 0x00, 0x00, 0x00, c.minimum, 0x00, 0x00, 0x00});
    server.send_packet(9, 1, {}); // a marker: once it arrived, the check was handled
    ASSERT_TRUE(pump_until([&] { return callback.count(lobby_event::kind::receive) == 2 || server.client_closed(); }));
    EXPECT_EQ(callback.count(lobby_event::kind::version), c.asks ? 1 : 0);
    if (c.asks) {
        const lobby_event& asked = callback.events.back();
        EXPECT_EQ(asked.a, c.minimum);
        EXPECT_EQ(asked.b, c.latest);
        EXPECT_TRUE(pump_until([&] { return server.client_closed(); })) << "the connection is closed before asking";
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, version_check,
                         testing::Values(version_case{100, 102, true, true}, version_case{100, 102, false, false},
                                         version_case{102, 0, false, true}, version_case{102, 103, false, true},
                                         version_case{100, 101, true, false}, version_case{0, 0, true, false},
                                         version_case{101, 101, true, false}));

/// One packet the logon server sends.
struct packet_bytes {
    int main, sub;
    bytes_t payload;
};

/// A payload as the logon server may send it, what the client makes of it, and whether it closes the connection.
struct message_case {
    const char* name;
    std::vector<packet_bytes> before; // sent first, each taken
    packet_bytes packet;
    bool closes;
    std::function<void()> applied = [] {}; // checks what the packet changed (or left alone)
};

bytes_t padded(std::size_t size, std::initializer_list<std::pair<std::size_t, bytes_t>> parts) {
    bytes_t b(size, 0);
    for (const auto& [offset, part] : parts) put(b, offset, part);
    return b;
}

bytes_t text(const std::string& s) { return bytes_t(s.begin(), s.end()); }

// A room list of room 207:1 "room-a" for the room extension to complete.
const packet_bytes kRoomList{2, 103, padded(64, {{2, {0xCF, 0x00}}, {4, {0x01, 0x00}}, {20, text("room-a")}})};
// The limits of room 207:1: min gold 1000.
const bytes_t kLimits =
    padded(32, {{0, {0xCF, 0x00}}, {2, {0x01, 0x00}}, {4, {0x04, 0, 0, 0}}, {16, {0xE8, 0x03, 0, 0}}});

const struct_room_data& only_room() {
    static const struct_room_data none;
    return g_the_global_data.rooms.size() == 1 ? g_the_global_data.rooms[0] : none;
}

void expect_room(const std::string& address, const std::string& extension) {
    EXPECT_EQ(only_room().limit_flags, 4);
    EXPECT_EQ(only_room().min_gold, 1000);
    EXPECT_EQ(only_room().address, address);
    EXPECT_EQ(only_room().extension, extension);
}

// The descriptors at their largest: account 32 bytes and digest 33 (no NUL), nickname 32, phone 12, Base64 128.
const bytes_t kLongestDescriptors =
    with(descriptor(2, bytes_t(32, 'a')),
         with(descriptor(3, bytes_t(33, 'd')),
              with(descriptor(10, bytes_t(32, 'n')),
                   with(descriptor(12, bytes_t(12, '1')), descriptor(13, bytes_t(128, 'Q'))))));

std::vector<message_case> logon_server_cases() {
    return {
        {"SuccessOfTheRecordAlone",
         {},
         {7, 100, success_record()},
         false,
         [] {
             EXPECT_EQ(g_the_global_data.user_data.user_id, 10001);
             EXPECT_EQ(g_the_global_data.user_data.gold, 88000);
             EXPECT_EQ(g_the_global_data.user_data.account, "");
         }},
        {"SuccessWithItsLongestDescriptors",
         {},
         {7, 100, with(success_record(), kLongestDescriptors)},
         false,
         [] {
             const struct_global_user_data& u = g_the_global_data.user_data;
             EXPECT_EQ(u.account, std::string(32, 'a'));
             EXPECT_EQ(u.password_md5, std::string(33, 'd'));
             EXPECT_EQ(u.nickname_gbk, std::string(32, 'n'));
             EXPECT_EQ(u.extra_text, std::string(12, '1'));
         }},
        {"SuccessWithAnAccountWithoutItsNul",
         {},
         {7, 100, with(success_record(), descriptor(2, text("wanglan")))},
         false,
         [] { EXPECT_EQ(g_the_global_data.user_data.account, "wanglan"); }},
        {"ShortSuccess",
         {},
         {7, 100, bytes_t(111, 0)},
         true,
         [] { EXPECT_EQ(g_the_global_data.user_data.user_id, 0); }},
        {"FailureOfTheCodeAlone", {}, {7, 101, {0x03, 0x00, 0x00, 0x00}}, true},
        {"Failure", {}, {7, 101, {0x03, 0x00, 0x00, 0x00, 0x00}}, true},
        {"Finish", {}, {7, 102, {}}, true},
        {"VersionOfEightBytes", {}, {3, 104, {0x65, 0, 0, 0, 0x64, 0, 0, 0}}, false},
        {"VersionWithBytesBehind", {}, {3, 104, {0x65, 0, 0, 0, 0x64, 0, 0, 0, 0x09}}, false},
        {"ShortVersion", {}, {3, 104, bytes_t(7, 0)}, true},
        {"NoKinds", {}, {2, 101, {}}, false, [] { EXPECT_EQ(g_the_global_data.game_data.kind_id, 0); }},
        {"KindNameWithoutANul",
         {},
         {2, 101, padded(84, {{4, {0xCF, 0x00}}, {16, bytes_t(68, 'k')}})},
         false,
         [] { EXPECT_EQ(g_the_global_data.game_data.kind_name, std::string(68, 'k')); }},
        {"KindsOfAWrongSize", {}, {2, 101, bytes_t(85, 0)}, true},
        {"NoRooms", {kRoomList}, {2, 103, {}}, false, [] { EXPECT_TRUE(g_the_global_data.rooms.empty()); }},
        {"RoomNameWithoutANul",
         {},
         {2, 103, padded(64, {{2, {0xCF, 0x00}}, {20, bytes_t(32, 'r')}, {52, {0x09}}})},
         false,
         [] {
             EXPECT_EQ(only_room().name, std::string(32, 'r'));
             EXPECT_EQ(only_room().carried_first, 9);
         }},
        {"RoomsOfAWrongSize", {}, {2, 103, bytes_t(65, 0)}, true},
        {"ListFinished", {}, {2, 104, {}}, false},
        {"KindExtensionOfTwelveBytes",
         {},
         {2, 107, padded(12, {{0, {0xCF, 0x00}}, {4, {0x03}}, {8, {0x05}}})},
         false,
         [] {
             EXPECT_EQ(g_the_global_data.game_data.second_value, 5);
             EXPECT_EQ(g_the_global_data.game_data.third_value, 3);
         }},
        {"KindExtensionWithBytesBehind",
         {},
         {2, 107, padded(16, {{0, {0xCF, 0x00}}, {4, {0x03}}, {8, {0x05}}})},
         false,
         [] { EXPECT_EQ(g_the_global_data.game_data.second_value, 5); }},
        {"ShortKindExtension", {}, {2, 107, bytes_t(11, 0)}, true},
        {"RoomExtensionOfTheLimitsAlone", {kRoomList}, {2, 108, kLimits}, false, [] { expect_room("", ""); }},
        {"RoomExtensionCutInItsAddress",
         {kRoomList},
         {2, 108, with(kLimits, text("127.0"))},
         false,
         [] { expect_room("127.0", ""); }},
        {"RoomExtensionUnpadded",
         {kRoomList},
         {2, 108, padded(71, {{0, kLimits}, {32, text("127.0.0.1")}, {68, text("{}")}})},
         false,
         [] { expect_room("127.0.0.1", "{}"); }},
        {"RoomExtensionWithAJsonPastItsPadding",
         {kRoomList},
         {2, 108, with(padded(68, {{0, kLimits}}), text("{\"desc\":\"" + std::string(700, 'd') + "\"}"))},
         false,
         [] { expect_room("", "{\"desc\":\"" + std::string(700, 'd') + "\"}"); }},
        {"RoomExtensionPadded",
         {kRoomList},
         {2, 108, padded(580, {{0, kLimits}, {32, text("127.0.0.1")}, {68, text("{\"desc\":\"d\"}")}})},
         false,
         [] { expect_room("127.0.0.1", "{\"desc\":\"d\"}"); }},
        {"RoomExtensionOfAnotherRoom",
         {kRoomList},
         {2, 108, padded(32, {{0, {0xCF, 0x00}}, {2, {0x02, 0x00}}})},
         false,
         [] { EXPECT_EQ(only_room().limit_flags, 0); }},
        {"ShortRoomExtension",
         {kRoomList},
         {2, 108, bytes_t(kLimits.begin(), kLimits.end() - 1)},
         true,
         [] { EXPECT_EQ(only_room().limit_flags, 0); }},
        {"OtherMain", {}, {5, 1, bytes_t(3, 0)}, false},
    };
}

class server_message : public lobby_test, public testing::WithParamInterface<message_case> {};

TEST_P(server_message, IsAppliedAndClosesTheConnectionOnlyWhenMalformedOrFinal) {
    const message_case& c = GetParam();
    ASSERT_TRUE(connect(LOGON_ACCOUNT, "wanglan", "123456"));
    for (const packet_bytes& each : c.before) {
        server.send_packet(static_cast<std::uint16_t>(each.main), static_cast<std::uint16_t>(each.sub), each.payload);
    }
    server.send_packet(
        static_cast<std::uint16_t>(c.packet.main), static_cast<std::uint16_t>(c.packet.sub), c.packet.payload);
    server.send_packet(9, 1, {}); // a marker: once it arrived, the packet was handled
    const int expected = static_cast<int>(c.before.size()) + 2;
    ASSERT_TRUE(
        pump_until([&] { return callback.count(lobby_event::kind::receive) == expected || server.client_closed(); }));
    const lobby_event& seen = callback.events[c.before.size() + 1];
    EXPECT_EQ(seen.a, c.packet.main) << "the callback sees the message first";
    EXPECT_EQ(seen.b, c.packet.sub);
    if (c.closes) {
        EXPECT_TRUE(pump_until([&] { return server.client_closed(); }));
        EXPECT_EQ(callback.count(lobby_event::kind::close), 0) << "a close of its own is no close event";
    } else {
        EXPECT_EQ(callback.count(lobby_event::kind::receive), expected) << "the connection stayed for the marker";
        EXPECT_FALSE(server.client_closed());
    }
    c.applied();
}

INSTANTIATE_TEST_SUITE_P(Messages, server_message, testing::ValuesIn(logon_server_cases()),
                         [](const testing::TestParamInfo<message_case>& i) { return std::string(i.param.name); });

} // namespace

// What the logon client reads from the logon server into the global data, and when it closes the connection.
#include <gtest/gtest.h>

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
    bytes_t d{static_cast<std::uint8_t>(data.size()), 0x00, type, 0x00};
    d.insert(d.end(), data.begin(), data.end());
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
const bytes_t kNicknameGbk = descriptor(10, {0xCD, 0xFB, 0xE1, 0xB0, 0x00});  // 望岚
const bytes_t kPhone = descriptor(12, text_bytes("13800000001"));
const bytes_t kNicknameBase64 = descriptor(13, text_bytes("5pyb5bKa6ICB546L"));  // 望岚老王

void receive(class_game_lobby& lobby, int main, int sub, bytes_t payload) {
    lobby.on_socket_receive(main, sub, payload.data(), static_cast<int>(payload.size()));
}

TEST_F(lobby_test, ASuccessFillsTheUserAndStoresTheAccountAfterTheCallbackSawIt) {
    g_the_global_data.set_version_value("face_url", "http://files.example/FACE/207/10001_3.jpg");
    g_the_global_data.set_version_value("loading_version", "7");
    ASSERT_TRUE(lobby.init_game_lobby("127.0.0.1", server.port(), "wanglan", "123456", LOGON_ACCOUNT, &callback, true));
    receive(lobby, 7, 100, with(success_record(), with(kAccount, with(kDigest, with(kNicknameGbk, with(kPhone, kNicknameBase64))))));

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

    receive(lobby, 2, 108, room_extension(0xCF, 9));  // no such room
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
    server.send_packet(9, 1, {});  // a marker: once it arrived, the check was handled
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

struct message_case {
    const char* name;
    int main, sub;
    bytes_t payload;
    bool closes;
};

class server_message : public lobby_test, public testing::WithParamInterface<message_case> {};

TEST_P(server_message, ClosesTheConnectionOnlyWhenMalformedOrFinal) {
    const message_case& c = GetParam();
    ASSERT_TRUE(connect(LOGON_ACCOUNT, "wanglan", "123456"));
    server.send_packet(static_cast<std::uint16_t>(c.main), static_cast<std::uint16_t>(c.sub), c.payload);
    server.send_packet(9, 1, {});
    ASSERT_TRUE(pump_until([&] { return callback.count(lobby_event::kind::receive) == 2 || server.client_closed(); }));
    EXPECT_EQ(callback.events[1].a, c.main) << "the callback sees the message first";
    if (c.closes) {
        EXPECT_TRUE(pump_until([&] { return server.client_closed(); }));
        EXPECT_EQ(callback.count(lobby_event::kind::close), 0) << "a close of its own is no close event";
    } else {
        EXPECT_FALSE(server.client_closed());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, server_message,
    testing::Values(message_case{"ShortSuccess", 7, 100, bytes_t(111, 0), true},
                    message_case{"WholeSuccess", 7, 100, bytes_t(112, 0), false},
                    message_case{"Failure", 7, 101, {0x03, 0x00, 0x00, 0x00, 0x00}, true},
                    message_case{"Finish", 7, 102, {}, true},
                    message_case{"KindsOfAWrongSize", 2, 101, bytes_t(85, 0), true},
                    message_case{"RoomsOfAWrongSize", 2, 103, bytes_t(65, 0), true},
                    message_case{"NoRooms", 2, 103, {}, false},
                    message_case{"ShortVersion", 3, 104, bytes_t(7, 0), true},
                    message_case{"ListFinished", 2, 104, {}, false},
                    message_case{"OtherMain", 5, 1, bytes_t(3, 0), false}),
    [](const testing::TestParamInfo<message_case>& i) { return std::string(i.param.name); });

} // namespace

// The logon records the client sends, byte for byte: the record of each logon type as it reaches the server.
#include <gtest/gtest.h>

#include "lobby_fixture.h"

namespace {

using bytes_t = std::vector<std::uint8_t>;

struct field {
    std::size_t offset;
    bytes_t value;
};

const bytes_t kTwo{0x02, 0x00, 0x00, 0x00};
const bytes_t kOne{0x01, 0x00, 0x00, 0x00};
const bytes_t kKind207{0xCF, 0x00, 0x00, 0x00};
const bytes_t kVersion101{0x65, 0x00, 0x00, 0x00};
const bytes_t kZero4{0x00, 0x00, 0x00, 0x00};

struct record_case {
    const char* name;
    logon_type type;
    std::string account, password;
    const char* business_version;
    int sub;
    std::size_t size;
    std::vector<field> fields;
};

class logon_record : public lobby_test, public testing::WithParamInterface<record_case> {};

TEST_P(logon_record, ReachesTheServerAsItsLiteralBytes) {
    const record_case& c = GetParam();
    g_the_global_data.business_version_text = c.business_version;
    ASSERT_TRUE(connect(c.type, c.account, c.password));
    const server_packet& p = server.packets().front();
    EXPECT_EQ(p.main, 7);
    EXPECT_EQ(p.sub, c.sub);
    ASSERT_EQ(p.payload.size(), c.size);
    for (const field& f : c.fields)
        EXPECT_EQ(slice(p.payload, f.offset, f.value.size()), f.value) << "offset " << f.offset;
}

const record_case kRecords[] = {
    {"GuestSendsTheDigestOfItsGeneratedPassword",
     LOGON_GUEST,
     "",
     "",
     "101",
     7,
     132,
     {{0, kZero4},
      {4, text_bytes("378f410837680e34305ae74d24de944d")},
      {38, text_bytes("SERIAL-7")},
      {72, kTwo},
      {76, kOne},
      {80, kOne},
      {84, kKind207},
      {88, kVersion101},
      {92, bytes_t(40, 0)}}},
    {"GuestOfANewerAppSendsVersionZero", LOGON_GUEST, "", "", "100", 7, 132, {{84, kKind207}, {88, kZero4}}},
    {"AccountDigestsAStoredPasswordOfSixCharacters",
     LOGON_ACCOUNT,
     "wanglan",
     "123456",
     "101",
     5,
     192,
     {{0, bytes_t(38, 0)},
      {38, text_bytes("wanglan")},
      {70, text_bytes("e10adc3949ba59abbe56e057f20f883e")},
      {136, text_bytes("SERIAL-7")},
      {172, kTwo},
      {176, kOne},
      {180, kOne},
      {184, kKind207},
      {188, kVersion101}}},
    {"AccountDigestsAStoredValueOf31Characters",
     LOGON_ACCOUNT,
     "wanglan",
     std::string(31, 'a'),
     "101",
     5,
     192,
     {{70, text_bytes("3b0845db57c200be6052466f87b2198a")}}},
    {"AccountSendsAStoredValueOf32CharactersUnchanged",
     LOGON_ACCOUNT,
     "wanglan",
     "E10ADC3949BA59ABBE56E057F20F883E",
     "101",
     5,
     192,
     {{70, text_bytes("E10ADC3949BA59ABBE56E057F20F883E")}}},
    {"AccountOfANewerAppStillSends101", LOGON_ACCOUNT, "wanglan", "123456", "100", 5, 192, {{188, kVersion101}}},
    {"RegistrationDigestsThePassword",
     LOGON_REGISTER,
     "abc123",
     "abc123",
     "100",
     6,
     192,
     {{0, kZero4},
      {4, text_bytes("abc123")},
      {37, text_bytes("e99a18c428cb38d5f260853678922e03")},
      {138, text_bytes("SERIAL-7")},
      {172, kTwo},
      {176, kOne},
      {180, kOne},
      {184, kKind207},
      {188, kVersion101}}},
    {"WeChatSendsProviderSevenWithTheTokensDigest",
     LOGON_WEIXIN,
     "wx-user-1",
     "wx-token-1",
     "101",
     8,
     156,
     {{0, text_bytes("wx-user-1")},
      {33, text_bytes("3b8e21c75be7c84faf6b2986612d4144")},
      {99, text_bytes("SERIAL-7")},
      {132, {0x07, 0x00, 0x00, 0x00}},
      {136, kTwo},
      {140, kOne},
      {144, kOne},
      {148, kKind207},
      {152, kVersion101}}},
    {"PhoneSendsProvider100WithTheCodesDigest",
     LOGON_MOBILE,
     "13800000001",
     "4321",
     "101",
     8,
     156,
     {{0, text_bytes("13800000001")},
      {33, text_bytes("d93591bdf7860e1e4ee2fca799911215")},
      {132, {0x64, 0x00, 0x00, 0x00}}}},
};

INSTANTIATE_TEST_SUITE_P(Types, logon_record, testing::ValuesIn(kRecords),
                         [](const testing::TestParamInfo<record_case>& i) { return std::string(i.param.name); });

TEST_F(lobby_test, TheGuestsPasswordIsTheSquareOfADrawnNumberAndTheLogonKeepsIt) {
    int bound = 0;
    lobby.set_random([&bound](int b) {
        bound = b;
        return 9999;
    });
    ASSERT_TRUE(connect(LOGON_GUEST));
    EXPECT_EQ(bound, 10000);
    EXPECT_EQ(lobby.password(), "120978001"); // (1000 + 9999)^2
}

TEST_F(lobby_test, TheOverrideAddressReplacesTheGivenOne) {
    g_the_global_data.lobby_address_override = "127.0.0.1";
    g_the_global_data.lobby_port_override = server.port();
    ASSERT_TRUE(lobby.init_game_lobby("logon.invalid", 1, "wanglan", "123456", LOGON_ACCOUNT, &callback, true));
    EXPECT_TRUE(pump_until([&] { return !server.packets().empty(); }));
    EXPECT_EQ(lobby.port(), server.port());
}

TEST_F(lobby_test, ANewLogonIsNotRefusedByAConnectionLeftOpen) {
    ASSERT_TRUE(connect(LOGON_ACCOUNT, "wanglan", "123456"));
    // A server that went silent: the connection is still open when the player tries again.
    ASSERT_TRUE(lobby.init_game_lobby("127.0.0.1", server.port(), "wanglan", "123456", LOGON_ACCOUNT, &callback, true));
    EXPECT_TRUE(pump_until([&] { return server.accepted() == 2 && !server.packets().empty(); }));
}

TEST_F(lobby_test, AConnectFailureReachesTheCallbackAndSendsNothing) {
    refusing_port refusing;
    ASSERT_TRUE(lobby.init_game_lobby("127.0.0.1", refusing.port(), "", "", LOGON_GUEST, &callback, true));
    ASSERT_TRUE(pump_until([&] { return callback.count(lobby_event::kind::connect) == 1; }));
    EXPECT_NE(callback.events.front().a, 0);
}

} // namespace

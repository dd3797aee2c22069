#include "devserver/common/md5.h"

#include "core/net/logon_records.h"

#include "packet_client.h"
#include "running_devserver.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using devserver::md5_hex_lower;
using devserver_test::PacketClient;
using devserver_test::ReceivedPacket;

const tagClientVersions kClient{.device_type = 2, .area_id = 1, .channel_id = 1, .kind_id = 207, .version = 101};

class LogonServerTest : public devserver_test::RunningDevserver {
protected:
    /// Connects and sends one logon record; the client is then pumped by the test.
    template <class Record>
    void log_on(PacketClient& client, std::uint16_t sub, const Record& record) {
        ASSERT_TRUE(client.connect(port("logon")));
        ASSERT_TRUE(client.send_record(MDM_GP_LOGON, sub, record));
    }

    /// The answer to a logon: the success record once the logon has finished, or the failure.
    struct Answer {
        std::optional<logon_success> success;
        std::optional<logon_error> error;
    };
    Answer answer(PacketClient& client) {
        Answer a;
        client.pump_until([&] {
            return client.count(MDM_GP_LOGON, SUB_GP_LOGON_FINISH) > 0 ||
                   client.count(MDM_GP_LOGON, SUB_GP_LOGON_ERROR) > 0 || client.closed();
        });
        for (const ReceivedPacket& packet : client.packets()) {
            if (packet.main == MDM_GP_LOGON && packet.sub == SUB_GP_LOGON_SUCCESS) {
                a.success = read_logon_success(packet.bytes());
            } else if (packet.main == MDM_GP_LOGON && packet.sub == SUB_GP_LOGON_ERROR) {
                a.error = read_logon_error(packet.bytes());
            }
        }
        return a;
    }
};

TEST_F(LogonServerTest, GuestLogonGetsTheUserRecordTheVersionsAndTheServerListThenTheFinish) {
    PacketClient client;
    const std::string digest = md5_hex_lower("1234567");
    log_on(client, SUB_GP_LOGON_GUEST, write_logon_by_guest(digest, "device-guest-1", kClient));
    const Answer a = answer(client);
    ASSERT_TRUE(a.success) << "no logon success";
    ASSERT_FALSE(a.error);
    EXPECT_GE(a.success->record.user_id, 100001u);
    EXPECT_EQ(a.success->record.gold, 2000);
    EXPECT_EQ(a.success->record.user_right & USER_RIGHT_REGISTERED, 0u);
    EXPECT_EQ(a.success->password_md5, digest);
    EXPECT_EQ(a.success->account, "guest" + std::to_string(a.success->record.user_id));
    EXPECT_FALSE(a.success->nickname_base64.empty());

    const std::vector<ReceivedPacket>& packets = client.packets();
    ASSERT_FALSE(packets.empty());
    EXPECT_EQ(packets.front().main, MDM_GP_LOGON);
    EXPECT_EQ(packets.front().sub, SUB_GP_LOGON_SUCCESS);
    EXPECT_EQ(packets.back().main, MDM_GP_LOGON);
    EXPECT_EQ(packets.back().sub, SUB_GP_LOGON_FINISH);

    const auto version = client.wait_for(MDM_GP_SYSTEM, SUB_GP_VERSION);
    ASSERT_TRUE(version);
    const auto versions = read_version(version->bytes());
    ASSERT_TRUE(versions);
    EXPECT_EQ(versions->latest_version, 102u); // the scenario's "av" and "mv"
    EXPECT_EQ(versions->minimum_version, 100u);

    const auto kinds_packet = client.wait_for(MDM_GP_SERVER_LIST, SUB_GP_LIST_KIND);
    ASSERT_TRUE(kinds_packet);
    const auto kinds = read_game_kinds(kinds_packet->bytes());
    ASSERT_TRUE(kinds);
    std::set<int> kind_ids;
    for (const tagGameKind& kind : *kinds) {
        kind_ids.insert(kind.kind_id);
    }
    EXPECT_EQ(kind_ids, (std::set<int>{207, 103}));

    const auto servers_packet = client.wait_for(MDM_GP_SERVER_LIST, SUB_GP_LIST_SERVER);
    ASSERT_TRUE(servers_packet);
    const auto servers = read_game_servers(servers_packet->bytes());
    ASSERT_TRUE(servers);
    std::set<std::string> rooms;
    for (const tagGameServer& server : *servers) {
        const std::string name = "room:" + std::to_string(server.kind_id) + ":" + std::to_string(server.server_id);
        rooms.insert(name);
        EXPECT_EQ(server.server_port, port(name)) << name;
    }
    EXPECT_EQ(rooms, (std::set<std::string>{"room:207:1", "room:103:2", "room:207:9"}));
    EXPECT_EQ(client.count(MDM_GP_SERVER_LIST, SUB_GP_LIST_SERVER_EXTENSION), 3u);
    const auto extension_packet = client.wait_for(MDM_GP_SERVER_LIST, SUB_GP_LIST_SERVER_EXTENSION);
    ASSERT_TRUE(extension_packet);
    EXPECT_EQ(extension_packet->bytes().size(), 580u);
    const auto extension = read_game_server_extension(extension_packet->bytes());
    ASSERT_TRUE(extension);
    EXPECT_EQ(extension->limits.kind_id, 207);
    EXPECT_EQ(extension->limits.server_id, 1);
    EXPECT_EQ(extension->limits.limit_flags, LIMIT_MIN_GOLD);
    EXPECT_EQ(extension->limits.min_gold, 1000u);
    EXPECT_EQ(extension->address, "127.0.0.1");
    EXPECT_EQ(extension->extension, "{\"desc\":\"\xB5\xD7\xB7\xD6 100\",\"desc2\":\"\"}"); // 底分
    EXPECT_EQ(client.count(MDM_GP_SERVER_LIST, SUB_GP_LIST_FINISH), 1u);
}

class UnpaddedLogonServerTest : public LogonServerTest {
protected:
    bool unpadded_records() const override { return true; }
};

TEST_F(UnpaddedLogonServerTest, RoomExtensionsEndAfterTheirJsonNul) {
    PacketClient client;
    log_on(client, SUB_GP_LOGON_GUEST, write_logon_by_guest(md5_hex_lower("1"), "device-unpadded", kClient));
    ASSERT_TRUE(answer(client).success);
    std::vector<std::vector<std::uint8_t>> extensions;
    for (const ReceivedPacket& packet : client.packets()) {
        if (packet.main == MDM_GP_SERVER_LIST && packet.sub == SUB_GP_LIST_SERVER_EXTENSION) {
            const wire_bytes bytes = packet.bytes();
            extensions.emplace_back(bytes.begin(), bytes.end());
        }
    }
    ASSERT_EQ(extensions.size(), 3u);
    // Room 207:1 "底分 100": the limits, the address in its slot, then the JSON and its NUL: 68 + 30 + 1 bytes.
    const std::string json = "{\"desc\":\"\xB5\xD7\xB7\xD6 100\",\"desc2\":\"\"}";
    std::vector<std::uint8_t> expected(68, 0);
    expected[0] = 0xCF;
    expected[2] = 0x01;
    expected[4] = 0x04;                       // min gold
    expected[16] = 0xE8, expected[17] = 0x03; // 1000
    const std::string address = "127.0.0.1";
    std::copy(address.begin(), address.end(), expected.begin() + 32);
    expected.insert(expected.end(), json.begin(), json.end());
    expected.push_back(0);
    EXPECT_EQ(extensions[0], expected);
    for (const auto& each : extensions) {
        EXPECT_LT(each.size(), 580u);
        EXPECT_EQ(each.back(), 0);
    }
}

TEST_F(LogonServerTest, TheSameDeviceGetsItsGuestBackAndItsNewDigestServesTheAccountLogon) {
    std::uint32_t first_id = 0;
    {
        PacketClient client;
        log_on(client, SUB_GP_LOGON_GUEST, write_logon_by_guest(md5_hex_lower("1"), "device-guest-2", kClient));
        const Answer a = answer(client);
        ASSERT_TRUE(a.success);
        first_id = a.success->record.user_id;
    }
    PacketClient again;
    const std::string digest = md5_hex_lower("2");
    log_on(again, SUB_GP_LOGON_GUEST, write_logon_by_guest(digest, "device-guest-2", kClient));
    const Answer b = answer(again);
    ASSERT_TRUE(b.success);
    EXPECT_EQ(b.success->record.user_id, first_id);

    PacketClient stored;
    log_on(
        stored, SUB_GP_LOGON_ACCOUNTS, write_logon_by_accounts(b.success->account, digest, "device-guest-2", kClient));
    const Answer c = answer(stored);
    ASSERT_TRUE(c.success);
    EXPECT_EQ(c.success->record.user_id, first_id);
}

struct AccountCase {
    const char* name;
    const char* account;
    const char* password;
    std::optional<std::uint32_t> error; // none: a success
};

const AccountCase kAccountCases[] = {
    {"right_digest", "wanglan", "123456", std::nullopt},
    {"wrong_digest", "wanglan", "1234567", LOGON_ERROR_PASSWORD},
    {"unknown_account", "nobody", "123456", LOGON_ERROR_NO_ACCOUNT},
};

class AccountLogonTest : public LogonServerTest, public testing::WithParamInterface<AccountCase> {};

TEST_P(AccountLogonTest, ChecksThePasswordDigest) {
    PacketClient client;
    log_on(client,
           SUB_GP_LOGON_ACCOUNTS,
           write_logon_by_accounts(GetParam().account, md5_hex_lower(GetParam().password), "device-1", kClient));
    const Answer a = answer(client);
    if (GetParam().error) {
        ASSERT_TRUE(a.error);
        EXPECT_EQ(a.error->code, *GetParam().error);
        EXPECT_FALSE(a.error->text.empty());
        EXPECT_FALSE(a.success);
        EXPECT_EQ(client.count(MDM_GP_LOGON, SUB_GP_LOGON_FINISH), 0u);
    } else {
        ASSERT_TRUE(a.success);
        EXPECT_EQ(a.success->record.user_id, 10001u);
        EXPECT_EQ(a.success->record.gold, 88000);
        EXPECT_EQ(a.success->record.face_id, 3);
        EXPECT_EQ(a.success->record.gender, 1);
        EXPECT_EQ(a.success->record.experience, 2400u);
        EXPECT_EQ(a.success->account, "wanglan");
        EXPECT_EQ(a.success->nickname_gbk, "\xCD\xFB\xE1\xB0\xC0\xCF\xCD\xF5"); // 望岚老王
        EXPECT_EQ(a.success->nickname_base64, "5pyb5bKa6ICB546L");
    }
}

INSTANTIATE_TEST_SUITE_P(Logon, AccountLogonTest, testing::ValuesIn(kAccountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogonServerTest, RegistrationCreatesARegisteredAccountOnceAndRefusesBadNames) {
    const struct {
        const char* account;
        std::optional<std::uint32_t> error;
    } cases[] = {{"newplayer1", std::nullopt},
                 {"newplayer1", LOGON_ERROR_ACCOUNT_TAKEN},
                 {"short", LOGON_ERROR_ACCOUNT_NAME},
                 {"bad!name", LOGON_ERROR_ACCOUNT_NAME}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        PacketClient client;
        log_on(client,
               SUB_GP_REGISTER_ACCOUNTS,
               write_register_accounts(c.account, md5_hex_lower("secret"), "device-3", kClient));
        const Answer a = answer(client);
        if (c.error) {
            ASSERT_TRUE(a.error);
            EXPECT_EQ(a.error->code, *c.error);
        } else {
            ASSERT_TRUE(a.success);
            EXPECT_EQ(a.success->account, c.account);
            EXPECT_NE(a.success->record.user_right & USER_RIGHT_REGISTERED, 0u);
        }
    }
}

TEST_F(LogonServerTest, PhoneCodeLogonTakesTheLastCodeSentOnce) {
    server_->sms_outbox().send("13800000002", "4321");
    const auto try_code = [this](const char* code) {
        PacketClient client;
        log_on(client,
               SUB_GP_LOGON_PROVIDER,
               write_logon_by_provider("13800000002", md5_hex_lower(code), "device-4", PROVIDER_MOBILE, kClient));
        return answer(client);
    };
    const Answer wrong = try_code("1234");
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->code, LOGON_ERROR_CODE);

    const Answer right = try_code("4321");
    ASSERT_TRUE(right.success);
    EXPECT_EQ(right.success->record.user_id, 10002u); // the account bound to that number
    EXPECT_EQ(right.success->extra_text, "13800000002");

    const Answer used = try_code("4321");
    ASSERT_TRUE(used.error);
    EXPECT_EQ(used.error->code, LOGON_ERROR_CODE);
}

TEST_F(LogonServerTest, WeChatLogonTakesTheGrantedTokenOnceAndIsBound) {
    const std::string token = server_->provider_tokens().grant_wechat("wx-user-1");
    const auto try_token = [this](const std::string& password) {
        PacketClient client;
        log_on(client,
               SUB_GP_LOGON_PROVIDER,
               write_logon_by_provider("wx-user-1", md5_hex_lower(password), "device-5", PROVIDER_WEIXIN, kClient));
        return answer(client);
    };
    const Answer first = try_token(token);
    ASSERT_TRUE(first.success);
    EXPECT_NE(first.success->record.logon_extra, 0u);

    const Answer reused = try_token(token);
    ASSERT_TRUE(reused.error);
    EXPECT_EQ(reused.error->code, LOGON_ERROR_TOKEN);

    const Answer second = try_token(server_->provider_tokens().grant_wechat("wx-user-1"));
    ASSERT_TRUE(second.success);
    EXPECT_EQ(second.success->record.user_id, first.success->record.user_id);
}

TEST_F(LogonServerTest, RefusesRecordsNoClientSends) {
    const CMD_GP_LogonByGuest good = write_logon_by_guest(md5_hex_lower("1"), "device-6", kClient);
    CMD_GP_LogonByGuest wrong_kind = good;
    wrong_kind.versions.kind_id = 103;
    CMD_GP_LogonByGuest upper_digest = write_logon_by_guest("E10ADC3949BA59ABBE56E057F20F883E", "device-6", kClient);
    const std::vector<unsigned char> short_record(bytes_of(good).begin(), bytes_of(good).end() - 1);
    const std::vector<std::vector<unsigned char>> records = {
        short_record,
        std::vector<unsigned char>(bytes_of(wrong_kind).begin(), bytes_of(wrong_kind).end()),
        std::vector<unsigned char>(bytes_of(upper_digest).begin(), bytes_of(upper_digest).end()),
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        PacketClient client;
        ASSERT_TRUE(client.connect(port("logon")));
        ASSERT_TRUE(client.send(MDM_GP_LOGON, SUB_GP_LOGON_GUEST, {records[i].data(), records[i].size()}));
        const Answer a = answer(client);
        ASSERT_TRUE(a.error);
        EXPECT_EQ(a.error->code, LOGON_ERROR_BAD_RECORD);
    }
}

TEST_F(LogonServerTest, ASecondLogonOnTheSameConnectionClosesIt) {
    PacketClient client;
    log_on(client, SUB_GP_LOGON_ACCOUNTS, write_logon_by_accounts("wanglan", md5_hex_lower("123456"), "d", kClient));
    ASSERT_TRUE(answer(client).success);
    ASSERT_TRUE(client.send_record(MDM_GP_LOGON,
                                   SUB_GP_LOGON_ACCOUNTS,
                                   write_logon_by_accounts("wanglan", md5_hex_lower("123456"), "d", kClient)));
    EXPECT_TRUE(client.wait_for_close());
}

// `refuse` is left to the listener's own tests: it gives the port up, which another process may take meanwhile.
TEST_F(LogonServerTest, FaultModesStillApplyToTheLogonServer) {
    ASSERT_EQ(server_->set_fault("logon", devserver::FaultMode::close), std::nullopt);
    PacketClient closed;
    ASSERT_TRUE(closed.connect(port("logon")));
    EXPECT_TRUE(closed.wait_for_close());

    ASSERT_EQ(server_->set_fault("logon", devserver::FaultMode::none), std::nullopt);
    PacketClient served;
    log_on(served, SUB_GP_LOGON_ACCOUNTS, write_logon_by_accounts("wanglan", md5_hex_lower("123456"), "d", kClient));
    EXPECT_TRUE(answer(served).success);
}

} // namespace

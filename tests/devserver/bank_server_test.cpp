#include "devserver/common/md5.h"

#include "core/net/bank_records.h"
#include "core/net/room_records.h"

#include "packet_client.h"
#include "running_devserver.h"

#include <gtest/gtest.h>

namespace {

using devserver::md5_hex_lower;
using devserver_test::PacketClient;

class BankServerTest : public devserver_test::RunningDevserver {
protected:
    /// One request on a connection of its own, as the client makes it; the answer's packet.
    std::optional<devserver_test::ReceivedPacket> request(std::uint16_t sub, wire_bytes record) {
        PacketClient client;
        if (!client.connect(port("bank")) || !client.send(MDM_GB_BANK, sub, record)) {
            return std::nullopt;
        }
        if (!client.pump_until([&] { return !client.packets().empty() || client.closed(); }) ||
            client.packets().empty()) {
            return std::nullopt;
        }
        return client.packets().front();
    }

    std::optional<std::int64_t> balance(std::uint16_t kind) {
        const auto answer = request(SUB_GB_QUERY_GOLD, bytes_of(CMD_GB_QueryGold{.user_id = 10001, .gold_kind = kind}));
        if (!answer || answer->sub != SUB_GB_GOLD_INFO) {
            return std::nullopt;
        }
        const auto info = read_gold_info(answer->bytes());
        return info && info->gold_kind == kind ? std::optional(info->value) : std::nullopt;
    }

    std::optional<CMD_GB_TransferDone> transfer(bool deposit, std::int64_t amount, const char* password = "123456") {
        const auto answer = request(SUB_GB_TRANSFER_GOLD,
                                    bytes_of(write_transfer_gold(10001, deposit, amount, md5_hex_lower(password))));
        if (!answer || answer->sub != SUB_GB_TRANSFER_DONE) {
            last_failure = answer && answer->sub == SUB_GB_FAILURE ? read_bank_failure(answer->bytes()) : std::nullopt;
            return std::nullopt;
        }
        return read_transfer_done(answer->bytes());
    }

    std::optional<bank_failure> last_failure;
};

TEST_F(BankServerTest, DepositAndDrawMoveGoldBetweenPurseAndBank) {
    EXPECT_EQ(balance(BANK_GOLD_CARRIED), 88000);
    EXPECT_EQ(balance(BANK_GOLD_BANK), 0);

    const auto deposit = transfer(true, 10000);
    ASSERT_TRUE(deposit);
    EXPECT_EQ(deposit->direction, BANK_TRANSFER_DEPOSIT);
    EXPECT_EQ(deposit->first_value, 78000);  // carried
    EXPECT_EQ(deposit->second_value, 10000); // bank

    const auto draw = transfer(false, 4000);
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->direction, BANK_TRANSFER_WITHDRAW);
    EXPECT_EQ(draw->first_value, 6000);   // bank
    EXPECT_EQ(draw->second_value, 82000); // carried

    EXPECT_EQ(balance(BANK_GOLD_CARRIED), 82000);
    EXPECT_EQ(balance(BANK_GOLD_BANK), 6000);
}

struct TransferRefusalCase {
    const char* name;
    bool deposit;
    std::int64_t amount;
    const char* password;
    std::uint32_t code;
};

const TransferRefusalCase kTransferRefusals[] = {
    {"wrong_digest", true, 100, "654321", BANK_ERROR_PASSWORD},
    {"more_than_carried", true, 88001, "123456", BANK_ERROR_NOT_ENOUGH},
    {"more_than_banked", false, 1, "123456", BANK_ERROR_NOT_ENOUGH},
    {"nothing", true, 0, "123456", BANK_ERROR_AMOUNT},
    {"negative", false, -5, "123456", BANK_ERROR_AMOUNT},
};

class BankRefusalTest : public BankServerTest, public testing::WithParamInterface<TransferRefusalCase> {};

TEST_P(BankRefusalTest, LeavesTheBalancesAsTheyWere) {
    EXPECT_FALSE(transfer(GetParam().deposit, GetParam().amount, GetParam().password));
    ASSERT_TRUE(last_failure);
    EXPECT_EQ(last_failure->code, GetParam().code);
    EXPECT_FALSE(last_failure->text.empty());
    EXPECT_EQ(balance(BANK_GOLD_CARRIED), 88000);
    EXPECT_EQ(balance(BANK_GOLD_BANK), 0);
}

INSTANTIATE_TEST_SUITE_P(Bank, BankRefusalTest, testing::ValuesIn(kTransferRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BankServerTest, RefusesAPlayerAtATableAndTellsTheRoomOfNewGold) {
    const tagClientVersions client{.device_type = 2, .area_id = 1, .channel_id = 1, .kind_id = 207, .version = 101};
    PacketClient room;
    ASSERT_TRUE(room.connect(port("room:207:1")));
    ASSERT_TRUE(
        room.send_record(MDM_GR_LOGON, SUB_GR_LOGON_USERID, write_room_logon(10001, md5_hex_lower("123456"), client)));
    ASSERT_TRUE(room.wait_for(MDM_GR_LOGON, SUB_GR_LOGON_FINISH));

    // In the room but at no table: the room hears the new score.
    ASSERT_TRUE(transfer(true, 1000));
    const auto score = room.wait_for(MDM_GR_USER, SUB_GR_USER_SCORE);
    ASSERT_TRUE(score);
    EXPECT_EQ(read_user_score(score->bytes())->score.block.gold, 87000);

    ASSERT_TRUE(room.send_record(MDM_GR_USER, SUB_GR_USER_SIT_REQ, CMD_GR_UserSitReq{.table_id = kNoTable}));
    ASSERT_TRUE(room.wait_for(MDM_GR_USER, SUB_GR_USER_STATUS));
    EXPECT_FALSE(transfer(false, 1000));
    ASSERT_TRUE(last_failure);
    EXPECT_EQ(last_failure->code, BANK_ERROR_AT_TABLE);
}

TEST_F(BankServerTest, ARecordNoClientSendsIsRefused) {
    CMD_GB_TransferGold both = write_transfer_gold(10001, true, 5, md5_hex_lower("123456"));
    both.withdraw = 1;
    const auto answer = request(SUB_GB_TRANSFER_GOLD, bytes_of(both));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->sub, SUB_GB_FAILURE);
    EXPECT_EQ(read_bank_failure(answer->bytes())->code, BANK_ERROR_BAD_RECORD);
}

} // namespace

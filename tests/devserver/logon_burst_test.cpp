// Fifty clients logging on at the same moment get what each would get alone: stored accounts, new guests (one
// account each, named by its id), and refusals, every answer whole and in order.
#include "devserver/common/md5.h"

#include "logon_burst.h"
#include "running_devserver.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using devserver::md5_hex_lower;
using devserver_test::BurstLogon;
using devserver_test::BurstOutcome;

const tagClientVersions kClient{.device_type = 2, .area_id = 1, .channel_id = 1, .kind_id = 207, .version = 101};

// A logon's whole answer for the test scenario's three rooms.
const std::vector<std::pair<int, int>> kSuccessOrder = {
    {7, 100}, {3, 104}, {2, 101}, {2, 107}, {2, 107}, {2, 103}, {2, 108}, {2, 108}, {2, 108}, {2, 104}, {7, 102}};

std::vector<std::pair<int, int>> order_of(const BurstOutcome& outcome) {
    std::vector<std::pair<int, int>> order;
    for (const CMD_Command& command : outcome.commands) {
        order.emplace_back(command.main, command.sub);
    }
    return order;
}

enum class Kind { account, guest, wrong_password };

struct Planned {
    Kind kind;
    std::string account; // the stored account, or the guest's device serial
    BurstLogon logon;
};

std::vector<Planned> plan(int round) {
    const std::pair<const char*, const char*> stored[] = {
        {"wanglan", "123456"}, {"lanlan", "654321"}, {"xinshou", "111111"}};
    std::vector<Planned> planned;
    for (int i = 0; i < 50; ++i) {
        const auto& [account, password] = stored[i % 3];
        const std::string serial = "burst-device-" + std::to_string(i);
        if (i % 5 == 4) {
            planned.push_back({Kind::wrong_password,
                               account,
                               devserver_test::burst_logon(
                                   SUB_GP_LOGON_ACCOUNTS,
                                   write_logon_by_accounts(account, md5_hex_lower("wrong"), serial, kClient))});
        } else if (i % 2 == 0) {
            planned.push_back({Kind::account,
                               account,
                               devserver_test::burst_logon(
                                   SUB_GP_LOGON_ACCOUNTS,
                                   write_logon_by_accounts(account, md5_hex_lower(password), serial, kClient))});
        } else {
            const std::string digest = md5_hex_lower(serial + "-" + std::to_string(round));
            planned.push_back(
                {Kind::guest,
                 serial,
                 devserver_test::burst_logon(SUB_GP_LOGON_GUEST, write_logon_by_guest(digest, serial, kClient))});
        }
    }
    return planned;
}

class LogonBurstTest : public devserver_test::RunningDevserver {
protected:
    /// One burst of the plan; the guests' user ids by device.
    std::map<std::string, std::uint32_t> burst(int round) {
        const std::vector<Planned> planned = plan(round);
        std::vector<BurstLogon> logons;
        for (const Planned& each : planned) {
            logons.push_back(each.logon);
        }
        const std::vector<BurstOutcome> outcomes = devserver_test::log_on_at_once(
            port("logon"), devserver::codec_constants(server_->secrets().cipher), logons);
        std::map<std::string, std::uint32_t> guests;
        for (std::size_t i = 0; i < planned.size(); ++i) {
            const BurstOutcome& outcome = outcomes[i];
            const Planned& expected = planned[i];
            SCOPED_TRACE("client " + std::to_string(i) + " (" + expected.account + ")");
            EXPECT_EQ(outcome.failure, "");
            if (expected.kind == Kind::wrong_password) {
                EXPECT_EQ(order_of(outcome), (std::vector<std::pair<int, int>>{{7, 101}}));
                EXPECT_EQ(outcome.error ? outcome.error->code : 0u, static_cast<std::uint32_t>(LOGON_ERROR_PASSWORD));
                continue;
            }
            EXPECT_EQ(order_of(outcome), kSuccessOrder);
            if (!outcome.success) {
                ADD_FAILURE() << "no logon success";
                continue;
            }
            const std::uint32_t id = outcome.success->record.user_id;
            if (expected.kind == Kind::account) {
                EXPECT_EQ(outcome.success->account, expected.account);
            } else {
                EXPECT_EQ(outcome.success->account, "guest" + std::to_string(id));
                EXPECT_TRUE(guests.emplace(expected.account, id).second);
            }
        }
        return guests;
    }
};

TEST_F(LogonBurstTest, FiftyAtOnceEachGetTheirOwnWholeAnswer) {
    const std::map<std::string, std::uint32_t> first = burst(1);
    ASSERT_EQ(first.size(), 20u);
    std::set<std::uint32_t> ids;
    for (const auto& [device, id] : first) {
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), first.size()) << "two devices got the same guest";

    // The same devices at once again find their guests, with the new digests.
    EXPECT_EQ(burst(2), first);
}

} // namespace

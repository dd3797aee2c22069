#include "devserver/control_channel.h"

#include "loopback_client.h"
#include "running_devserver.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <sstream>

namespace {

using devserver::ControlChannel;

class ControlChannelTest : public devserver_test::RunningDevserver {
protected:
    std::string answer(const std::string& line) { return ControlChannel(*server_).handle(line).json; }
};

TEST_F(ControlChannelTest, AnswersEachCommandWithOneJsonObject) {
    const std::pair<const char*, const char*> cases[] = {
        {"ping", "{}"},
        {"  ping \r", "{}"},
        {"", R"({"error":"empty command"})"},
        {"ping now", R"({"error":"usage: ping"})"},
        {"dance", R"({"error":"unknown command \"dance\""})"},
        {"sms 13800000001", R"({"error":"no SMS code was sent to 13800000001"})"},
        {"sms", R"({"error":"usage: sms <phone>"})"},
        {"fault logon", R"({"error":"usage: fault <server> <none|refuse|garbage|close>"})"},
        {"fault logon melt", R"({"error":"usage: fault <server> <none|refuse|garbage|close>"})"},
        {"fault moon close",
         R"x({"error":"no server named \"moon\" (there are logon, bank, http, upload, ws, room:207:1, room:103:2, room:207:9)"})x"},
        {"fault logon close", "{}"},
        {"fault config garbage", "{}"},
    };
    for (const auto& [line, json] : cases) {
        EXPECT_EQ(answer(line), json) << line;
    }
}

TEST_F(ControlChannelTest, PortsNameEveryServer) {
    rapidjson::Document ports;
    ports.Parse(answer("ports").c_str());
    ASSERT_TRUE(ports.IsObject());
    ASSERT_EQ(ports.MemberCount(), 8u);
    for (const devserver::NamedPort& each : server_->ports()) {
        ASSERT_TRUE(ports.HasMember(each.name.c_str())) << each.name;
        EXPECT_EQ(ports[each.name.c_str()].GetUint(), each.port) << each.name;
    }
}

TEST_F(ControlChannelTest, SmsAnswersTheLastCodeSentToTheNumber) {
    server_->sms_outbox().send("13800000001", "1234");
    server_->sms_outbox().send("13800000001", "5678");
    server_->sms_outbox().send("13800000002", "9999");
    EXPECT_EQ(answer("sms 13800000001"), R"({"code":"5678"})");
}

TEST_F(ControlChannelTest, LoopAnswersLineByLineAndStopsAtQuit) {
    std::istringstream in("ping\nbogus\nquit\nping\n");
    std::ostringstream out;
    ControlChannel channel(*server_);
    devserver::run_control_loop(in, out, channel);
    EXPECT_EQ(out.str(), "{}\n{\"error\":\"unknown command \\\"bogus\\\"\"}\n{}\n");
}

TEST_F(ControlChannelTest, LoopEndsAtTheEndOfInput) {
    std::istringstream in("ping");
    std::ostringstream out;
    ControlChannel channel(*server_);
    devserver::run_control_loop(in, out, channel);
    EXPECT_EQ(out.str(), "{}\n");
}

TEST_F(ControlChannelTest, FaultTakesEffectBeforeTheAnswer) {
    ASSERT_EQ(answer("fault logon refuse"), "{}");
    devserver_test::LoopbackConnection refused(port("logon"));
    EXPECT_EQ(refused.connect_error(), ECONNREFUSED);
    ASSERT_EQ(answer("fault logon none"), "{}");
    devserver_test::LoopbackConnection accepted(port("logon"));
    EXPECT_TRUE(accepted.connected());
}

} // namespace

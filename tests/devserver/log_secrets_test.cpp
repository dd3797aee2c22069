// What the devserver logs of a client's requests and WebSocket texts: everything but the secrets in them.
#include "log_lines.h"
#include "loopback_client.h"
#include "running_devserver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using devserver_test::LoopbackConnection;
using devserver_test::masked_text_frame;

constexpr const char* kDigest = "e10adc3949ba59abbe56e057f20f883e"; // wanglan's "123456"

// Captures the log for the whole life of the fixture. The tap is set when log_ is constructed,
// before SetUp runs, so lines logged during SetUp are kept too.
class LogSecretsTest : public devserver_test::RunningDevserver {
protected:
    std::vector<std::string> lines() { return log_.all(); }
    std::string wait_for_line(const std::string& text) { return log_.wait_for(text); }

    devserver_test::LogLines log_;
};

TEST_F(LogSecretsTest, NeitherAQueryNorAWebSocketLoginLeavesItsDigestInTheLog) {
    const std::string target = std::string("/v2/user/changeuser?numid=10001&userid=wanglan&password=") + kDigest +
                               "&token=wx-0815&app_key=7-839";
    devserver_test::http_request(port("http"), "GET", target);
    // The log is waited for because a line may come from another thread after the client has moved
    // on. An empty result means that none came in time.
    EXPECT_NE(wait_for_line("GET /v2/user/changeuser?numid=10001&userid=wanglan&password=***&token=***&app_key=7-839 "
                            "-> "),
              "");

    LoopbackConnection ws(port("ws"));
    ASSERT_TRUE(ws.connected());
    ASSERT_TRUE(devserver_test::open_websocket(ws));
    ASSERT_TRUE(
        ws.send_all(masked_text_frame(std::string(R"({"cmd":"login","userid":10001,"passwd":")") + kDigest + "\"}")));
    // This text is expected to be reported as malformed, which shows that the masking covers the
    // error path as well.
    ASSERT_TRUE(ws.send_all(masked_text_frame(std::string(R"({"cmd":"reportpos","passwd":")") + kDigest + "\"}")));
    // The 74 bytes are the size as received: 40 before the digest, 32 of digest and 2 after it.
    // The masked text is shorter.
    EXPECT_NE(wait_for_line(R"(received 74 bytes: {"cmd":"login","userid":10001,"passwd":"***"})"), "");
    EXPECT_NE(wait_for_line("user 10001 logged on"), "");
    EXPECT_NE(wait_for_line(R"(malformed reportpos: {"cmd":"reportpos","passwd":"***"})"), "");

    // Comes after the waits, so that the lines they name are already in the list. It searches the
    // other captured lines too, and also for the signing key, which the test itself never sent.
    for (const std::string& line : lines()) {
        EXPECT_EQ(line.find(kDigest), std::string::npos) << line;
        EXPECT_EQ(line.find("wx-0815"), std::string::npos) << line;
        EXPECT_EQ(line.find(server_->secrets().signing_key), std::string::npos) << line;
    }
}

} // namespace

#include "devserver/channel_services.h"
#include "devserver/data/account_store.h"
#include "devserver/devserver.h"
#include "devserver/ws/ws_service.h"

#include "log_lines.h"
#include "loopback_client.h"
#include "running_devserver.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

using devserver_test::deadline;
using devserver_test::http_request;
using devserver_test::HttpReply;
using devserver_test::LoopbackConnection;

constexpr const char* kConfigTarget = "/mobile/config.php?kindid=207&areaid=1&channel=1&version=101&keyword=WLQP";

rapidjson::Document read_json_file(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    return document;
}

std::string text_of(const rapidjson::Value& value) {
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : "<not a string>";
}

std::vector<std::string> member_names(const rapidjson::Value& object) {
    std::vector<std::string> names;
    for (const auto& member : object.GetObject()) {
        names.emplace_back(member.name.GetString());
    }
    return names;
}

void expect_byte_permutation(const rapidjson::Value& map, const std::array<std::uint8_t, 256>& expected) {
    ASSERT_TRUE(map.IsArray());
    ASSERT_EQ(map.Size(), 256u);
    std::set<unsigned> seen;
    for (rapidjson::SizeType i = 0; i < 256; ++i) {
        ASSERT_TRUE(map[i].IsUint());
        EXPECT_EQ(map[i].GetUint(), expected[i]);
        seen.insert(map[i].GetUint());
    }
    EXPECT_EQ(seen.size(), 256u);
    EXPECT_EQ(*seen.rbegin(), 255u);
}

using DevserverTest = devserver_test::RunningDevserver;

TEST_F(DevserverTest, WritesTheDeploymentFileWithEveryKeyOnListeningPorts) {
    const rapidjson::Document deployment = read_json_file(deployment_file());
    ASSERT_TRUE(deployment.IsObject()) << "not JSON";
    const std::vector<std::string> keys = {"logon_server",
                                           "bank_server",
                                           "config_service",
                                           "ws_address",
                                           "api_base_v1",
                                           "api_base_v2",
                                           "file_host",
                                           "upload_url",
                                           "signing_key",
                                           "app_key",
                                           "cipher",
                                           "links"};
    EXPECT_EQ(member_names(deployment), keys);

    const std::string http = std::to_string(port("http"));
    EXPECT_EQ(text_of(deployment["logon_server"]["host"]), "127.0.0.1");
    EXPECT_EQ(deployment["logon_server"]["port"].GetUint(), port("logon"));
    EXPECT_EQ(text_of(deployment["bank_server"]["host"]), "127.0.0.1");
    EXPECT_EQ(deployment["bank_server"]["port"].GetUint(), port("bank"));
    EXPECT_EQ(text_of(deployment["config_service"]), "http://127.0.0.1:" + http);
    EXPECT_EQ(text_of(deployment["ws_address"]), "ws://127.0.0.1:" + std::to_string(port("ws")));
    EXPECT_EQ(text_of(deployment["api_base_v1"]), "http://127.0.0.1:" + http + "/");
    EXPECT_EQ(text_of(deployment["api_base_v2"]), "http://127.0.0.1:" + http + "/");
    EXPECT_EQ(text_of(deployment["file_host"]), "http://127.0.0.1:" + http + "/");
    EXPECT_EQ(text_of(deployment["upload_url"]), "http://127.0.0.1:" + std::to_string(port("upload")) + "/upload");
    EXPECT_EQ(text_of(deployment["signing_key"]), server_->secrets().signing_key);
    EXPECT_EQ(text_of(deployment["app_key"]), "7-839");
    EXPECT_EQ(text_of(deployment["links"]["share"]), "http://share.example/");

    const rapidjson::Value& cipher = deployment["cipher"];
    const std::vector<std::string> cipher_keys = {
        "send_byte_map", "recv_byte_map", "packet_key", "multiplier", "addend", "offset_step", "seed", "initial_key"};
    EXPECT_EQ(member_names(cipher), cipher_keys);
    const devserver::CipherConstants& expected = server_->secrets().cipher;
    expect_byte_permutation(cipher["send_byte_map"], expected.send_byte_map);
    expect_byte_permutation(cipher["recv_byte_map"], expected.recv_byte_map);
    EXPECT_EQ(cipher["packet_key"].GetUint(), expected.packet_key);
    EXPECT_EQ(cipher["multiplier"].GetUint(), expected.multiplier);
    EXPECT_EQ(cipher["addend"].GetUint(), expected.addend);
    EXPECT_EQ(cipher["offset_step"].GetUint(), expected.offset_step);
    EXPECT_EQ(cipher["seed"].GetUint(), expected.seed);
    EXPECT_EQ(cipher["initial_key"].GetUint(), expected.initial_key);

    std::set<std::uint16_t> distinct;
    for (const devserver::NamedPort& each : server_->ports()) {
        EXPECT_NE(each.port, 0) << each.name;
        distinct.insert(each.port);
        LoopbackConnection connection(each.port);
        EXPECT_TRUE(connection.connected()) << each.name;
    }
    EXPECT_EQ(distinct.size(), server_->ports().size());

    // Nothing but the file itself is left beside it.
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        entries.insert(entry.path().filename().string());
    }
    EXPECT_EQ(entries, (std::set<std::string>{"data", "deployment.json"}));
}

TEST_F(DevserverTest, SameSeedWritesSameSecretsOnOtherPorts) {
    const auto secrets_in = [](const rapidjson::Document& deployment) {
        return text_of(deployment["signing_key"]) + " " + std::to_string(deployment["cipher"]["packet_key"].GetUint()) +
               " " + std::to_string(deployment["cipher"]["send_byte_map"][0].GetUint()) + " " +
               std::to_string(deployment["cipher"]["send_byte_map"][255].GetUint());
    };
    const auto run_with_seed = [](std::uint64_t seed, const std::filesystem::path& dir) {
        devserver::Devserver other({.data_dir = dir / "data", .deployment_file = dir / "d.json", .seed = seed}, {});
        const std::optional<std::string> error = other.start();
        EXPECT_EQ(error, std::nullopt);
        return read_json_file(dir / "d.json");
    };
    const testing_support::TempFolder same_dir{"wlqp-devserver-test-"}, other_dir{"wlqp-devserver-test-"};
    ASSERT_TRUE(same_dir.made() && other_dir.made());
    const rapidjson::Document mine = read_json_file(deployment_file());
    const rapidjson::Document same = run_with_seed(20240501, same_dir.path());
    const rapidjson::Document other = run_with_seed(20240502, other_dir.path());
    EXPECT_EQ(secrets_in(same), secrets_in(mine));
    EXPECT_TRUE(same["cipher"] == mine["cipher"]);
    EXPECT_NE(same["logon_server"]["port"].GetUint(), mine["logon_server"]["port"].GetUint());
    EXPECT_NE(secrets_in(other), secrets_in(mine));
}

TEST_F(DevserverTest, KeepsTheScenarioAccountsInTheDataDirectory) {
    devserver::AccountStore store;
    ASSERT_EQ(store.open(dir_.path() / "data" / "devserver.db"), std::nullopt);
    const std::optional<devserver::StoredAccount> account = store.find("wanglan");
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->gold, 88000);
}

TEST_F(DevserverTest, ConfigServiceAnswersOverLoopback) {
    const HttpReply reply = http_request(port("http"), "GET", kConfigTarget);
    ASSERT_EQ(reply.status, 200) << reply.raw;
    EXPECT_NE(reply.raw.find("Content-Type: application/json"), std::string::npos) << reply.raw;
    EXPECT_EQ(reply.body,
              R"({"rescode":0,"resmsg":"","resdata":["create table if not exists updateurl(address text);",)"
              R"("DELETE FROM notice2"],)"
              R"("bv":"101","mv":"100","config":{"lv":"3","av":"102"}})");
}

TEST_F(DevserverTest, UnknownPathGets404Envelope) {
    for (const char* target : {"/mobile/config.php.bak?kindid=207", "/", "/v2/no/such/api?areaid=1"}) {
        const HttpReply reply = http_request(port("http"), "GET", target);
        EXPECT_EQ(reply.status, 404) << target;
        rapidjson::Document body;
        body.Parse(reply.body.c_str());
        ASSERT_TRUE(body.IsObject()) << reply.raw;
        EXPECT_EQ(body["rescode"].GetInt(), 404) << target;
        EXPECT_TRUE(body["resmsg"].IsString());
    }
    EXPECT_EQ(http_request(port("upload"), "POST", "/nothing").status, 404);
}

TEST_F(DevserverTest, AnswersSeveralRequestsOnOneConnection) {
    LoopbackConnection connection(port("http"));
    ASSERT_TRUE(connection.connected());
    const std::string request = std::string("GET ") + kConfigTarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_TRUE(connection.send_all(request + request));
    for (int i = 0; i < 2; ++i) {
        const HttpReply reply = devserver_test::parse_http_reply(connection.read_http_response(deadline()).bytes);
        EXPECT_EQ(reply.status, 200) << "reply " << i;
        EXPECT_NE(reply.body.find("\"rescode\":0"), std::string::npos) << reply.raw;
    }
}

TEST_F(DevserverTest, AnswersExpectContinueBeforeTheBodyIsSent) {
    LoopbackConnection connection(port("upload"));
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(
        connection.send_all("POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\n"
                            "Expect: 100-continue\r\n\r\n"));
    const std::string interim = connection.read_http_response(deadline()).bytes;
    EXPECT_EQ(interim.rfind("HTTP/1.1 100 Continue\r\n", 0), 0u) << interim;
    ASSERT_TRUE(connection.send_all("body"));
    const HttpReply reply = devserver_test::parse_http_reply(connection.read_http_response(deadline()).bytes);
    EXPECT_EQ(reply.status, 400) << reply.raw; // four bytes are not a multipart form
}

TEST_F(DevserverTest, AcceptsWebSocketHandshakeAndClose) {
    LoopbackConnection connection(port("ws"));
    ASSERT_TRUE(connection.connected());
    // The handshake, key and answer of RFC 6455's example.
    ASSERT_TRUE(
        connection.send_all("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"));
    const std::string handshake = connection.read_http_response(deadline()).bytes;
    EXPECT_EQ(handshake.rfind("HTTP/1.1 101", 0), 0u) << handshake;
    EXPECT_NE(handshake.find("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo="), std::string::npos) << handshake;
    // A masked "Hello" (RFC 6455, 5.7), then a masked close without a status.
    ASSERT_TRUE(connection.send_all(std::string("\x81\x85\x37\xfa\x21\x3d\x7f\x9f\x4d\x51\x58", 11)));
    ASSERT_TRUE(connection.send_all(std::string("\x88\x80\x00\x00\x00\x00", 6)));
    const LoopbackConnection::Received closing = connection.read_until_closed(deadline());
    EXPECT_TRUE(closing.closed);
    ASSERT_FALSE(closing.bytes.empty());
    EXPECT_EQ(static_cast<unsigned char>(closing.bytes[0]), 0x88u); // the server's close frame
}

/// The next frame on a WebSocket connection that is no heart of the service's.
std::string next_frame_but_hearts(LoopbackConnection& connection) {
    for (;;) {
        const LoopbackConnection::Received frame = connection.read_websocket_frame(deadline());
        if (frame.bytes.find(R"({"cmd":"heart")") != 2) return frame.bytes;
    }
}

TEST_F(DevserverTest, ALoginElsewhereTellsTheOldConnectionToGoBeforeItIsClosed) {
    const devserver_test::LogLines log;
    LoopbackConnection old_one(port("ws")), new_one(port("ws"));
    ASSERT_TRUE(devserver_test::open_websocket(old_one));
    ASSERT_TRUE(devserver_test::open_websocket(new_one));
    const std::string login = devserver_test::masked_text_frame(
        R"({"cmd":"login","userid":10001,"passwd":"e10adc3949ba59abbe56e057f20f883e"})");
    ASSERT_TRUE(old_one.send_all(login));
    EXPECT_EQ(next_frame_but_hearts(old_one).find(R"({"cmd":"userdata")"), 2u);
    ASSERT_TRUE(new_one.send_all(login));
    EXPECT_EQ(next_frame_but_hearts(new_one).find(R"({"cmd":"userdata")"), 2u);

    EXPECT_EQ(next_frame_but_hearts(old_one), std::string("\x81\x11") + R"({"cmd":"relogin"})");
    // Still open after the relogin (the service reads what it sends), but a login it sends now is not served,
    // so the new connection stays.
    ASSERT_TRUE(old_one.send_all(login));
    EXPECT_NE(log.wait_for("was sent away; ignored"), "");
    const LoopbackConnection::Received closing = old_one.read_websocket_frame(deadline());
    EXPECT_EQ(closing.bytes, std::string("\x88\x02\x03\xE8", 4)); // a close with 1000, normal

    ASSERT_TRUE(server_->channel_services().websocket()->push(10001, "x"));
    EXPECT_EQ(next_frame_but_hearts(new_one), "\x81\x01x");
}

struct FaultCase {
    const char* server; ///< as `fault` names it
    const char* port_name;
};

const FaultCase kFaultCases[] = {
    {"logon", "logon"}, {"config", "http"}, {"bank", "bank"}, {"room:207:1", "room:207:1"}, {"ws", "ws"}};

TEST_F(DevserverTest, RefuseModeRefusesConnectionsUntilCleared) {
    for (const FaultCase& c : kFaultCases) {
        ASSERT_EQ(server_->set_fault(c.server, devserver::FaultMode::refuse), std::nullopt) << c.server;
        LoopbackConnection refused(port(c.port_name));
        EXPECT_FALSE(refused.connected()) << c.server;
        EXPECT_EQ(refused.connect_error(), ECONNREFUSED) << c.server;
        ASSERT_EQ(server_->set_fault(c.server, devserver::FaultMode::none), std::nullopt) << c.server;
        LoopbackConnection accepted(port(c.port_name));
        EXPECT_TRUE(accepted.connected()) << c.server;
    }
    EXPECT_EQ(http_request(port("http"), "GET", kConfigTarget).status, 200);
}

TEST_F(DevserverTest, CloseModeClosesEachConnectionAtOnce) {
    for (const FaultCase& c : kFaultCases) {
        ASSERT_EQ(server_->set_fault(c.server, devserver::FaultMode::close), std::nullopt) << c.server;
        LoopbackConnection connection(port(c.port_name));
        ASSERT_TRUE(connection.connected()) << c.server;
        connection.send_all("GET / HTTP/1.1\r\n\r\n");
        const LoopbackConnection::Received received = connection.read_until_closed(deadline());
        EXPECT_TRUE(received.closed) << c.server;
        EXPECT_TRUE(received.bytes.empty()) << c.server;
        ASSERT_EQ(server_->set_fault(c.server, devserver::FaultMode::none), std::nullopt) << c.server;
    }
    EXPECT_EQ(http_request(port("http"), "GET", kConfigTarget).status, 200);
}

TEST_F(DevserverTest, GarbageModeSendsBytesThatAreNoMessage) {
    for (const FaultCase& c : kFaultCases) {
        ASSERT_EQ(server_->set_fault(c.server, devserver::FaultMode::garbage), std::nullopt) << c.server;
        LoopbackConnection connection(port(c.port_name));
        ASSERT_TRUE(connection.connected()) << c.server;
        connection.send_all(std::string("GET ") + kConfigTarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const LoopbackConnection::Received received = connection.read_at_least(8, deadline());
        ASSERT_GE(received.bytes.size(), 8u) << c.server;
        EXPECT_NE(received.bytes[3], '\x44') << c.server; // no packet header
        EXPECT_NE(received.bytes.rfind("HTTP/", 0), 0u) << c.server;
        ASSERT_EQ(server_->set_fault(c.server, devserver::FaultMode::none), std::nullopt) << c.server;
    }
    EXPECT_EQ(http_request(port("http"), "GET", kConfigTarget).status, 200);
}

TEST_F(DevserverTest, SurvivesPeersThatSendGarbageOrCloseAtOnce) {
    static constexpr char kJunk[] = "\x00\xff\x44\x44\x13\x37garbage\r\n\r\n\x01\x02";
    const std::string junk(kJunk, sizeof kJunk - 1);
    for (const devserver::NamedPort& each : server_->ports()) {
        { LoopbackConnection closes_at_once(each.port); }
        LoopbackConnection sends_junk(each.port);
        ASSERT_TRUE(sends_junk.connected()) << each.name;
        sends_junk.send_all(junk);
        if (each.name == "http" || each.name == "upload") {
            const HttpReply reply = devserver_test::parse_http_reply(sends_junk.read_until_closed(deadline()).bytes);
            EXPECT_EQ(reply.status, 400) << each.name;
        } else if (each.name == "ws") {
            EXPECT_TRUE(sends_junk.read_until_closed(deadline()).closed);
        }
    }
    // A request cut off in the middle.
    {
        LoopbackConnection cut_off(port("http"));
        cut_off.send_all("GET /mobile/config.php?kindid=2");
    }
    EXPECT_EQ(http_request(port("http"), "GET", kConfigTarget).status, 200);
    LoopbackConnection logon(port("logon"));
    EXPECT_TRUE(logon.connected());
}

} // namespace

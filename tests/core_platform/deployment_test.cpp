// The deployment file: every value is checked, and a fault names the file and the value.
#include <gtest/gtest.h>

#include <string>

#include "core/platform/deployment.h"

namespace {

std::string numbers(int count, bool permutation = true) {
    std::string s = "[";
    for (int i = 0; i < count; ++i) s += (i ? "," : "") + std::to_string(permutation ? 255 - i : 7);
    return s + "]";
}

std::string deployment_json(const std::string& replace_key = {}, const std::string& with = {}) {
    std::vector<std::pair<std::string, std::string>> members = {
        {"logon_server", R"({"host": "127.0.0.1", "port": 9002})"},
        {"bank_server", R"({"host": "127.0.0.1", "port": 9003})"},
        {"config_service", R"("http://127.0.0.1:8080")"},
        {"ws_address", R"("ws://127.0.0.1:3207")"},
        {"api_base_v1", R"("http://127.0.0.1:8080/")"},
        {"api_base_v2", R"("http://127.0.0.1:8080/")"},
        {"file_host", R"("http://127.0.0.1:8080/")"},
        {"upload_url", R"("http://127.0.0.1:10207/upload")"},
        {"signing_key", R"("0123456789abcdef0123456789abcdef")"},
        {"app_key", R"("7-839")"},
        {"cipher",
         R"({"send_byte_map": )" + numbers(256) + R"(, "recv_byte_map": )" + numbers(256) +
             R"(, "packet_key": 305419896, "multiplier": 214013, "addend": 2531011, "offset_step": 3,
                          "seed": 41, "initial_key": 99})"},
    };
    std::string s = "{";
    bool first = true;
    for (auto& [k, v] : members) {
        std::string value = k == replace_key ? with : v;
        if (value.empty()) continue; // an empty replacement leaves the key out
        s += (first ? "" : ",") + ("\"" + k + "\": ") + value;
        first = false;
    }
    if (replace_key.rfind("extra:", 0) == 0) s += "," + with;
    return s + "}";
}

} // namespace

TEST(Deployment, AWellFormedFileGivesEveryValue) {
    std::string error;
    auto d = parse_deployment(deployment_json(), "dep.json", error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->logon_server.port, 9002);
    EXPECT_EQ(d->bank_server.host, "127.0.0.1");
    EXPECT_EQ(d->ws_address, "ws://127.0.0.1:3207");
    EXPECT_EQ(d->cipher.send_byte_map[0], 255);
    EXPECT_EQ(d->cipher.recv_byte_map[255], 0);
    EXPECT_EQ(d->cipher.packet_key, 305419896u);
    EXPECT_EQ(d->cipher.seed, 41);
    EXPECT_TRUE(d->links.empty());
}

TEST(Deployment, EachFaultNamesTheFileAndTheValue) {
    struct Case {
        std::string key, with, message;
    };
    const std::vector<Case> cases = {
        {"logon_server", "", "\"logon_server\" is missing"},
        {"logon_server", R"({"host": "127.0.0.1", "port": 0})", "\"logon_server.port\" must be a port"},
        {"bank_server", R"({"host": "", "port": 9003})", "\"bank_server.host\" must be a non-empty string"},
        {"bank_server", R"("127.0.0.1:9003")", "\"bank_server\" must be an object"},
        {"ws_address", R"("http://127.0.0.1:3207")", "\"ws_address\" must start with ws://"},
        {"api_base_v2", R"("http://127.0.0.1:8080")", "\"api_base_v2\" must end in '/'"},
        {"signing_key", R"("0123456789ABCDEF0123456789ABCDEF")", "\"signing_key\" must be 32 lowercase"},
        {"signing_key", R"("abc")", "\"signing_key\" must be 32 lowercase"},
        {"cipher", R"({"send_byte_map": [1,2,3]})", "\"cipher.send_byte_map\" must hold 256 numbers"},
        {"cipher", R"({"send_byte_map": )" + numbers(256, false) + "}", "must be a permutation"},
        {"extra:", R"("surprise": 1)", "unknown key \"surprise\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_deployment(deployment_json(c.key, c.with), "dep.json", error)) << c.message;
        EXPECT_NE(error.find("dep.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << "wanted: " << c.message << "\n got: " << error;
    }
}

TEST(Deployment, NotJsonOrMissingFileIsRefused) {
    std::string error;
    EXPECT_FALSE(parse_deployment("{\"logon_server\": ", "dep.json", error));
    EXPECT_NE(error.find("not a JSON object"), std::string::npos);
    EXPECT_FALSE(parse_deployment("[1, 2]", "dep.json", error));
    EXPECT_FALSE(read_deployment("/nonexistent/dep.json", error));
    EXPECT_NE(error.find("/nonexistent/dep.json: cannot be read"), std::string::npos);
}

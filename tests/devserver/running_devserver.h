/*
 * Starts a devserver inside the test process for each test and stops sharing state between tests
 * by giving each its own temporary folder. SetUp reads the scenario text, builds the server from
 * it and from the virtual settings, starts it, and then installs the cipher from the deployment
 * file. Tests reach the running servers through port(), which looks a port up by name and works
 * only after SetUp has created the server.
 */
#pragma once

#include "devserver/data/scenario_reader.h"
#include "devserver/devserver.h"

#include "../support/temp_folder.h"
#include "packet_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace devserver_test {

// Fields left out here take the reader's defaults. Tests can rely on the relations between the
// values: account 10004 has 800 gold, below the min_gold of 1000 in room 1 of game 207, while the
// other two accounts have more.
inline constexpr const char* kTestScenario = R"({
    "versions": {"bv": "101", "mv": "100", "av": "102", "lv": "3"},
    "config_sql": ["DELETE FROM notice2"],
    "accounts": [{"id": 10001, "account": "wanglan", "password": "123456", "nickname": "望岚老王", "gold": 88000,
                  "face_id": 3, "gender": 1, "experience": 2400},
                 {"id": 10002, "account": "lanlan", "password": "654321", "nickname": "岚岚", "gold": 5200,
                  "phone": "13800000002"},
                 {"id": 10004, "account": "xinshou", "password": "111111", "nickname": "新手小白", "gold": 800}],
    "rooms": [{"kind": 207, "id": 1, "name": "新手场", "desc": "底分 100", "limits": {"min_gold": 1000}},
              {"kind": 103, "id": 2, "name": "初级场"},
              {"kind": 207, "id": 9, "name": "好友房", "type": 5, "tables": 3}],
    "links": {"share": "http://share.example/"}
})";

/// A devserver serving the test scenario in-process, in a folder of its own, whose cipher every
/// class_game_socket of the test uses.
class RunningDevserver : public testing::Test {
protected:
    /// How much faster than real time the devserver's timers run.
    virtual double speed() const { return 4; }
    /// Whether it sends the records of an open size unpadded.
    virtual bool unpadded_records() const { return false; }
    /// The game its tables play, when not the rooms' own.
    virtual devserver::GameTableFactory make_table() const { return {}; }

    // The settings are read here and not in a constructor, so the overrides of a derived fixture
    // take effect. A fatal assertion leaves SetUp at once, and GoogleTest then skips the test
    // body.
    void SetUp() override {
        ASSERT_TRUE(dir_.made());
        devserver::ScenarioOrError read = devserver::read_scenario_text(kTestScenario, "test scenario");
        ASSERT_TRUE(read.scenario.has_value()) << read.error;
        server_ =
            std::make_unique<devserver::Devserver>(devserver::DevserverSettings{.data_dir = dir_.path() / "data",
                                                                                .deployment_file = deployment_file(),
                                                                                .seed = 20240501,
                                                                                .speed = speed(),
                                                                                .unpadded_records = unpadded_records(),
                                                                                .make_table = make_table()},
                                                   *read.scenario);
        const std::optional<std::string> error = server_->start();
        // The streamed *error is evaluated only when the assertion fails, so an empty optional is
        // not dereferenced.
        ASSERT_EQ(error, std::nullopt) << *error;
        // This has to follow start(): the folder is new, and the fixture itself does not write the
        // deployment file.
        ASSERT_TRUE(install_deployment_cipher(deployment_file()));
    }

    std::filesystem::path deployment_file() const { return dir_.path() / "deployment.json"; }

    std::uint16_t port(const std::string& name) const {
        for (const devserver::NamedPort& each : server_->ports()) {
            if (each.name == name) {
                return each.port;
            }
        }
        // A fatal assertion cannot be used in a function that returns a value, so the test is
        // marked failed and carries on with port 0.
        ADD_FAILURE() << "no server " << name;
        return 0;
    }

    // Declared before server_ and therefore destroyed after it, so the folder outlives the server
    // that keeps its data there.
    testing_support::TempFolder dir_{"wlqp-devserver-test-"};
    std::unique_ptr<devserver::Devserver> server_;
};

} // namespace devserver_test

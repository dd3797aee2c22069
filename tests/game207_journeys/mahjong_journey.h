#pragma once
// The fixture the mahjong journeys share: the real client and the devserver, a wall stacked at the beginners'
// table before the player sits there, the way in by taps and the own tiles read from the scene tree.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lobby_drive.h"
#include "stacked_deal.h"

namespace mahjong_journeys {

using namespace lobby_drive;
using namespace std::chrono_literals;

inline bool starts_with(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

/// The picture of an own tile standing in the hand.
inline std::string own_tile_picture(std::uint8_t tile) {
    char path[40];
    std::snprintf(path, sizeof path, "res/rvmj/2/handmah_%x%x.png", tile >> 4, tile & 0x0F);
    return path;
}
inline Match own_tile(std::uint8_t tile) {
    const std::string picture = own_tile_picture(tile);
    return [picture](const DrivenNode& n) { return starts_with(n.name, "HandMah2_") && n.picture == picture; };
}
inline Match any_own_tile() {
    return
        [](const DrivenNode& n) { return starts_with(n.name, "HandMah2_") && starts_with(n.picture, "res/rvmj/2/"); };
}
/// The banner of an operation or a win ("peng", "gang", "chi", "hu", "zimo") over the table.
inline Match banner(std::string name) {
    const std::string picture = "res/rvmj/anim/" + name + ".png";
    return [picture](const DrivenNode& n) { return n.picture == picture; };
}
/// A node below `parent` in the tree (its path names it).
inline Match inside(std::string parent, Match match) {
    return [parent, match](const DrivenNode& n) { return n.path.find(parent) != std::string::npos && match(n); };
}

class MahjongJourney : public ::testing::Test {
protected:
    void start(const std::string& speed = "2") {
        lobby = std::make_unique<Lobby>(
            TABLE_SCENARIO,
            "1280x720",
            std::vector<std::string>{},
            testing_support::DrivenClientOptions{.seed = "7", .extra_devserver_args = {"--speed", speed}});
        ASSERT_TRUE(lobby->enter_lobby("wanglan", "123456"));
    }
    /// Stacks the next deal of the beginners' table 0, where the player will sit first.
    void stack(const std::string& wall_hex) { ASSERT_EQ(lobby->control(deal_line(wall_hex)), R"({"table":0})"); }
    void enter_room() {
        ASSERT_TRUE(lobby->tap(showing("res/scene_room/207.png")));
        ASSERT_TRUE(lobby->wait_for(handled_by("OnClickRoom")));
        ASSERT_TRUE(lobby->tap(saying("新手场")));
        ASSERT_TRUE(lobby->wait_scene("GameScene"));
    }
    void ready_and_deal() {
        ASSERT_TRUE(lobby->tap(named("ButtonReady"), 20s));
        ASSERT_TRUE(lobby->wait_for(any_own_tile(), 30s));
    }
    /// Lifts an own tile by a tap and plays it by a tap on the lifted tile, once the own turn has come.
    ::testing::AssertionResult discard(std::uint8_t tile) {
        if (!lobby->wait_for(own_tile(tile), 30s)) return ::testing::AssertionFailure() << "no own tile " << +tile;
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < end) {
            if (!lobby->settled(own_tile(tile), 2s, 150ms)) continue;
            const auto held = lobby->all(own_tile(tile));
            if (held.empty()) continue;
            const DrivenNode standing = held.back();
            lobby->tap(standing); // lifts it
            if (!lobby->settled(own_tile(tile), 2s, 150ms)) continue;
            for (const auto& lifted : lobby->all(own_tile(tile))) {
                if (lifted.y >= standing.y) continue;
                lobby->tap(lifted); // plays it
                const auto gone = std::chrono::steady_clock::now() + 3s;
                while (std::chrono::steady_clock::now() < gone)
                    if (lobby->all(own_tile(tile)).size() < held.size()) return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << "tile " << +tile << " was not played";
    }
    /// The server's view of table 0.
    rapidjson::Document table() {
        rapidjson::Document d;
        d.Parse(lobby->control("table room:207:1 0").c_str());
        return d;
    }
    /// The result panel's texts of one row (EndNode0 to EndNode3: the chairs).
    std::vector<std::string> row_texts(int chair) {
        std::vector<std::string> out;
        for (auto& n :
             lobby->all(inside("EndNode" + std::to_string(chair), [](const DrivenNode& d) { return !d.text.empty(); })))
            out.push_back(n.name + "=" + n.text);
        return out;
    }
    std::string row_text(int chair, const std::string& widget) {
        auto n = lobby->first(inside("EndNode" + std::to_string(chair), named(widget)));
        return n ? n->text : "";
    }
    /// Nothing of the table is missing from the baked assets.
    void expect_no_table_asset_missing() {
        rapidjson::Document stats;
        stats.Parse(lobby->command("stats").c_str());
        ASSERT_TRUE(stats.IsObject() && stats.HasMember("missing_assets"));
        for (const auto& m : stats["missing_assets"].GetArray()) {
            const std::string path = m.GetString();
            EXPECT_FALSE(starts_with(path, "GameScene/") || starts_with(path, "res/rvmj/") ||
                         path.find("sound/") != std::string::npos)
                << path;
        }
    }
    void dump() {
        for (auto& n : lobby->nodes())
            std::printf("%s | %s | %s | %s | %s | %.0f,%.0f\n",
                        n.path.c_str(),
                        n.name.c_str(),
                        n.text.c_str(),
                        n.picture.c_str(),
                        n.handler.c_str(),
                        n.x,
                        n.y);
    }
    std::unique_ptr<Lobby> lobby;
};

} // namespace mahjong_journeys

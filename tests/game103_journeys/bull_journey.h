#pragma once
// The fixture the bull journeys share: the real client and the devserver, a deck stacked at the beginners' table
// before the player sits there, the way in by taps and the own cards read from the scene tree.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby_drive.h"

namespace bull_journeys {

using namespace lobby_drive;
using namespace std::chrono_literals;
using Cards = std::array<std::uint8_t, 5>;

inline bool starts_with(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

/// A node below `parent` in the tree (its path names it).
inline Match inside(std::string parent, Match match) {
    return [parent, match](const DrivenNode& n) { return n.path.find(parent) != std::string::npos && match(n); };
}
/// The picture of a face-up card.
inline std::string card_picture(std::uint8_t card) {
    char path[48];
    std::snprintf(path, sizeof path, "res/scene_game103/cards/%x%x.png", card >> 4, card & 0x0F);
    return path;
}
/// An own card standing in the own hand.
inline Match own_card(std::uint8_t card) { return inside("HandCard_2", showing(card_picture(card))); }

/// The deck as the devserver takes it: five cards to each chair in chair order from the front, then the rest
/// of the 52 in their usual order.
std::string stacked_deck_hex(const std::vector<Cards>& hands);

class BullJourney : public ::testing::Test {
protected:
    void start(const std::string& size = "1280x720", const std::string& speed = "2", const std::string& seed = "7") {
        lobby = std::make_unique<Lobby>(
            BULL_SCENARIO,
            size,
            std::vector<std::string>{},
            testing_support::DrivenClientOptions{.seed = seed, .extra_devserver_args = {"--speed", speed}});
        ASSERT_TRUE(lobby->enter_lobby("wanglan", "123456"));
    }
    /// Stacks the next deal of the beginners' table 0, where the player will sit first (chair 0).
    void stack(const std::vector<Cards>& hands) {
        ASSERT_EQ(lobby->control("deal room:103:1 0 - " + stacked_deck_hex(hands)), R"({"table":0})");
    }
    void enter_room() {
        ASSERT_TRUE(lobby->tap(showing("res/scene_room/103.png")));
        ASSERT_TRUE(lobby->tap(saying("新手场"), 20s));
        ASSERT_TRUE(lobby->wait_scene("GameScene"));
    }
    void ready() { ASSERT_TRUE(lobby->tap(named("Button_OK"), 20s)); }
    /// The own cards dealt and the arrange buttons up (the cards take taps only from then on).
    ::testing::AssertionResult wait_arranging(std::uint8_t own) {
        if (!lobby->wait_for(own_card(own), 40s)) return ::testing::AssertionFailure() << "no own card " << +own;
        if (!lobby->wait_for(named("Button_tishi"), 20s)) return ::testing::AssertionFailure() << "no arrange buttons";
        return ::testing::AssertionSuccess();
    }
    /// Whether the first node named `name` takes touches and is enabled; nothing when it is not on screen.
    std::optional<bool> enabled(const std::string& name) {
        rapidjson::Document tree;
        tree.Parse(lobby->command("tree").c_str());
        if (!tree.IsObject() || !tree.HasMember("nodes")) return std::nullopt;
        for (const auto& n : tree["nodes"].GetArray()) {
            if (n.HasMember("name") && name == n["name"].GetString()) {
                return n.HasMember("enabled") && n["enabled"].GetBool();
            }
        }
        return std::nullopt;
    }
    /// The mode picture on a seat's hand ("res/scene_game103/niu_10.png"), once one shows.
    std::string mode_picture(int view, std::chrono::milliseconds timeout = 20s) {
        auto n = lobby->wait_for(inside("HandCard_" + std::to_string(view), named("Image_cardtype")), timeout);
        return n ? n->picture : "";
    }
    /// A seat's settled result ("+28000" or "-4000"), once it shows.
    std::string result(int view, std::chrono::milliseconds timeout = 40s) {
        const std::string seat = "ResultNum_" + std::to_string(view);
        auto n = lobby->wait_for(
            [seat](const DrivenNode& d) {
                return d.path.find(seat) != std::string::npos && (d.name == "winnumber" || d.name == "lostnumber");
            },
            timeout);
        return n ? n->text : "";
    }
    /// The calculator's numbers as shown, first to total ("10 10 10 30"); a hidden one is left out.
    std::string calculator() {
        std::string out;
        for (int i = 1; i <= 4; ++i) {
            if (auto n = lobby->first(inside("Calculate", named("number_" + std::to_string(i))))) {
                out += (out.empty() ? "" : " ") + n->text;
            }
        }
        return out;
    }
    /// Leaves by the toolbar: its menu, then its exit button.
    void tap_exit() {
        ASSERT_TRUE(lobby->tap(handled_by("onClickBase")));
        ASSERT_TRUE(lobby->tap(handled_by("OnBtnExitClick")));
    }
    /// The server's view of table 0.
    rapidjson::Document table() {
        rapidjson::Document d;
        d.Parse(lobby->control("table room:103:1 0").c_str());
        return d;
    }
    void expect_no_refused_move() {
        const auto state = table();
        ASSERT_TRUE(state.IsObject() && state.HasMember("refused"));
        EXPECT_EQ(state["refused"].GetInt(), 0);
    }
    /// Nothing of the table is missing from the baked assets.
    void expect_no_table_asset_missing() {
        rapidjson::Document stats;
        stats.Parse(lobby->command("stats").c_str());
        ASSERT_TRUE(stats.IsObject() && stats.HasMember("missing_assets"));
        for (const auto& m : stats["missing_assets"].GetArray()) {
            const std::string path = m.GetString();
            EXPECT_FALSE(starts_with(path, "GameScene103/") || starts_with(path, "res/scene_game103/")) << path;
        }
    }
    void dump() {
        for (auto& n : lobby->nodes())
            std::printf("%s | %s | %s | %s | %s | %.0f,%.0f %.0fx%.0f\n",
                        n.path.c_str(),
                        n.name.c_str(),
                        n.text.c_str(),
                        n.picture.c_str(),
                        n.handler.c_str(),
                        n.x,
                        n.y,
                        n.w,
                        n.h);
    }
    std::unique_ptr<Lobby> lobby;
};

} // namespace bull_journeys

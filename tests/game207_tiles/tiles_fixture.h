#pragma once
// The tile area and the operation bar in a running scene drawn offscreen at 1280 x 720, with the own chair 0 at
// the bottom (chair 1 left, 2 top, 3 right), a controller stand-in that records what the views ask of it, and an
// audio stand-in that records every effect played.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Game207/rules/game_data.h"
#include "Game207/tiles/action_node.h"
#include "Game207/tiles/jiao_node.h"
#include "Game207/tiles/mah_layer.h"
#include "Game207/tiles/table_operations.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "panel_scene.h"

namespace game207_tiles_test {

struct OperationCall {
    std::string what; // "play", "click_mah", "common", "gang"
    int mask_or_index = 0;
    std::uint8_t tile = 0;
    std::vector<std::uint8_t> tiles;
    bool operator==(const OperationCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const OperationCall& call);

class RecordingOperations final : public Game207::TableOperations {
public:
    void ActionPlayMah(std::uint8_t tile, int index) override { calls.push_back({"play", index, tile, {}}); }
    void OnClickMah(engine::ImageView*) override { calls.push_back({"click_mah", 0, 0, {}}); }
    void ActionCommon(int mask, std::uint8_t tile) override { calls.push_back({"common", mask, tile, {}}); }
    void OnClickGang(const std::uint8_t* tiles, int n) override {
        calls.push_back({"gang", n, 0, std::vector<std::uint8_t>(tiles, tiles + n)});
    }
    std::vector<OperationCall> calls;
};

class RecordingAudio final : public engine::SilentAudio {
public:
    explicit RecordingAudio(std::vector<std::string>& played) : played_(played) {}
    int play_effect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        played_.push_back(path);
        return SilentAudio::play_effect(path, loop, pitch, pan, gain);
    }

private:
    std::vector<std::string>& played_;
};

class TilesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The own hand as the server would send it: also written into the table state of the own chair.
    void set_own_hand(const std::vector<std::uint8_t>& tiles);
    engine::ImageView* own_slot(int index) const { return mah->hand_slot(Game207::DIRECTION_BOTTOM, index); }
    /// A tap at the centre of a node's box, through the engine's input road.
    void tap(engine::Node* node) { panel_.tap(node); }
    /// A finger that goes down at `from`, moves through `via` and leaves at the last point (design coordinates).
    void swipe(engine::Vec2 from, const std::vector<engine::Vec2>& via);
    static engine::Vec2 centre_of(const engine::Node* node);
    void run_for(float seconds) { panel_.run_for(seconds); }
    std::string shot(const std::string& name) { return panel_.screenshot("game207_tiles", name); }

    engine::RefPtr<engine::Scene> scene;
    Game207::MahLayer* mah = nullptr;
    Game207::ActionNode* bar = nullptr;
    RecordingOperations operations;
    std::vector<std::string> effects;

private:
    testing_support::PanelScene panel_;
};

} // namespace game207_tiles_test

#pragma once
// A bull hand of the own seat (view seat 2), one of another seat (view seat 0) and the sum calculator in a running
// scene drawn offscreen at 1280 x 720, with every request posted on the in-game bus and every effect played
// recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Game103/cards/calculate_node.h"
#include "Game103/cards/hand_node.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "panel_scene.h"

namespace game103_cards_test {

struct BusPost {
    int type = 0;
    std::intptr_t data = 0;
    bool operator==(const BusPost&) const = default;
};
std::ostream& operator<<(std::ostream& out, const BusPost& post);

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

inline constexpr const char* kCardClick = "res/scene_game303/sound/Card_Click.mp3";

class CardsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The own hand shown face up and touchable, as after a deal.
    void show_own_hand(const std::vector<std::uint8_t>& cards);
    engine::ImageView* own_card(int index) const { return own->cards().at(static_cast<std::size_t>(index)); }
    /// Which own cards are raised, by index.
    std::vector<int> raised() const;
    void tap(engine::Node* node) { panel_.tap(node); }
    /// A finger that goes down at `from`, moves to `to` and leaves there (design coordinates).
    void drag(engine::Vec2 from, engine::Vec2 to);
    static engine::Vec2 centre_of(const engine::Node* node);
    void step() { panel_.step(); }
    void run_for(float seconds) { panel_.run_for(seconds); }
    bool run_until(const std::function<bool()>& done, float seconds = 5) { return panel_.run_until(done, seconds); }
    std::string shot(const std::string& name) { return panel_.screenshot("game103_cards", name); }

    engine::RefPtr<engine::Scene> scene;
    Game103::HandNode* own = nullptr;
    Game103::HandNode* other = nullptr;
    Game103::CalculateNode* calc = nullptr;
    std::vector<BusPost> posts;
    std::vector<std::string> effects;

private:
    testing_support::PanelScene panel_;
    engine::RefPtr<engine::Node> listener_;
};

} // namespace game103_cards_test

/*
 * Builds a fresh scene with the tile layer and the operation bar for each test, and feeds touches
 * through the director's input queue. The scene keeps both nodes alive, so the raw pointers mah
 * and bar are valid only until TearDown releases it. The table state is global and is therefore
 * reset before and after each test.
 */
#include "tiles_fixture.h"

#include <ostream>

#include "Game207/rules/game_data.h"
#include "engine/scene/director.h"
#include "engine/scene/input_event.h"

namespace game207_tiles_test {

std::ostream& operator<<(std::ostream& out, const OperationCall& call) {
    out << call.what << "(" << call.mask_or_index << ", 0x" << std::hex << int(call.tile);
    // The hex setting is still in force from the line above; std::dec at the end restores the
    // stream for later output.
    for (std::uint8_t t : call.tiles) out << " 0x" << int(t);
    return out << std::dec << ")";
}

void TilesTest::SetUp() {
    ASSERT_TRUE(panel_.open({.temp_prefix = "wlqp-game207-tiles-"}));
    engine::Director::instance().set_audio(std::make_unique<RecordingAudio>(effects));
    scene = panel_.run_backdrop_scene();
    Game207::g_GameData.Reset();
    Game207::g_GameData.SetMyChair(0);

    auto layer = Game207::MahLayer::CreateMahLayer();
    ASSERT_TRUE(layer);
    layer->SetOperations(&operations);
    scene->add_child(layer.get(), 1);
    mah = layer.get();

    auto node = Game207::ActionNode::CreateActionNode();
    ASSERT_TRUE(node);
    node->Attach(&operations, mah);
    node->set_position(960, 300);
    node->set_visible(false);
    scene->add_child(node.get(), 1);
    bar = node.get();
    panel_.step();
}

void TilesTest::TearDown() {
    scene.reset();
    panel_.close();
    // The recorder holds a reference to effects, a member of this fixture, so it must not outlive
    // the test.
    engine::Director::instance().set_audio(nullptr);
    Game207::g_GameData.Reset();
}

void TilesTest::set_own_hand(const std::vector<std::uint8_t>& tiles) {
    auto& data = Game207::g_GameData;
    data.cbHandCount[0] = static_cast<std::uint8_t>(tiles.size());
    std::copy(tiles.begin(), tiles.end(), data.cbHandMahs[0]);
    mah->HandMahSet(tiles.data(), static_cast<int>(tiles.size()));
}

engine::Vec2 TilesTest::centre_of(const engine::Node* node) {
    const engine::Size s = node->content_size();
    return node->node_to_world_point({s.width / 2, s.height / 2});
}

// Steps a frame after each event, so the moves are handled one by one. With an empty via the
// finger lifts where it went down.
void TilesTest::swipe(engine::Vec2 from, const std::vector<engine::Vec2>& via) {
    auto& d = engine::Director::instance();
    d.queue_input({engine::InputEvent::Kind::TouchBegan, d.view()->to_window(from), {}});
    panel_.step();
    engine::Vec2 last = from;
    for (engine::Vec2 p : via) {
        d.queue_input({engine::InputEvent::Kind::TouchMoved, d.view()->to_window(p), {}});
        panel_.step();
        last = p;
    }
    d.queue_input({engine::InputEvent::Kind::TouchEnded, d.view()->to_window(last), {}});
    panel_.step();
}

} // namespace game207_tiles_test

/*
 * Builds and takes down the scene the card tests run in, and turns their gestures into queued
 * input. A listener on the notification bus and a recording audio device fill posts and effects,
 * which the tests then compare. The nodes belong to the scene; own, other and calc merely point at
 * them and are valid until TearDown.
 */
#include "cards_fixture.h"

#include "Game103/notification_object.h"
#include "Game103/rules/table_define.h"
#include "engine/scene/director.h"
#include "engine/scene/input_event.h"

namespace game103_cards_test {

std::ostream& operator<<(std::ostream& out, const BusPost& post) {
    // The stream is set back to decimal, or later numbers would print in hex.
    return out << "{" << post.type << ", 0x" << std::hex << post.data << std::dec << "}";
}

void CardsTest::SetUp() {
    ASSERT_TRUE(panel_.open({.temp_prefix = "wlqp-game103-cards-"}));
    engine::Director::instance().set_audio(std::make_unique<RecordingAudio>(effects));
    scene = panel_.run_backdrop_scene();

    listener_ = engine::Node::create();
    // The callback holds this, so TearDown has to remove it before the fixture goes.
    engine::Director::instance().notifications().add_observer(
        listener_.get(), Game103::GAME_VIEW_NOTIFICATION_NAME, [this](void* object) {
            const auto* request = static_cast<Game103::NotificationObject*>(object);
            posts.push_back({request->type, request->data});
        });

    auto own_hand = Game103::HandNode::CreatHandNode();
    ASSERT_TRUE(own_hand);
    own_hand->setSelfViewId(2);
    own_hand->set_position(960, 230);
    scene->add_child(own_hand.get(), 1);
    own = own_hand.get();

    auto other_hand = Game103::HandNode::CreatHandNode();
    ASSERT_TRUE(other_hand);
    other_hand->setSelfViewId(0);
    other_hand->set_position(960, 820);
    other_hand->set_scale(0.5f);
    scene->add_child(other_hand.get(), 1);
    other = other_hand.get();

    auto node = Game103::CalculateNode::CreateCalculateNode();
    ASSERT_TRUE(node);
    node->set_position(960, 560);
    scene->add_child(node.get(), 1);
    calc = node.get();
    panel_.step();
}

void CardsTest::TearDown() {
    // TearDown also runs when an assertion stopped SetUp early, so there may be no listener yet.
    if (listener_) engine::Director::instance().notifications().remove_all_observers(listener_.get());
    listener_.reset();
    scene.reset();
    panel_.close();
    // The recorder writes into effects and must not outlive it.
    engine::Director::instance().set_audio(nullptr);
}

void CardsTest::show_own_hand(const std::vector<std::uint8_t>& cards) {
    own->setCards(cards, true);
    own->setImageCardTouchEnable(true);
    step();
}

std::vector<int> CardsTest::raised() const {
    std::vector<int> up;
    for (std::size_t i = 0; i < own->cards().size(); ++i)
        if (own->isCardUp(own->cards()[i])) up.push_back(static_cast<int>(i));
    return up;
}

engine::Vec2 CardsTest::centre_of(const engine::Node* node) {
    const engine::Size s = node->content_size();
    // The centre is taken in the node's own space, so its scale is included.
    return node->node_to_world_point({s.width / 2, s.height / 2});
}

void CardsTest::drag(engine::Vec2 from, engine::Vec2 to) {
    auto& d = engine::Director::instance();
    d.queue_input({engine::InputEvent::Kind::TouchBegan, d.view()->to_window(from), {}});
    // Each event gets its own step.
    panel_.step();
    d.queue_input({engine::InputEvent::Kind::TouchMoved, d.view()->to_window(to), {}});
    panel_.step();
    d.queue_input({engine::InputEvent::Kind::TouchEnded, d.view()->to_window(to), {}});
    panel_.step();
}

} // namespace game103_cards_test

// The own hand under the finger: a tap raises or lowers a card by a sixth of its height with a click and a
// request on the bus, a drag along the hand toggles every card from where it went down to where it left, a
// finger that leaves off the hand toggles nothing, and the controller's calls raise and lower the same way.
#include <gtest/gtest.h>

#include <vector>

#include "cards_fixture.h"
#include "engine/scene/director.h"
#include "engine/scene/input_event.h"

namespace {

using namespace Game103;
using game103_cards_test::BusPost;
using game103_cards_test::CardsTest;
using game103_cards_test::kCardClick;

// The y of a raised card, 229.33, against 192 for a lowered one.
constexpr float kRaised = 192 + 224.0f / 6;
// The tests name cards by index and expect posts by value, so index 1 is 0x27 and index 4 is 0x2b.
const std::vector<std::uint8_t> kHand = {0x0d, 0x27, 0x03, 0x1c, 0x2b};

class HandTouchTest : public CardsTest {
protected:
    // Each test starts with this hand shown, all cards lowered and no post recorded. Tests that
    // compare the full list of posts without clearing it first depend on that.
    void SetUp() override {
        CardsTest::SetUp();
        show_own_hand(kHand);
    }
    static BusPost up(std::uint8_t card) { return {kBusCardUp, card}; }
    static BusPost down(std::uint8_t card) { return {kBusCardDown, card}; }
};

TEST_F(HandTouchTest, ATapRaisesACardAndASecondTapLowersIt) {
    tap(own_card(1));
    EXPECT_EQ(raised(), std::vector<int>{1});
    EXPECT_FLOAT_EQ(own_card(1)->position().y, kRaised);
    EXPECT_FLOAT_EQ(own_card(0)->position().y, 192);
    EXPECT_EQ(posts, std::vector<BusPost>{up(0x27)});
    EXPECT_EQ(effects, std::vector<std::string>{kCardClick});

    tap(own_card(1));
    EXPECT_TRUE(raised().empty());
    EXPECT_FLOAT_EQ(own_card(1)->position().y, 192);
    EXPECT_EQ(posts, (std::vector<BusPost>{up(0x27), down(0x27)}));
    EXPECT_EQ(effects.size(), 2u);
    EXPECT_FALSE(own->highlight_of(own_card(1))->visible()) << "the highlight goes when the finger leaves";
}

// Sends the start and the end of the touch as separate events, because the highlight has to be
// seen while the finger is still down. Card 4 is highlighted beforehand to show that touching card
// 2 takes the highlight away from it.
TEST_F(HandTouchTest, TheCardUnderTheFingerIsHighlightedAlone) {
    own->setCardsHighlighted(own_card(4), true);
    auto& d = engine::Director::instance();
    d.queue_input({engine::InputEvent::Kind::TouchBegan, d.view()->to_window(centre_of(own_card(2))), {}});
    step();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(own->highlight_of(own_card(i))->visible(), i == 2) << i;
    d.queue_input({engine::InputEvent::Kind::TouchEnded, d.view()->to_window(centre_of(own_card(2))), {}});
    step();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(own->highlight_of(own_card(i))->visible()) << i;
}

TEST_F(HandTouchTest, ADragTogglesEveryCardFromWhereItWentDownToWhereItLeft) {
    struct Case {
        int from, to;
        std::vector<int> before, after;
        std::vector<BusPost> posts;
    };
    // The second case drags from right to left, yet its posts still come in card order. In the
    // third, card 1 is already up, so the drag over 0 to 2 lowers it while raising its neighbours,
    // which leaves {0, 2}.
    const Case cases[] = {
        {1, 3, {}, {1, 2, 3}, {up(0x27), up(0x03), up(0x1c)}},
        {4, 2, {}, {2, 3, 4}, {up(0x03), up(0x1c), up(0x2b)}},
        {0, 2, {1}, {0, 2}, {up(0x0d), down(0x27), up(0x03)}},
    };
    for (const Case& c : cases) {
        // The cases share one hand, so the cards raised by the last one are lowered first. Posts
        // are cleared only after the setup, because both this call and setCardUp post.
        own->clearChooseCards();
        for (int i : c.before) own->setCardUp(own_card(i), true);
        posts.clear();
        drag(centre_of(own_card(c.from)), centre_of(own_card(c.to)));
        EXPECT_EQ(raised(), c.after) << c.from << " to " << c.to;
        EXPECT_EQ(posts, c.posts) << c.from << " to " << c.to;
    }
}

TEST_F(HandTouchTest, AFingerThatLeavesOffTheHandTogglesNothing) {
    // With one card up and the others down, a wrong toggle would show in either direction.
    own->setCardUp(own_card(3), true);
    posts.clear();
    const engine::Vec2 from = centre_of(own_card(2));
    // The finger goes down on card 2 and is lifted 400 above it, off the hand.
    drag(from, {from.x, from.y + 400});
    EXPECT_EQ(raised(), std::vector<int>{3});
    EXPECT_TRUE(posts.empty());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(own->highlight_of(own_card(i))->visible());
    // The next tap is a tap of its own, whatever the touch before it did.
    tap(own_card(0));
    // Only card 0 joins card 3. If the abandoned drag had left its starting card behind, this tap
    // could toggle a range from card 2.
    EXPECT_EQ(raised(), (std::vector<int>{0, 3}));
    EXPECT_EQ(posts, std::vector<BusPost>{up(0x0d)});
}

// Raises the card by call and lowers it by finger, which shows that both work on the same state.
TEST_F(HandTouchTest, ATapOnARaisedCardPostsItsLoweringWithItsValue) {
    own->setCardUp(own_card(4), true);
    posts.clear();
    tap(own_card(4));
    EXPECT_EQ(posts, std::vector<BusPost>{down(0x2b)});
}

TEST_F(HandTouchTest, ClearChooseCardsLowersEachRaisedCardInCardOrderBeforeItReturns) {
    // Raised out of order on purpose, so that the card order expected below cannot come from the
    // order of raising.
    for (int i : {4, 0, 2}) own->setCardUp(own_card(i), true);
    EXPECT_EQ(own->getChooseCardCount(), 3);
    std::vector<std::uint8_t> chosen;
    own->getChooseCards(chosen);
    EXPECT_EQ(chosen, (std::vector<std::uint8_t>{0x0d, 0x03, 0x2b})) << "in card order";
    posts.clear();
    effects.clear();
    own->clearChooseCards();
    // No frame runs between the call and this check, so the lowering and its posts must be
    // complete when the call returns.
    EXPECT_EQ(posts, (std::vector<BusPost>{down(0x0d), down(0x03), down(0x2b)}));
    EXPECT_EQ(effects.size(), 3u);
    EXPECT_EQ(own->getChooseCardCount(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(own_card(i)->position().y, 192);
}

TEST_F(HandTouchTest, TheControllersCallsMoveOnlyCardsWhoseStateChanges) {
    own->setCardUp(own_card(1), false);
    EXPECT_TRUE(posts.empty()) << "a lowered card lowered again stays put";
    own->setCardUp(own_card(1), true);
    own->setCardUp(own_card(1), true);
    // The second raise of the same card adds no post, so a caller may repeat a request without the
    // bus hearing it twice.
    EXPECT_EQ(posts, std::vector<BusPost>{up(0x27)});
    EXPECT_FLOAT_EQ(own_card(1)->position().y, kRaised);

    own->setChooseCards({0x03, 0x2b});
    // Card 1 was up before the call and is not among the given values, so it comes down: the call
    // replaces the choice instead of adding to it.
    EXPECT_EQ(raised(), (std::vector<int>{2, 4}));
    own->setImageCardTouchEnable(false);
    posts.clear();
    tap(own_card(0));
    EXPECT_TRUE(posts.empty()) << "touch disabled";
}

// Each call gets a null card, and changeStateCards a valid one at its other end, which must not be
// toggled alone. The value of no card reads as 0.
TEST_F(HandTouchTest, CallsWithoutACardChangeNothing) {
    own->setCardUp(nullptr, true);
    own->setCardsHighlighted(nullptr, true);
    own->changeStateCards(nullptr, own_card(0));
    own->OnTouchHandCard(nullptr, engine::TouchEventType::Began);
    EXPECT_FALSE(own->isCardUp(nullptr));
    EXPECT_EQ(own->getCardValue(nullptr), 0);
    EXPECT_TRUE(raised().empty());
    EXPECT_TRUE(posts.empty());
}

} // namespace

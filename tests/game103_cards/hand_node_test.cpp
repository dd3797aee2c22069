// A hand's pictures, its deal and arrangement moves, its result panel and its spare pictures.
#include <gtest/gtest.h>

#include <vector>

#include "Game103/cards/card_pictures.h"
#include "Game103/rules/table_define.h"
#include "cards_fixture.h"
#include "engine/scene/director.h"

namespace {

using namespace Game103;
using game103_cards_test::BusPost;
using game103_cards_test::CardsTest;

// A raised card stands a sixth of this height above its home: 192 + 224 / 6 = 229.33.
constexpr float kCardHeight = 224;
// Neighbouring homes lie 170 apart, so card i stands at x = 80 + 170 * i. The tests take these as
// the resting places after a layout, a deal or a new hand.
const engine::Vec2 kHome[5] = {{80, 192}, {250, 192}, {420, 192}, {590, 192}, {760, 192}};

class HandNodeTest : public CardsTest {
protected:
    // Looks at the type only and ignores the value. It serves as the stop condition for run_until,
    // and the tests then compare the whole list of posts to check the value and that nothing else
    // was posted. A post left from an earlier step satisfies it at once, so a test that waits
    // twice for the same type must clear posts in between.
    bool posted(int type) const {
        for (const BusPost& p : posts)
            if (p.type == type) return true;
        return false;
    }
    static void expect_at(const engine::Node* card, engine::Vec2 where) {
        EXPECT_FLOAT_EQ(card->position().x, where.x);
        EXPECT_FLOAT_EQ(card->position().y, where.y);
    }
};

TEST_F(HandNodeTest, TheLayoutGivesFiveCardsAtTheirHomesAndTheMarksHidden) {
    ASSERT_EQ(own->cards().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        expect_at(own->cards()[i], kHome[i]);
        EXPECT_FLOAT_EQ(own->cards()[i]->content_size().height, kCardHeight);
        // An ASSERT, because the next line dereferences the highlight.
        ASSERT_NE(own->highlight_of(own->cards()[i]), nullptr) << "card " << i + 1 << " has its highlight";
        EXPECT_FALSE(own->highlight_of(own->cards()[i])->visible());
        EXPECT_FALSE(own->cards()[i]->touch_enabled());
    }
    EXPECT_FALSE(own->finish_mark()->visible());
    EXPECT_FALSE(own->result_panel()->visible());
    EXPECT_EQ(own->finish_mark()->local_z(), 10);
    // Open positions spread the first card's width over the container: j * (840 - 160) / 4 + 80.
    ASSERT_EQ(own->open_positions().size(), 5u);
    // With j = 4 this gives 80 + 680 = 760, the last home, so the open positions and the homes
    // agree for a hand of five.
    for (int j = 0; j < 5; ++j) EXPECT_FLOAT_EQ(own->open_positions()[j].x, 80 + 170.0f * j);
}

TEST_F(HandNodeTest, AHandListensOnTheBusWhileOnTheStageAndKeepsItsFiveCardsWhenItComesBack) {
    auto& centre = engine::Director::instance().notifications();
    // The count is taken relative to what is already listening, since the hand need not be the
    // only observer of this name.
    const std::size_t listening = centre.observer_count(GAME_VIEW_NOTIFICATION_NAME);
    // Holds a reference of its own, so that leaving the parent does not release the last one and
    // the same node can be added again below.
    engine::RefPtr<HandNode> keep(own);
    own->remove_from_parent();
    EXPECT_EQ(centre.observer_count(GAME_VIEW_NOTIFICATION_NAME), listening - 1);
    scene->add_child(own, 1);
    EXPECT_EQ(centre.observer_count(GAME_VIEW_NOTIFICATION_NAME), listening);
    ASSERT_EQ(own->cards().size(), 5u);
    for (int i = 0; i < 5; ++i) expect_at(own->cards()[i], kHome[i]);
    ASSERT_EQ(own->open_positions().size(), 5u);
    post_game_view(kBusCardUp, 0x01);
    // The one post is the test's own, heard by the fixture's recorder. An answer from the hand
    // would make it two.
    EXPECT_EQ(posts.size(), 1u) << "hearing the bus changes nothing in the hand";
    EXPECT_EQ(own->getChooseCardCount(), 0);
}

TEST_F(HandNodeTest, SetCardsLoadsEachCardsPictureAndValueAndPoolsTheRest) {
    struct Case {
        std::vector<std::uint8_t> cards;
        bool visible;
        std::vector<std::string> pictures;
    };
    // The cases run in this order on one hand: five cards, then three, which leaves 5 - 3 = 2 in
    // the pool, then five again, which must empty it. The last case therefore shows cards that
    // have been through the pool.
    const Case cases[] = {
        {{0x1d, 0x27, 0x03, 0x3c, 0x0a},
         true,
         {"res/scene_game103/cards/1d.png",
          "res/scene_game103/cards/27.png",
          "res/scene_game103/cards/03.png",
          "res/scene_game103/cards/3c.png",
          "res/scene_game103/cards/0a.png"}},
        {{0x3e, 0x3e, 0x3e},
         false,
         {"res/scene_game103/cards/3e.png", "res/scene_game103/cards/3e.png", "res/scene_game103/cards/3e.png"}},
        {{0x31, 0x32, 0x33, 0x34, 0x35}, true, {}},
    };
    for (const Case& c : cases) {
        own->setCards(c.cards, c.visible);
        ASSERT_EQ(own->cards().size(), c.cards.size());
        EXPECT_EQ(own->values(), c.cards);
        EXPECT_EQ(own->touch_area()->visible(), c.visible);
        EXPECT_EQ(own->pool_size(), static_cast<int>(5 - c.cards.size()));
        for (std::size_t i = 0; i < c.cards.size(); ++i) {
            EXPECT_EQ(own->getCardValue(own->cards()[i]), c.cards[i]);
            EXPECT_EQ(own->cards()[i]->visible(), c.visible);
            // The first two cases spell their picture names out. The third lists none, so its
            // names come from CardPicture.
            const std::string want = i < c.pictures.size() ? c.pictures[i] : CardPicture(c.cards[i]);
            EXPECT_EQ(own->cards()[i]->picture(), want);
        }
    }
    // The pictures taken back from the pool are the layout's, with their highlights, each in its own column.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(own->highlight_of(own->cards()[i]), nullptr);
        expect_at(own->cards()[i], kHome[i]);
    }
}

// The fifth card goes into the pool raised, because the hand of three has no place for it. If its
// raised state survived there, the last hand would count one chosen card that nobody tapped,
// standing at 229.33 instead of 192.
TEST_F(HandNodeTest, ARaisedCardPutAwayByAShorterHandComesBackLowered) {
    show_own_hand({0x01, 0x02, 0x03, 0x04, 0x05});
    own->setCardUp(own->cards()[4], true);
    own->setCards({0x11, 0x12, 0x13}, true);
    own->setCards({0x21, 0x22, 0x23, 0x24, 0x25}, true);
    EXPECT_EQ(own->getChooseCardCount(), 0);
    for (int i = 0; i < 5; ++i) expect_at(own->cards()[i], kHome[i]);
}

// Only the picture falls back to 3e. The stored value stays as given, so a reader of values()
// still sees the byte that came in. The arrangement move follows the same rule for its pictures.
TEST_F(HandNodeTest, AByteThatIsNoCardShowsTheBack) {
    own->setCards({0x00, 0x21, 0x4e, 0x1f}, true);
    EXPECT_EQ(own->values(), (std::vector<std::uint8_t>{0x00, 0x21, 0x4e, 0x1f})) << "the values stay as given";
    const char* pictures[] = {"3e", "21", "3e", "3e"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(own->cards()[i]->picture(), std::string("res/scene_game103/cards/") + pictures[i] + ".png");
    own->moveCardsWithAction({0x00, 0x05});
    EXPECT_EQ(own->cards()[0]->picture(), "res/scene_game103/cards/3e.png");
    EXPECT_EQ(own->cards()[1]->picture(), "res/scene_game103/cards/05.png");
}

TEST_F(HandNodeTest, TheByteFormStopsAtTheFirstByteThatIsNoCard) {
    const std::uint8_t bytes[] = {0x11, 0x3e, 0x2d, 0x0e, 0x05};
    own->setCards(bytes, 5, true);
    // 0x3e is accepted although it is the byte of the back, while 0x0e ends the hand. The 0x05
    // behind it is a card but is no longer reached.
    EXPECT_EQ(own->values(), (std::vector<std::uint8_t>{0x11, 0x3e, 0x2d}));
    own->setCards(bytes, 0, true);
    // The three values are those of the call before: a count of 0 does not empty the hand.
    EXPECT_EQ(own->values().size(), 3u) << "a count of 0 changes nothing";
    const std::uint8_t high[] = {0x01, 0x4d};
    own->setCards(high, 2, true);
    // 0x4d ends this hand after one card, and that single card replaces the three held before.
    EXPECT_EQ(own->values(), (std::vector<std::uint8_t>{0x01}));
}

// Both seats are dealt at the same time, to show that the end of the deal is posted and touch is
// enabled for the own hand alone. The cards start invisible, and initSendCardAni is called before
// takeFirstCardsWithAni.
TEST_F(HandNodeTest, TheOwnDealMakesTheCardsTouchableOnlyOnceTheFifthCardHasLanded) {
    own->setCards({0x01, 0x02, 0x03, 0x04, 0x05}, false);
    other->setCards({0x3e, 0x3e, 0x3e, 0x3e, 0x3e}, false);
    for (HandNode* hand : {own, other}) {
        hand->initSendCardAni();
        hand->takeFirstCardsWithAni();
    }
    // The fourth card lands at 0.46 s, the fifth at 0.58 s.
    run_for(0.5f);
    expect_at(own->cards()[3], kHome[3]);
    for (engine::ImageView* card : own->cards()) EXPECT_FALSE(card->touch_enabled());
    tap(own->cards()[0]);
    EXPECT_TRUE(posts.empty()) << "a card tapped during the deal stays down";

    ASSERT_TRUE(run_until([&] { return posted(kBusDealEnd); }));
    // Comparing the whole list also proves that the deal end was posted once and that the tap
    // during the deal left nothing behind.
    EXPECT_EQ(posts, (std::vector<BusPost>{{kBusDealEnd, 2}}));
    for (int i = 0; i < 5; ++i) {
        engine::ImageView* card = own->cards()[i];
        EXPECT_TRUE(card->touch_enabled());
        expect_at(card, kHome[i]);
        // The deal must leave no rotation, scale or transparency on a card once it has landed.
        EXPECT_FLOAT_EQ(card->rotation(), 0);
        EXPECT_FLOAT_EQ(card->scale_x(), 1);
        EXPECT_EQ(card->opacity(), 255);
    }
    // Gives the other hand time to finish as well, so that its cards are not found untouchable
    // merely because its deal is still running.
    run_for(1);
    for (engine::ImageView* card : other->cards()) EXPECT_FALSE(card->touch_enabled()) << "other seats never";
    tap(other->cards()[2]);
    EXPECT_EQ(posts.size(), 1u) << "only the own deal's end is posted";
}

TEST_F(HandNodeTest, ACardRaisedInTheLastRoundLandsLoweredInTheNextDeal) {
    show_own_hand({0x01, 0x02, 0x03, 0x04, 0x05});
    // Leaves the second card raised when the next round's values arrive. The deal has to reset the
    // state as well as the position.
    own->setCardUp(own->cards()[1], true);
    own->setCards({0x11, 0x12, 0x13, 0x14, 0x15}, false);
    own->initSendCardAni();
    own->takeFirstCardsWithAni();
    ASSERT_TRUE(run_until([&] { return posted(kBusDealEnd); }));
    EXPECT_EQ(own->getChooseCardCount(), 0);
    // Drops the deal end, so that the comparison below sees the tap alone.
    posts.clear();
    tap(own->cards()[1]);
    // The post carries the new value 0x12, not the 0x02 the card had when it was raised. A
    // leftover raised state would make this first tap post kBusCardDown instead.
    EXPECT_EQ(posts, (std::vector<BusPost>{{kBusCardUp, 0x12}})) << "the first tap raises it";
    EXPECT_FLOAT_EQ(own->cards()[1]->position().y, 192 + kCardHeight / 6);
}

TEST_F(HandNodeTest, TheArrangementMoveShiftsTheLastThreeCardsThirtyToTheRight) {
    show_own_hand({0x0d, 0x07, 0x03, 0x0c, 0x0b});
    own->moveCardsWithAction({0x07, 0x03, 0x0d, 0x0c, 0x0b});
    ASSERT_TRUE(run_until([&] { return posted(kBusResortEnd); }));
    EXPECT_EQ(posts, (std::vector<BusPost>{{kBusResortEnd, 2}}));
    // The first two cards keep their homes and the others stand 30 further right: 420 + 30 = 450,
    // 590 + 30 = 620, 760 + 30 = 790. This sets the three apart from the two.
    const engine::Vec2 want[5] = {{80, 192}, {250, 192}, {450, 192}, {620, 192}, {790, 192}};
    const char* pictures[5] = {"07", "03", "0d", "0c", "0b"};
    for (int i = 0; i < 5; ++i) {
        expect_at(own->cards()[i], want[i]);
        EXPECT_EQ(own->cards()[i]->picture(), std::string("res/scene_game103/cards/") + pictures[i] + ".png");
    }
    EXPECT_EQ(own->values(), (std::vector<std::uint8_t>{0x07, 0x03, 0x0d, 0x0c, 0x0b}));

    // The controller moves the own cards after the arrange button and the server's echo may move them again:
    // the cards keep their columns.
    posts.clear();
    // The same move again must end in the same columns. A shift measured from where the cards now
    // stand would put the third at 480. Posts were cleared first, or the wait below would end on
    // the first move's post.
    own->moveCardsWithAction({0x07, 0x03, 0x0d, 0x0c, 0x0b});
    ASSERT_TRUE(run_until([&] { return posted(kBusResortEnd); }));
    for (int i = 0; i < 5; ++i) expect_at(own->cards()[i], want[i]);
}

TEST_F(HandNodeTest, TheResultPanelShowsTheModeAndTheMultiplier) {
    struct Case {
        int mode, times;
        const char* mode_picture;
        const char* times_picture;
    };
    const Case cases[] = {
        {0, 1, "res/scene_game103/niu_0.png", "res/scene_game103/1.png"},
        {8, 2, "res/scene_game103/niu_8.png", "res/scene_game103/2.png"},
        {13, 5, "res/scene_game103/niu_13.png", "res/scene_game103/5.png"},
    };
    for (const Case& c : cases) {
        // Hides the panel of the case before, so that its visibility below is the work of this
        // case's call.
        own->Clear();
        own->updateResultType(c.mode, c.times, false);
        EXPECT_TRUE(own->result_panel()->visible()) << c.mode;
        EXPECT_EQ(own->result_panel()->local_z(), 100);
        EXPECT_EQ(own->mode_picture()->picture(), c.mode_picture);
        EXPECT_EQ(own->multiple_picture()->picture(), c.times_picture);
        // The name alone would match even if no image could be loaded for it, so the loaded
        // picture is checked too.
        EXPECT_TRUE(own->mode_picture()->has_picture()) << c.mode_picture << " is baked";
        EXPECT_TRUE(own->multiple_picture()->has_picture()) << c.times_picture << " is baked";
    }
}

TEST_F(HandNodeTest, AMultiplierWithoutAPictureIsLeftOut) {
    // Shows a valid multiplier first. The loop can then tell that the picture was hidden and that
    // its name, 2.png, was left untouched.
    own->updateResultType(4, 2, false);
    for (int times : {0, 11, 255}) {
        own->updateResultType(9, times, false);
        EXPECT_TRUE(own->result_panel()->visible());
        EXPECT_EQ(own->mode_picture()->picture(), "res/scene_game103/niu_9.png");
        EXPECT_FALSE(own->multiple_picture()->visible()) << times;
        EXPECT_EQ(own->multiple_picture()->picture(), "res/scene_game103/2.png") << times;
    }
}

TEST_F(HandNodeTest, AModeAboveThirteenChangesNothing) {
    own->Clear();
    // Asks for the animation as well, since a refused mode must not start one either; the count of
    // running actions below checks that.
    own->updateResultType(14, 3, true);
    own->updateResultType(-1, 3, true);
    EXPECT_FALSE(own->result_panel()->visible());
    EXPECT_EQ(own->mode_picture()->picture(), "res/scene_game103/niu_0.png");
    EXPECT_EQ(own->multiple_picture()->picture(), "res/scene_game103/1.png");
    EXPECT_EQ(own->result_panel()->running_actions(), 0u);
}

TEST_F(HandNodeTest, TheResultAnimationSwellsAndSettles) {
    own->updateResultType(10, 4, true);
    run_for(0.1f);
    // At a tenth of a second the panel is about one and a half times its size. The tolerance
    // allows for frames that do not fall exactly on that moment.
    EXPECT_NEAR(own->result_panel()->scale_x(), 1.5f, 0.02f);
    run_for(0.35f);
    // By 0.45 s the scale is back at 1.
    EXPECT_FLOAT_EQ(own->result_panel()->scale_x(), 1);
    own->showTypeTimes(false);
    EXPECT_FALSE(own->multiple_picture()->visible());
    own->showTypeTimes(true);
    EXPECT_TRUE(own->multiple_picture()->visible());
}

TEST_F(HandNodeTest, ClearHidesTheHandItsHighlightsAndMarks) {
    show_own_hand({0x01, 0x02, 0x03, 0x04, 0x05});
    // Everything Clear has to hide is made visible first, since these parts are hidden in a fresh
    // layout and the checks would otherwise prove nothing.
    own->setCardsHighlighted(own_card(1), true);
    own->updateResultType(3, 1, false);
    own->finish_mark()->set_visible(true);
    own->Clear();
    EXPECT_FALSE(own->touch_area()->visible());
    EXPECT_FALSE(own->highlight_of(own_card(1))->visible());
    EXPECT_FALSE(own->result_panel()->visible());
    // The multiplier is hidden by itself, not just along with its panel, because visible() is
    // asked of the picture.
    EXPECT_FALSE(own->multiple_picture()->visible());
    EXPECT_FALSE(own->finish_mark()->visible());
}

TEST_F(HandNodeTest, CardsTakenOutGoToThePoolAndComeBackFromIt) {
    show_own_hand({0x01, 0x12, 0x23, 0x34, 0x05});
    own->setCardUp(own_card(2), true);
    own->setCardUp(own_card(4), true);
    EXPECT_TRUE(own->delImagesFromHand({0x23, 0x05}));
    EXPECT_EQ(own->cards().size(), 3u);
    EXPECT_EQ(own->pool_size(), 2);
    EXPECT_EQ(own->getImageByValue(0x23), nullptr);
    // The removal is not undone on failure: 0x34 has already gone when 0x3d is not found, and 0x01
    // behind it is never tried. A false return therefore means that the hand may still have
    // changed.
    EXPECT_FALSE(own->delImagesFromHand({0x34, 0x3d, 0x01})) << "stops at the first value not found";
    EXPECT_EQ(own->cards().size(), 2u);
    EXPECT_NE(own->getImageByValue(0x01), nullptr);

    // Seven cards: the pool's two, then new pictures with a highlight of their own.
    own->setCards({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}, true);
    ASSERT_EQ(own->cards().size(), 7u);
    EXPECT_EQ(own->pool_size(), 0);
    for (engine::ImageView* card : own->cards()) {
        EXPECT_FALSE(own->isCardUp(card)) << "a card back from the pool comes down";
        EXPECT_NE(own->highlight_of(card), nullptr);
    }
    EXPECT_EQ(own->cards()[6]->picture(), "res/scene_game103/cards/07.png");
    // The columns go on at the same distance past the fifth home: the seventh card stands at 80 +
    // 170 * 6 = 1100.
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(own->cards()[i]->position().x, 80 + 170.0f * i) << i;
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(own->cards()[i]->position().y, 192) << i;
}

TEST_F(HandNodeTest, ThePositionCacheHoldsEveryShorterRow) {
    own->calculateCardsPostion({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}});
    const auto& cache = own->position_cache();
    // One entry for each row length from 1 to 5, keyed by the number of cards in the row.
    ASSERT_EQ(cache.size(), 5u);
    // From five down to three (at least the level, 3) a row spreads by the last gap: position i moves by
    // gap * i / (n - 2); two is below the level and moves by half its gap.
    EXPECT_NEAR(cache.at(4)[1].x, 133.333f, 0.01f);
    // The last position moves by the whole gap: 300 + 100 * 3 / 3 = 400. The shorter row thus
    // still ends where the full one does.
    EXPECT_FLOAT_EQ(cache.at(4)[3].x, 400);
    // Derived from the row of four, whose gap is 133.33: 133.33 + 133.33 * 1 / 2 = 200.
    EXPECT_NEAR(cache.at(3)[1].x, 200, 0.01f);
    // Derived from the row of three with its gap of 200: 200 + 200 * 1 / 1 = 400, so two cards
    // stand at both ends.
    EXPECT_NEAR(cache.at(2)[1].x, 400, 0.01f);
    ASSERT_EQ(cache.at(1).size(), 1u);
    // Derived from the row of two with its gap of 400: 0 + 400 / 2 = 200, the middle of the row.
    EXPECT_NEAR(cache.at(1)[0].x, 200, 0.01f);
    own->ResetData();
    EXPECT_TRUE(own->position_cache().empty());
}

} // namespace

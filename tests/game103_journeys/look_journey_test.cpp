// The bull table at the other shapes of screen: 4:3 and 20:9, with a dealt hand raised for the bull.
#include "bull_journey.h"

namespace bull_journeys {
namespace {

// The low four bits are the rank and the high four the suit: 7, 3, K, Q, J. The faces count ten
// each, so K Q J make 30 and leave 7 + 3 = 10.
const Cards kBullBull = {0x07, 0x13, 0x2D, 0x3C, 0x0B};
const Cards kOthers[] = {
    {0x0D, 0x1C, 0x01, 0x11, 0x03}, {0x1D, 0x2C, 0x21, 0x31, 0x23}, {0x3D, 0x0C, 0x02, 0x12, 0x04}};

class LookJourney : public BullJourney {};

/// Boxes of the named nodes that lie within the window.
::testing::AssertionResult within(const DrivenNode& n, float width, float height) {
    // One unit of slack on each side: at width 960 a right edge of 961 still passes.
    if (n.x >= -1 && n.y >= -1 && n.x + n.w <= width + 1 && n.y + n.h <= height + 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n.path << " at " << n.x << "," << n.y << " " << n.w << "x" << n.h;
}

TEST_F(LookJourney, EverySeatAndButtonStaysOnScreenAt4To3And20To9) {
    // The explicit tuple on the first entry fixes the element type, which the second entry's bare
    // braces need.
    for (const auto& [size, width, height] : {std::tuple{"960x720", 960.0f, 720.0f}, {"1600x720", 1600.0f, 720.0f}}) {
        SCOPED_TRACE(size);
        start(size);
        stack({kBullBull, kOthers[0], kOthers[1], kOthers[2]});
        enter_room();
        ready();
        // Robbing makes the own seat the banker, which places no bet, so the arranging phase comes
        // next without a bet tap.
        ASSERT_TRUE(lobby->tap(named("Button_rob"), 30s));
        ASSERT_TRUE(wait_arranging(0x07));
        for (std::uint8_t card : {0x2D, 0x3C, 0x0B}) ASSERT_TRUE(lobby->tap(own_card(card)));
        // The fourth number is the total, here 30, so the boxes below are measured with all three
        // cards raised.
        ASSERT_TRUE(lobby->wait_for(inside("Calculate", named("number_4"))));
        for (const char* name : {"HeadNode_0",
                                 "HeadNode_1",
                                 "HeadNode_2",
                                 "HeadNode_3",
                                 "Button_niu",
                                 "Button_tishi",
                                 "ButtonCapture",
                                 "TextDelay"}) {
            auto n = lobby->first(named(name));
            ASSERT_TRUE(n) << name;
            EXPECT_TRUE(within(*n, width, height));
        }
        for (int card = 1; card <= 5; ++card) {
            auto n = lobby->first(inside("HandCard_2", named("Card_" + std::to_string(card))));
            ASSERT_TRUE(n);
            EXPECT_TRUE(within(*n, width, height));
        }
        lobby->shot("game103_journeys", std::string("table_") + size);
        // Drops this pass's lobby before the next start() at the other size.
        lobby.reset();
    }
}

} // namespace
} // namespace bull_journeys

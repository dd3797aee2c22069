/*
 * Checks the rules that turn raised tiles into an answer to an offer, and those that decide
 * whether an answer or a discard is allowed. Chow is worked out from the raised tiles and the
 * offered one, while a kong also needs the offer mask and the own hand from the table state. The
 * cases that give no answer matter as much as the others, since nothing may be sent for them.
 */
#include <gtest/gtest.h>

#include "Game207/operation_choice.h"

namespace Game207 {
namespace {

// A missing mask means the raised tiles give no answer.
struct ChowCase {
    const char* name;
    std::vector<std::uint8_t> raised;
    std::optional<std::uint32_t> mask;
};

TEST(OperationChoiceTest, TwoRaisedTilesAnswerTheChowTheyMakeWithTheOfferedTile) {
    // The offered tile is 0x15. The mask tells where it stands in the run: 0x4 as the highest of
    // 13 14 15, 0x2 in the middle of 14 15 16, 0x1 as the lowest of 15 16 17. The raised pair must
    // be ascending, so 16 14 is refused.
    const ChowCase cases[] = {
        {"below", {0x13, 0x14}, 0x4},
        {"around", {0x14, 0x16}, 0x2},
        {"above", {0x16, 0x17}, 0x1},
        {"a gap", {0x13, 0x16}, std::nullopt},
        {"one tile", {0x14}, std::nullopt},
        {"three tiles", {0x13, 0x14, 0x16}, std::nullopt},
        {"in the wrong order", {0x16, 0x14}, std::nullopt},
        {"another suit", {0x24, 0x26}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = chow_of_raised(c.raised, 0x15);
        // Stops the test on a mismatch, so the expected mask is read only when there is one.
        ASSERT_EQ(answer.has_value(), c.mask.has_value());
        if (answer) {
            EXPECT_EQ(answer->mask, *c.mask);
            EXPECT_EQ(answer->tile, 0x15);
        }
    }
}

struct KongCase {
    const char* name;
    std::int32_t offered;
    std::vector<std::uint8_t> hand;
    std::vector<std::uint8_t> raised;
    std::optional<OperationAnswer> answer;
};

TEST(OperationChoiceTest, TheFirstRaisedTileAnswersTheKongByItsCopiesInHand) {
    // The offer 0x60 holds both kong bits, 0x20 and 0x40, so the copies in hand decide: one gives
    // 0x40, four give 0x20 and two give nothing.
    const KongCase cases[] = {
        {"held once: added", 0x60, {0x11, 0x23, 0x23, 0x23, 0x23}, {0x11}, OperationAnswer{0x40, 0x11}},
        {"held four times: concealed", 0x60, {0x11, 0x23, 0x23, 0x23, 0x23}, {0x23}, OperationAnswer{0x20, 0x23}},
        {"held twice", 0x60, {0x11, 0x11, 0x23}, {0x11}, std::nullopt},
        {"no kong offered", 0x08, {0x11, 0x23, 0x23, 0x23, 0x23}, {0x23}, std::nullopt},
        {"nothing raised", 0x60, {0x11, 0x23, 0x23, 0x23, 0x23}, {}, std::nullopt},
    };
    Gamelogic logic;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGameClientData data;
        // The hand is stored under the own chair, here 2, where the function has to look for it.
        data.SetMyChair(2);
        data.nActionMask = c.offered;
        data.cbHandCount[2] = static_cast<std::uint8_t>(c.hand.size());
        std::copy(c.hand.begin(), c.hand.end(), data.cbHandMahs[2]);
        const auto answer = kong_of_raised(c.raised, data, logic);
        ASSERT_EQ(answer.has_value(), c.answer.has_value());
        if (answer) {
            EXPECT_EQ(answer->mask, c.answer->mask);
            EXPECT_EQ(answer->tile, c.answer->tile);
        }
    }
}

TEST(OperationChoiceTest, AnAnswerMustShareABitWithTheOfferExceptAPass) {
    // 0x8 & 0x80 is 0, so the answer is refused; 0x40 & 0x140 is 0x40, so extra bits in the offer
    // do no harm. A pass is 0 and shares no bit with anything, which is why it needs the
    // exception.
    EXPECT_FALSE(answer_fits_offer(0x8, 0x80));
    EXPECT_TRUE(answer_fits_offer(0x80, 0x88));
    EXPECT_TRUE(answer_fits_offer(0, 0));
    EXPECT_TRUE(answer_fits_offer(0x40, 0x140));
}

TEST(OperationChoiceTest, OnlyAnOfferedDiscardWithAFullHandMayBePlayed) {
    CGameClientData data;
    data.SetMyChair(0);
    data.cbCanPlay = 1;
    data.cbHandCount[0] = 14;
    EXPECT_TRUE(may_discard(data));
    data.cbHandCount[0] = 13;
    EXPECT_FALSE(may_discard(data));
    // Each meld laid down takes three tiles from the hand, so 14 - 3 = 11 is also a full hand,
    // while 13 is one tile short.
    data.cbHandCount[0] = 11;
    EXPECT_TRUE(may_discard(data));
    data.cbCanPlay = 0;
    EXPECT_FALSE(may_discard(data));
}

} // namespace
} // namespace Game207

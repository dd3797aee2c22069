#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Game103/rules/card_define.h"
#include "Game103/rules/card_random.h"

namespace Game103 {

// A player's record as the dealing side keeps it; the rules read only the five card bytes.
struct PlayDat {
    std::uint8_t bChairID;
    std::uint8_t bStatus;
    std::uint8_t bCardData[HAND_CARD_COUNT];
};

// The card rules of the bull game. Stateless: every operation is static and safe on any byte value.
// Lists are read only within their span; operations on a hand read at most its first five cards.
class CGameLogic {
public:
    CGameLogic() = default;
    virtual ~CGameLogic();

    // The 52 cards: suit 0 ace to king, then suits 1, 2 and 3.
    static constexpr std::uint8_t m_bCardListData[DECK_CARD_COUNT] = {
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x11, 0x12, 0x13, 0x14, 0x15,
        0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A,
        0x2B, 0x2C, 0x2D, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D,
    };

    // Order of the cards, lowest first; a card's order index is its position here.
    static constexpr std::uint8_t m_bCardOrder[FULL_CARD_COUNT] = {
        0x01, 0x11, 0x21, 0x31, 0x02, 0x12, 0x22, 0x32, 0x03, 0x13, 0x23, 0x33, 0x04, 0x14, 0x24, 0x34, 0x05, 0x15,
        0x25, 0x35, 0x06, 0x16, 0x26, 0x36, 0x07, 0x17, 0x27, 0x37, 0x08, 0x18, 0x28, 0x38, 0x09, 0x19, 0x29, 0x39,
        0x41, 0x42, 0x0A, 0x1A, 0x2A, 0x3A, 0x0B, 0x1B, 0x2B, 0x3B, 0x0C, 0x1C, 0x2C, 0x3C, 0x0D, 0x1D, 0x2D, 0x3D,
    };

    // The deck followed by 0x4E and 0x4F: what RandCardT deals.
    static constexpr std::uint8_t m_bCardListAll[FULL_CARD_COUNT] = {
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x11, 0x12, 0x13, 0x14, 0x15,
        0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A,
        0x2B, 0x2C, 0x2D, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x4E, 0x4F,
    };

    // Preset hands of RandCardT: rows 1-110 ordinary, rows 111-125 strong (row n at index n - 1).
    static const std::uint8_t m_bPresetHands[PRESET_HAND_COUNT][HAND_CARD_COUNT];

    // Point value 0-10 towards a bull.
    static std::uint8_t GetCardPos(std::uint8_t card);

    // Order index 0-53; a byte that is not in the order table gives 0, like the ace of suit 0.
    static std::uint8_t GetCardIndex(std::uint8_t card);

    // Descending by rank, equal ranks descending by suit; any length.
    static void SortCardByValueAndColor(std::span<std::uint8_t> cards);

    // The three special hands look at the first five cards. A hand with fewer than five cards or with an
    // empty slot (0x00) is never special. Non-zero means the hand is special.
    static std::uint8_t CheckWuXiaoNiu(std::span<const std::uint8_t> cards); // order index of the highest card
    static std::uint8_t CheckZhaDanNiu(std::span<const std::uint8_t> cards); // 1
    static std::uint8_t CheckWuHuaNiu(std::span<const std::uint8_t> cards);  // order index of the lowest card

    // Card mode 0-13 of an arranged hand: cards 1-2 the point pair, cards 3-5 the triple. Fewer than five
    // cards give 0; cards after the fifth are ignored.
    static int GetCardMode(std::span<const std::uint8_t> cards);

    // Pair search from the pair (i, j) the caller passes, normally (0, 1): returns 1 with (i, j) on the first
    // pair whose other three cards make a multiple of ten, else 0 with (i, j) = (3, 4). A start that is not a
    // pair of the five positions (i < j <= 4), or fewer than five cards, returns 0 and leaves (i, j) alone.
    static int CheckHaveNiuNiu(std::span<const std::uint8_t> cards, std::uint8_t& i, std::uint8_t& j);

    // Sum of the point values of the first five cards.
    static std::uint8_t GetWuXiaoSum(std::span<const std::uint8_t> cards);

    // Built-in multiplier of a card mode (the table in force comes from the server).
    static int GetModeTime(int mode);

    // True when A's highest card (by order index, first five cards) beats B's.
    static bool CmpCardsByCards(std::span<const std::uint8_t> cardsA, std::span<const std::uint8_t> cardsB);

    // Five small or bomb among the record's cards; count is bounded to the record's five.
    static bool CheckWuXiaoAndZhaDanNiu(PlayDat player, std::size_t count);

    // 0 with (0, 1) for five small or bomb; 0 with the pair when a bull exists; 1 with (0xFF, 0xFF) without one.
    static int CheckNiuNiu(PlayDat player, std::size_t count, std::uint8_t& i, std::uint8_t& j);

    // The first min(output.size(), 52) deck cards in random order; returns how many were written.
    static std::size_t RandCardList(std::span<std::uint8_t> output, CCardRandom& random);
    static std::size_t RandCardList(std::span<std::uint8_t> output, std::uint32_t seed);

    // Deals all 54 cards of m_bCardListAll into deck and, for type 1 or 2, copies a drawn preset hand into hand.
    // Returns the preset's row number (1-125), or 0 with hand cleared to 0x00 when no preset is drawn.
    static int RandCardT(std::span<std::uint8_t, FULL_CARD_COUNT> deck, std::span<std::uint8_t, HAND_CARD_COUNT> hand,
                         int type, CCardRandom& random);
    static int RandCardT(std::span<std::uint8_t, FULL_CARD_COUNT> deck, std::span<std::uint8_t, HAND_CARD_COUNT> hand,
                         int type, std::uint32_t seed);
};

} // namespace Game103

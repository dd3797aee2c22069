/*
 * Rates five-card bull hands and produces shuffled decks. Rating looks card bytes up in two tables
 * built at compile time, one for points and one for rank order; the special tests first sort a
 * private copy, so the caller's cards keep their order, which matters because the mode is read
 * from their positions. Dealing copies a constant card list into a local pool and draws from it
 * with the caller's random source or with one made from a seed. No state is kept between calls.
 */
#include "Game103/rules/game_logic.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Game103 {

namespace {

// Covers all 256 byte values, so lookups need no bounds check. Ranks above ten count 10: 0x0D
// gives 10, 0x31 gives 1, and the face-down byte 0x3E also gives 10. Bytes above 0x40 count 10,
// while 0x40 itself and 0x00 count 0.
constexpr std::array<std::uint8_t, 256> MakePointTable() {
    std::array<std::uint8_t, 256> table{};
    for (unsigned card = 0; card < 256; ++card) {
        const unsigned rank = card & CARD_MASK_RANK;
        table[card] = static_cast<std::uint8_t>(card > 0x40 ? 10 : (card == 0x40 ? 0 : std::min(rank, 10u)));
    }
    return table;
}

// Inverts the order list: card byte to position. A byte that is not in the list keeps 0, the same
// value as the card at position 0.
constexpr std::array<std::uint8_t, 256> MakeIndexTable() {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t index = 0; index < FULL_CARD_COUNT; ++index) {
        table[CGameLogic::m_bCardOrder[index]] = static_cast<std::uint8_t>(index);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kPoint = MakePointTable();
constexpr std::array<std::uint8_t, 256> kIndex = MakeIndexTable();

constexpr std::uint8_t Rank(std::uint8_t card) { return card & CARD_MASK_RANK; }

// Rank in the high nibble, suit in the low one: one comparison orders by rank, then suit.
constexpr std::uint8_t SortKey(std::uint8_t card) { return static_cast<std::uint8_t>((card << 4) | (card >> 4)); }

void ExchangeSortDescending(std::uint8_t* cards, std::size_t count) {
    for (std::size_t p = 0; p < count; ++p) {
        for (std::size_t q = p + 1; q < count; ++q) {
            if (SortKey(cards[q]) > SortKey(cards[p])) {
                std::swap(cards[p], cards[q]);
            }
        }
    }
}

// Puts the larger sort key first, without a branch.
inline void CompareExchange(std::uint8_t& high, std::uint8_t& low) {
    const std::uint8_t a = high;
    const std::uint8_t b = low;
    high = std::max(a, b);
    low = std::min(a, b);
}

// The special tests work on a zeroed five-card buffer holding at most the first five cards, sorted as
// SortCardByValueAndColor sorts. The sort key is a bijection of the byte, so the sorted order is unique and a
// sorting network gives exactly the same buffer as the exchange sort, faster.
// Returns false when the hand cannot be special: fewer than five cards, or an empty slot.
bool LoadSortedHand(std::span<const std::uint8_t> cards, std::uint8_t (&hand)[HAND_CARD_COUNT]) {
    std::uint8_t key[HAND_CARD_COUNT] = {};
    const std::size_t count = std::min(cards.size(), HAND_CARD_COUNT);
    for (std::size_t k = 0; k < count; ++k) {
        key[k] = SortKey(cards[k]);
    }
    // Nine fixed exchanges sort the five keys in descending order; the sequence works only as a
    // whole, so none can be moved or dropped on its own.
    CompareExchange(key[0], key[1]);
    CompareExchange(key[3], key[4]);
    CompareExchange(key[2], key[4]);
    CompareExchange(key[2], key[3]);
    CompareExchange(key[1], key[4]);
    CompareExchange(key[0], key[3]);
    CompareExchange(key[0], key[2]);
    CompareExchange(key[1], key[3]);
    CompareExchange(key[1], key[2]);
    for (std::size_t k = 0; k < HAND_CARD_COUNT; ++k) {
        hand[k] = SortKey(key[k]); // swapping the nibbles back gives the card
    }
    // 0x00 has the lowest sort key, so a missing card or an empty slot always ends up last.
    return hand[HAND_CARD_COUNT - 1] != CARD_NONE;
}

// At most nine points over five cards qualify: 1, 1, 2, 2, 3 adds up to 9 and passes, 1, 1, 2, 3,
// 3 adds up to 10 and fails. The result is the order index of the highest card, not a plain flag.
std::uint8_t WuXiaoOfSorted(const std::uint8_t (&hand)[HAND_CARD_COUNT]) {
    unsigned sum = 0;
    for (std::uint8_t card : hand) {
        sum += kPoint[card];
    }
    return sum > 9 ? 0 : kIndex[hand[0]];
}

// Sorting puts equal ranks side by side, so four of a kind fills slots 0 to 3 or 1 to 4 and
// comparing the ends is enough: 9 9 9 9 3 matches the first test, 13 5 5 5 5 the second.
std::uint8_t ZhaDanOfSorted(const std::uint8_t (&hand)[HAND_CARD_COUNT]) {
    return (Rank(hand[0]) == Rank(hand[3]) || Rank(hand[1]) == Rank(hand[4])) ? 1 : 0;
}

std::uint8_t WuHuaOfSorted(const std::uint8_t (&hand)[HAND_CARD_COUNT]) {
    // Index 41 is the ten of suit 3, the only ten that may join four faces.
    const std::uint8_t lowest = kIndex[hand[HAND_CARD_COUNT - 1]];
    return lowest > 40 ? lowest : 0;
}

std::uint8_t HighestIndex(std::span<const std::uint8_t> cards) {
    std::uint8_t highest = 0;
    for (std::uint8_t card : cards.first(std::min(cards.size(), HAND_CARD_COUNT))) {
        highest = std::max(highest, kIndex[card]);
    }
    return highest;
}

} // namespace

CGameLogic::~CGameLogic() = default;

std::uint8_t CGameLogic::GetCardPos(std::uint8_t card) { return kPoint[card]; }

std::uint8_t CGameLogic::GetCardIndex(std::uint8_t card) { return kIndex[card]; }

void CGameLogic::SortCardByValueAndColor(std::span<std::uint8_t> cards) {
    ExchangeSortDescending(cards.data(), cards.size());
}

std::uint8_t CGameLogic::CheckWuXiaoNiu(std::span<const std::uint8_t> cards) {
    std::uint8_t hand[HAND_CARD_COUNT];
    return LoadSortedHand(cards, hand) ? WuXiaoOfSorted(hand) : 0;
}

std::uint8_t CGameLogic::CheckZhaDanNiu(std::span<const std::uint8_t> cards) {
    std::uint8_t hand[HAND_CARD_COUNT];
    return LoadSortedHand(cards, hand) ? ZhaDanOfSorted(hand) : 0;
}

std::uint8_t CGameLogic::CheckWuHuaNiu(std::span<const std::uint8_t> cards) {
    std::uint8_t hand[HAND_CARD_COUNT];
    return LoadSortedHand(cards, hand) ? WuHuaOfSorted(hand) : 0;
}

// The special modes ignore card order, but the bull modes depend on it: slots 2 to 4 must hold the
// triple and slots 0 and 1 the pair. Points 3, 5, 10, 2, 8 give a triple of 20 and a pair of 8, so
// bull 8; the same cards arranged otherwise may rate as no bull.
int CGameLogic::GetCardMode(std::span<const std::uint8_t> cards) {
    if (cards.size() < HAND_CARD_COUNT) {
        return CARD_MODE_NO_BULL;
    }
    // One sorted copy serves all three special tests; the result is the same as calling each in turn.
    std::uint8_t hand[HAND_CARD_COUNT];
    if (LoadSortedHand(cards, hand)) {
        // The order of the tests decides overlaps: four aces and a four have 8 points and also
        // four equal ranks, and the five-small test comes first.
        if (WuXiaoOfSorted(hand) != 0) {
            return CARD_MODE_FIVE_SMALL;
        }
        if (ZhaDanOfSorted(hand) != 0) {
            return CARD_MODE_BOMB;
        }
        if (WuHuaOfSorted(hand) != 0) {
            return CARD_MODE_FIVE_FLOWERS;
        }
    }
    const unsigned triple = kPoint[cards[2]] + kPoint[cards[3]] + kPoint[cards[4]];
    if (triple % 10 != 0) {
        return CARD_MODE_NO_BULL;
    }
    const int pair = static_cast<int>((kPoint[cards[0]] + kPoint[cards[1]]) % 10);
    return pair == 0 ? CARD_MODE_BULL_BULL : pair;
}

// Looks for a pair to set aside so that the other three cards add up to a multiple of ten. The
// search starts at the pair passed in and i and j are left on the match. From 0, 1 with points 10,
// 2, 3, 8, 5, total 28, the rests are 16, 15 and then 10, so it stops at i = 0, j = 3. Invalid
// arguments return 0 with i and j unchanged.
int CGameLogic::CheckHaveNiuNiu(std::span<const std::uint8_t> cards, std::uint8_t& i, std::uint8_t& j) {
    if (cards.size() < HAND_CARD_COUNT || i >= j || j >= HAND_CARD_COUNT) {
        return 0;
    }
    unsigned total = 0;
    for (std::size_t k = 0; k < HAND_CARD_COUNT; ++k) {
        total += kPoint[cards[k]];
    }
    for (;;) {
        const auto rest = static_cast<std::uint8_t>(total - kPoint[cards[i]] - kPoint[cards[j]]);
        if (rest % 10 == 0) {
            return 1;
        }
        // With i below j, i can be 3 only when j is 4, which is the last of the ten pairs.
        if (i == 3) {
            return 0;
        }
        if (j == 4) {
            ++i;
            j = static_cast<std::uint8_t>(i + 1);
        } else {
            ++j;
        }
    }
}

std::uint8_t CGameLogic::GetWuXiaoSum(std::span<const std::uint8_t> cards) {
    unsigned sum = 0;
    for (std::uint8_t card : cards.first(std::min(cards.size(), HAND_CARD_COUNT))) {
        sum += kPoint[card];
    }
    return static_cast<std::uint8_t>(sum);
}

// Fixed multipliers, independent of the server's table in GameData. They do not rise with the mode
// number: modes 11, 12 and 13 give 7, 6 and 5. Unlisted modes, -1 included, give 1.
int CGameLogic::GetModeTime(int mode) {
    switch (mode) {
        case CARD_MODE_BULL_7:
        case CARD_MODE_BULL_8:
            return 2;
        case CARD_MODE_BULL_9:
            return 3;
        case CARD_MODE_BULL_BULL:
            return 4;
        case CARD_MODE_BOMB:
            return 7;
        case CARD_MODE_FIVE_SMALL:
            return 6;
        case CARD_MODE_FIVE_FLOWERS:
            return 5;
        default:
            return 1;
    }
}

// Compares only the single highest order index among the first five cards of each hand, not their
// modes; a tie returns false whichever way round the hands are passed.
bool CGameLogic::CmpCardsByCards(std::span<const std::uint8_t> cardsA, std::span<const std::uint8_t> cardsB) {
    return HighestIndex(cardsA) > HighestIndex(cardsB);
}

bool CGameLogic::CheckWuXiaoAndZhaDanNiu(PlayDat player, std::size_t count) {
    const std::span<const std::uint8_t> cards(player.bCardData, std::min(count, HAND_CARD_COUNT));
    return CheckWuXiaoNiu(cards) != 0 || CheckZhaDanNiu(cards) != 0;
}

// The result runs opposite to CheckHaveNiuNiu: 0 means a special hand or a found pair, 1 means
// none, with i and j set to 0xFF. A special hand leaves them at 0 and 1. Five ten-point cards need
// no test of their own, since any three add up to 30 and the first pair already matches.
int CGameLogic::CheckNiuNiu(PlayDat player, std::size_t count, std::uint8_t& i, std::uint8_t& j) {
    i = 0;
    j = 1;
    if (CheckWuXiaoAndZhaDanNiu(player, count)) {
        return 0;
    }
    if (CheckHaveNiuNiu(player.bCardData, i, j) != 0) {
        return 0;
    }
    i = 0xFF;
    j = 0xFF;
    return 1;
}

std::size_t CGameLogic::RandCardList(std::span<std::uint8_t> output, CCardRandom& random) {
    const std::size_t count = std::min(output.size(), DECK_CARD_COUNT);
    std::uint8_t pool[DECK_CARD_COUNT];
    std::copy(std::begin(m_bCardListData), std::end(m_bCardListData), pool);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t r = random.Next31() % (count - k);
        output[k] = pool[r];
        // The last card of the live range fills the drawn slot, so no card is dealt twice as the
        // range shrinks by one.
        pool[r] = pool[count - k - 1];
    }
    return count;
}

std::size_t CGameLogic::RandCardList(std::span<std::uint8_t> output, std::uint32_t seed) {
    CCardRandom random(seed);
    return RandCardList(output, random);
}

// Returns the 1-based preset row copied into the hand, or 0 with a hand of CARD_NONE for any other
// type. The deck is shuffled separately from all 54 cards, so the preset's cards stay in it. The
// preset types use up two draws before the shuffle, so one seed can give different decks for
// different types.
int CGameLogic::RandCardT(std::span<std::uint8_t, FULL_CARD_COUNT> deck, std::span<std::uint8_t, HAND_CARD_COUNT> hand,
                          int type, CCardRandom& random) {
    std::uint8_t pool[FULL_CARD_COUNT];
    std::copy(std::begin(m_bCardListAll), std::end(m_bCardListAll), pool);

    // The product is taken in 64 bits: two 31-bit draws overflow a 32-bit int.
    int preset = 0;
    if (type == PRESET_TYPE_ORDINARY) {
        const std::uint64_t product = std::uint64_t{random.Next31()} * random.Next31();
        // The remainder picks rows 1 to 110 here and 111 to 125 below: a product of 224 gives row
        // 5 as ordinary and row 125 as strong.
        preset = static_cast<int>(product % 110) + 1;
    } else if (type == PRESET_TYPE_STRONG) {
        const std::uint64_t product = std::uint64_t{random.Next31()} * random.Next31();
        preset = static_cast<int>(product % 15) + 111;
    }
    if (preset >= 1 && preset <= static_cast<int>(PRESET_HAND_COUNT)) {
        std::copy(std::begin(m_bPresetHands[preset - 1]), std::end(m_bPresetHands[preset - 1]), hand.begin());
    } else {
        preset = 0;
        std::fill(hand.begin(), hand.end(), CARD_NONE);
    }

    for (std::size_t remaining = FULL_CARD_COUNT; remaining > 0; --remaining) {
        const std::size_t r = random.Next31() % remaining;
        deck[FULL_CARD_COUNT - remaining] = pool[r];
        pool[r] = pool[remaining - 1];
    }
    return preset;
}

int CGameLogic::RandCardT(std::span<std::uint8_t, FULL_CARD_COUNT> deck, std::span<std::uint8_t, HAND_CARD_COUNT> hand,
                          int type, std::uint32_t seed) {
    CCardRandom random(seed);
    return RandCardT(deck, hand, type, random);
}

} // namespace Game103

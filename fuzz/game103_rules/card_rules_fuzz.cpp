// Feeds arbitrary bytes to the card rules: hands of any bytes, pair searches from any start, lists of any
// length. Nothing may crash or read outside its input, and the answers must stay within their contracts.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Game103/rules/game_logic.h"

using Game103::CGameLogic;

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void CheckHand(std::span<const std::uint8_t> cards, std::uint8_t startI, std::uint8_t startJ) {
    const int mode = CGameLogic::GetCardMode(cards);
    Require(mode >= 0 && mode < Game103::CARD_MODE_COUNT);

    // The mode must be what the three public tests and the triple rule give, in that order.
    if (cards.size() >= 5) {
        int expected = 0;
        if (CGameLogic::CheckWuXiaoNiu(cards) != 0) {
            expected = Game103::CARD_MODE_FIVE_SMALL;
        } else if (CGameLogic::CheckZhaDanNiu(cards) != 0) {
            expected = Game103::CARD_MODE_BOMB;
        } else if (CGameLogic::CheckWuHuaNiu(cards) != 0) {
            expected = Game103::CARD_MODE_FIVE_FLOWERS;
        } else if ((CGameLogic::GetCardPos(cards[2]) + CGameLogic::GetCardPos(cards[3]) +
                    CGameLogic::GetCardPos(cards[4])) %
                       10 ==
                   0) {
            const int pair = (CGameLogic::GetCardPos(cards[0]) + CGameLogic::GetCardPos(cards[1])) % 10;
            expected = pair == 0 ? Game103::CARD_MODE_BULL_BULL : pair;
        }
        Require(mode == expected);
    } else {
        Require(mode == Game103::CARD_MODE_NO_BULL);
    }

    std::uint8_t i = startI;
    std::uint8_t j = startJ;
    const int found = CGameLogic::CheckHaveNiuNiu(cards, i, j);
    Require(found == 0 || found == 1);
    const bool validStart = cards.size() >= 5 && startI < startJ && startJ < 5;
    if (!validStart) {
        Require(found == 0 && i == startI && j == startJ);
    } else if (found == 1) {
        Require(i < j && j < 5);
        unsigned rest = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            rest += (k == i || k == j) ? 0u : CGameLogic::GetCardPos(cards[k]);
        }
        Require(rest % 10 == 0);
    } else {
        Require(i == 3 && j == 4);
    }

    Require(CGameLogic::GetWuXiaoSum(cards) <= 50);
    Require(CGameLogic::CheckWuHuaNiu(cards) == 0 || CGameLogic::CheckWuHuaNiu(cards) > 40);
    Require(CGameLogic::CheckWuHuaNiu(cards) < Game103::FULL_CARD_COUNT);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t control = data[0];
    const std::span<const std::uint8_t> input(data + 1, size - 1);

    // The input as a string of hands, each with a start pair taken from its own bytes.
    for (std::size_t offset = 0; offset < input.size(); offset += 5) {
        const std::span<const std::uint8_t> hand =
            input.subspan(offset, std::min<std::size_t>(5, input.size() - offset));
        const std::uint8_t startI = (control & 1) ? hand[0] : 0;
        const std::uint8_t startJ = (control & 1) ? hand[hand.size() - 1] : 1;
        CheckHand(hand, startI, startJ);
    }
    // The whole input as one list: only its first five cards may count.
    CheckHand(input, 0, 1);
    Require(CGameLogic::CmpCardsByCards(input, input) == false);

    Game103::PlayDat player{};
    std::copy_n(input.begin(), std::min<std::size_t>(input.size(), 5), player.bCardData);
    std::uint8_t i = 7;
    std::uint8_t j = 7;
    const int noBull = CGameLogic::CheckNiuNiu(player, input.size(), i, j);
    Require((noBull == 1 && i == 0xFF && j == 0xFF) || (noBull == 0 && i < j && j < 5));

    std::vector<std::uint8_t> sorted(input.begin(), input.end());
    CGameLogic::SortCardByValueAndColor(sorted);
    for (std::size_t k = 1; k < sorted.size(); ++k) {
        const auto key = [](std::uint8_t card) { return ((card & 0x0F) << 4) | (card >> 4); };
        Require(key(sorted[k - 1]) >= key(sorted[k]));
    }

    // Deals with a seed from the input; the output sizes come from the input too.
    std::uint32_t seed = 0;
    for (std::size_t k = 0; k < std::min<std::size_t>(input.size(), 4); ++k) {
        seed = seed << 8 | input[k];
    }
    std::vector<std::uint8_t> list(control % 64);
    Require(CGameLogic::RandCardList(list, seed) == std::min<std::size_t>(list.size(), 52));
    std::array<std::uint8_t, 54> deck{};
    std::array<std::uint8_t, 5> presetHand{};
    const int row = CGameLogic::RandCardT(deck, presetHand, static_cast<int>(control % 4), seed);
    Require(row >= 0 && row <= static_cast<int>(Game103::PRESET_HAND_COUNT));
    return 0;
}

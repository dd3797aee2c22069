#pragma once

// An independent reading of the bull rules for real deck cards (suit 0-3, rank 1-13), used to check the
// library. Written from the rules of the game, it shares no code with what it checks.

#include <array>
#include <cstdint>

namespace HandOracle {

using Hand = std::array<std::uint8_t, 5>;

inline int Rank(std::uint8_t card) { return card & 0x0F; }
inline int Suit(std::uint8_t card) { return card >> 4; }
inline int Points(std::uint8_t card) { return Rank(card) >= 10 ? 10 : Rank(card); }

inline int TotalPoints(const Hand& hand) {
    int sum = 0;
    for (std::uint8_t card : hand) {
        sum += Points(card);
    }
    return sum;
}

inline bool IsFiveSmall(const Hand& hand) { return TotalPoints(hand) <= 9; }

inline bool IsBomb(const Hand& hand) {
    for (std::uint8_t card : hand) {
        int same = 0;
        for (std::uint8_t other : hand) {
            same += Rank(other) == Rank(card) ? 1 : 0;
        }
        if (same >= 4) {
            return true;
        }
    }
    return false;
}

// Jacks, queens and kings only, except that the ten of the highest suit may stand in for one of them.
inline bool IsFiveFlowers(const Hand& hand) {
    for (std::uint8_t card : hand) {
        if (Rank(card) < 10 || (Rank(card) == 10 && Suit(card) != 3)) {
            return false;
        }
    }
    return true;
}

inline int SpecialMode(const Hand& hand) {
    if (IsFiveSmall(hand)) {
        return 12;
    }
    if (IsBomb(hand)) {
        return 11;
    }
    if (IsFiveFlowers(hand)) {
        return 13;
    }
    return -1;
}

// The mode of the hand as it stands: the first two cards are the pair, the last three the triple.
inline int ModeAsArranged(const Hand& hand) {
    if (const int special = SpecialMode(hand); special >= 0) {
        return special;
    }
    if ((Points(hand[2]) + Points(hand[3]) + Points(hand[4])) % 10 != 0) {
        return 0;
    }
    const int pair = (Points(hand[0]) + Points(hand[1])) % 10;
    return pair == 0 ? 10 : pair;
}

struct Pair {
    bool found;
    int i;
    int j;
};

// Pairs in the order (0,1), (0,2), ..., (3,4); the first whose other three cards make a multiple of ten.
inline Pair FirstBullPair(const Hand& hand) {
    const int total = TotalPoints(hand);
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 5; ++j) {
            if ((total - Points(hand[i]) - Points(hand[j])) % 10 == 0) {
                return {true, i, j};
            }
        }
    }
    return {false, 3, 4};
}

// The mode of the hand at its best arrangement.
inline int BestMode(const Hand& hand) {
    if (const int special = SpecialMode(hand); special >= 0) {
        return special;
    }
    if (!FirstBullPair(hand).found) {
        return 0;
    }
    const int value = TotalPoints(hand) % 10;
    return value == 0 ? 10 : value;
}

} // namespace HandOracle

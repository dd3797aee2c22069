// GetFanType over a fixed mix of winning and non-winning hands; "per_hand" is the average time of one call.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Game207/rules/game_fan_type.h"

namespace {

using namespace Game207;

// One set of arguments for GetFanType. The call gets pointers into these vectors, so the hand has
// to stay alive and unchanged while it runs.
struct BenchHand {
    std::vector<std::uint8_t> tiles; // concealed tiles plus three of each meld
    std::vector<std::uint8_t> hand;
    std::vector<tagComboMahjong> melds;
    std::vector<std::uint8_t> flowers;
    int seat;
};

// The tile count is derived from the type and not from the arguments, so a type with four tiles
// needs `d` passed as well; otherwise its fourth tile stays 0.
tagComboMahjong Meld(std::uint32_t type, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d = 0) {
    tagComboMahjong meld{};
    meld.dwComboType = type;
    meld.cbMahCount = static_cast<std::uint8_t>(GetComboMahCount(type));
    meld.cbMahs[0] = a;
    meld.cbMahs[1] = b;
    meld.cbMahs[2] = c;
    meld.cbMahs[3] = d;
    return meld;
}

BenchHand Make(std::vector<std::uint8_t> hand, std::vector<tagComboMahjong> melds = {},
               std::vector<std::uint8_t> flowers = {}, int seat = 0) {
    // The concealed tiles are copied into both lists. The melds are moved into the result, so the
    // loop below has to read them from there and not from the parameter.
    BenchHand h{hand, hand, std::move(melds), std::move(flowers), seat};
    for (const tagComboMahjong& meld : h.melds) {
        // Only the first three tiles of a meld are added, so a gang counts as three here. Two
        // concealed tiles with four melds come to 2 + 4 * 3 = 14, whether or not some of them are
        // gangs.
        h.tiles.insert(h.tiles.end(), meld.cbMahs, meld.cbMahs + 3);
    }
    return h;
}

// The reported time is an average over this whole mix, so adding or removing a hand shifts the
// figures and makes them incomparable with earlier runs.
std::vector<BenchHand> Hands() {
    return {
        // Winning hands.
        Make({0x21, 0x22, 0x23, 0x14, 0x15, 0x16, 0x37, 0x38, 0x39, 0x22, 0x23, 0x24, 0x15, 0x15}),
        Make({0x21, 0x21, 0x21, 0x22, 0x22, 0x22, 0x23, 0x23, 0x23, 0x24, 0x24, 0x24, 0x25, 0x25}),
        Make({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x19, 0x19, 0x15}),
        Make({0x45, 0x45, 0x45, 0x46, 0x46, 0x46, 0x47, 0x47, 0x47, 0x21, 0x22, 0x23, 0x15, 0x15}, {}, {0x51, 0x55}, 0),
        Make({0x22, 0x23, 0x24, 0x41, 0x41, 0x41, 0x26, 0x26}, {Meld(COMBO_PENG, 0x45, 0x45, 0x45)}, {0x52}, 1),
        Make({0x31, 0x32, 0x33, 0x33, 0x34, 0x35, 0x35},
             {Meld(COMBO_AN_GANG, 0x44, 0x44, 0x44, 0x44), Meld(COMBO_CHI_LEFT, 0x36, 0x37, 0x38)},
             {},
             3),
        Make({0x12, 0x12, 0x13, 0x13, 0x14, 0x14, 0x15, 0x15, 0x16, 0x16, 0x17, 0x17, 0x18, 0x18}),
        Make({0x19, 0x19},
             {Meld(COMBO_PENG, 0x11, 0x11, 0x11),
              Meld(COMBO_MING_GANG, 0x22, 0x22, 0x22, 0x22),
              Meld(COMBO_CHI_CENTER, 0x34, 0x35, 0x36),
              Meld(COMBO_BU_GANG, 0x46, 0x46, 0x46, 0x46)}),
        // Non-winning hands.
        Make({0x21, 0x22, 0x23, 0x14, 0x15, 0x16, 0x37, 0x38, 0x39, 0x22, 0x23, 0x24, 0x15, 0x17}),
        Make({0x11, 0x14, 0x17, 0x22, 0x25, 0x28, 0x33, 0x36, 0x39, 0x41, 0x42, 0x43, 0x44, 0x45}),
        Make({0x21, 0x21, 0x22, 0x22, 0x23, 0x23, 0x24, 0x24, 0x25, 0x25, 0x26, 0x26, 0x27, 0x29}),
        Make({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x19, 0x19, 0x41}),
        Make({0x23, 0x24, 0x26, 0x27, 0x29, 0x29, 0x33, 0x34}, {Meld(COMBO_PENG, 0x45, 0x45, 0x45)}),
        Make({0x12, 0x12, 0x13, 0x13, 0x14, 0x14, 0x15, 0x15, 0x16, 0x16, 0x17, 0x17, 0x18}), // 13 tiles
    };
}

// Sets the wild tile before the evaluator is built on the logic object, and builds the hands
// before the loop, so neither is part of the timing.
void RunHands(benchmark::State& state, std::uint8_t wild) {
    Gamelogic logic;
    logic.SetCaiShen(wild);
    CGameFanType fan(logic);
    const std::vector<BenchHand> hands = Hands();
    for (auto _ : state) {
        for (const BenchHand& h : hands) {
            // For a hand without melds or flowers the vector is empty and its pointer may be null;
            // the count of 0 passed beside it is what tells.
            benchmark::DoNotOptimize(fan.GetFanType(h.tiles.data(),
                                                    static_cast<unsigned>(h.tiles.size()),
                                                    h.hand.data(),
                                                    static_cast<unsigned>(h.hand.size()),
                                                    h.melds.data(),
                                                    static_cast<unsigned>(h.melds.size()),
                                                    h.flowers.data(),
                                                    static_cast<unsigned>(h.flowers.size()),
                                                    0,
                                                    h.seat));
        }
    }
    // This is the number of calls in one iteration, and the counter's flag multiplies it by the
    // iterations. Inverted, it gives the time per call: 14 hands in 7 microseconds show as 0.5
    // microseconds.
    const auto calls = static_cast<double>(hands.size());
    state.counters["per_hand"] =
        benchmark::Counter(calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The table's own setting: no wild tile.
void BM_GetFanType(benchmark::State& state) { RunHands(state, INVALID_MAH); }
BENCHMARK(BM_GetFanType);

// The same hands with 0x15 wild, which widens the enumeration.
void BM_GetFanTypeWithWild(benchmark::State& state) { RunHands(state, 0x15); }
BENCHMARK(BM_GetFanTypeWithWild);

} // namespace

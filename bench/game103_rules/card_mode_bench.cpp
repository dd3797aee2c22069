/*
 * Times the bull-hand rules over every five-card hand of a 52-card deck. The hands are listed
 * once, on first use, and shared by the benchmarks, each of which walks the whole list in every
 * iteration. One times classification of the hands as listed, one the search for a pair, and one
 * the two together with the rearranging between them. Their totals go through one helper, which
 * turns them into a time per hand.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "Game103/rules/game_logic.h"

using Game103::CGameLogic;

namespace {

using Hand = std::array<std::uint8_t, 5>;

// The 2,598,960 five-card hands of the deck, in deck order.
const std::vector<Hand>& AllHands() {
    static const std::vector<Hand> hands = [] {
        std::vector<Hand> all;
        // 52 * 51 * 50 * 49 * 48 / 120 is exactly this number, so the list never has to grow and
        // move while it is filled.
        all.reserve(2598960);
        const std::uint8_t* deck = CGameLogic::m_bCardListData;
        // Each index starts one above the previous, so no card repeats within a hand and each set
        // of five appears once.
        for (int a = 0; a < 52; ++a)
            for (int b = a + 1; b < 52; ++b)
                for (int c = b + 1; c < 52; ++c)
                    for (int d = c + 1; d < 52; ++d)
                        for (int e = d + 1; e < 52; ++e) all.push_back({deck[a], deck[b], deck[c], deck[d], deck[e]});
        return all;
    }();
    return hands;
}

// Reports the time per hand as "per_hand" (seconds; the console shows it scaled, e.g. "12.3n").
void CountHands(benchmark::State& state, std::size_t handsPerIteration) {
    const auto hands = static_cast<double>(handsPerIteration) * static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<std::int64_t>(hands));
    // A rate divides the hands by the elapsed time, and inverting it gives seconds per hand: ten
    // iterations, 25,989,600 hands, in one second show as about 38.5n.
    state.counters["per_hand"] = benchmark::Counter(hands, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GetCardModeAllHands(benchmark::State& state) {
    const std::vector<Hand>& hands = AllHands();
    for (auto _ : state) {
        int sum = 0;
        for (const Hand& hand : hands) {
            sum += CGameLogic::GetCardMode(hand);
        }
        benchmark::DoNotOptimize(sum);
    }
    CountHands(state, hands.size());
}
BENCHMARK(BM_GetCardModeAllHands)->Unit(benchmark::kMillisecond);

void BM_CheckHaveNiuNiuAllHands(benchmark::State& state) {
    const std::vector<Hand>& hands = AllHands();
    for (auto _ : state) {
        int found = 0;
        for (const Hand& hand : hands) {
            // Both positions are set afresh for every hand, so a pair found in one hand does not
            // carry over into the next.
            std::uint8_t i = 0;
            std::uint8_t j = 1;
            found += CGameLogic::CheckHaveNiuNiu(hand, i, j) + i + j;
        }
        benchmark::DoNotOptimize(found);
    }
    CountHands(state, hands.size());
}
BENCHMARK(BM_CheckHaveNiuNiuAllHands)->Unit(benchmark::kMillisecond);

// What the bull button does: search the pair, arrange, classify.
void BM_ArrangeAndClassifyAllHands(benchmark::State& state) {
    const std::vector<Hand>& hands = AllHands();
    for (auto _ : state) {
        int sum = 0;
        for (const Hand& hand : hands) {
            std::uint8_t i = 0;
            std::uint8_t j = 1;
            if (CGameLogic::CheckHaveNiuNiu(hand, i, j) == 1) {
                // The pair goes to the front and the other three follow in their old order: with i
                // = 1 and j = 3 the cards end up as 1, 3, 0, 2, 4. The two positions must differ,
                // or four cards would be left for three places.
                Hand arranged{hand[i], hand[j]};
                std::size_t next = 2;
                for (std::size_t k = 0; k < 5; ++k) {
                    if (k != i && k != j) {
                        arranged[next++] = hand[k];
                    }
                }
                sum += CGameLogic::GetCardMode(arranged);
            } else {
                sum += CGameLogic::GetCardMode(hand);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    CountHands(state, hands.size());
}
BENCHMARK(BM_ArrangeAndClassifyAllHands)->Unit(benchmark::kMillisecond);

} // namespace

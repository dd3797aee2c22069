#pragma once
// One hand (or round) per iteration at a table of four bots, the game clock jumping to whatever is due next: the
// harness of every game table's bench.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "devserver/games/game_table.h"

namespace devserver_games_bench {

inline void play_bot_only_hands(benchmark::State& state, devserver::games::GameTable& table) {
    for (int chair = 0; chair < devserver::games::kTableChairs; ++chair) {
        table.seat(chair, 100 + chair, true);
    }
    std::int64_t now = 0;
    for (auto _ : state) {
        do {
            const auto due = table.next_due_ms();
            if (!due) {
                state.SkipWithError("the table stopped");
                return;
            }
            now = *due;
            table.advance(now);
        } while (!table.playing());
        while (table.playing()) {
            now = *table.next_due_ms();
            table.advance(now);
        }
        benchmark::DoNotOptimize(table.take_outgoing());
        benchmark::DoNotOptimize(table.take_events());
    }
}

} // namespace devserver_games_bench

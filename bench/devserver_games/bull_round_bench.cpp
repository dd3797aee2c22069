#include <benchmark/benchmark.h>

#include "devserver/games/bull/bull_table.h"

namespace {

using devserver::games::TableRules;
using devserver::games::bull::BullTable;

// One round per iteration at a table of four bots, the game clock jumping to whatever is due next.
void BM_BotOnlyBullRound(benchmark::State& state) {
    TableRules rules;
    rules.kind = 103;
    rules.seed = 2024;
    BullTable table(rules);
    for (int chair = 0; chair < 4; ++chair) {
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
BENCHMARK(BM_BotOnlyBullRound)->Unit(benchmark::kMicrosecond);

} // namespace

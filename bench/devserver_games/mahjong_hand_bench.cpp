#include <benchmark/benchmark.h>

#include "devserver/games/mahjong/mahjong_engine.h"

namespace {

using devserver::games::TableRules;
using devserver::games::mahjong::MahjongOptions;
using devserver::games::mahjong::MahjongTable;

// One hand per iteration at a table of four bots, the game clock jumping to whatever is due next.
void BM_BotOnlyMahjongHand(benchmark::State& state) {
    TableRules rules;
    rules.seed = 2024;
    MahjongOptions options;
    options.flipped_is_wild = state.range(0) != 0;
    MahjongTable table(rules, options);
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
BENCHMARK(BM_BotOnlyMahjongHand)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

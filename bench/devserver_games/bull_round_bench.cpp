/*
 * Times a bull round played out by four bots at one table, which is kept from one iteration to the
 * next.
 */
#include "bot_only_table.h"
#include "devserver/games/bull/bull_table.h"

namespace {

void BM_BotOnlyBullRound(benchmark::State& state) {
    devserver::games::TableRules rules;
    rules.kind = 103;
    rules.seed = 2024;
    devserver::games::bull::BullTable table(rules);
    devserver_games_bench::play_bot_only_hands(state, table);
}
BENCHMARK(BM_BotOnlyBullRound)->Unit(benchmark::kMicrosecond);

} // namespace

/*
 * Times a mahjong hand played out by four bots at one table. Both variants start from the same
 * seed and rules, so they differ only in the flipped-tile option.
 */
#include "bot_only_table.h"
#include "devserver/games/mahjong/mahjong_engine.h"

namespace {

// Arg 1: the flipped tile is wild; 0: shown only.
void BM_BotOnlyMahjongHand(benchmark::State& state) {
    devserver::games::TableRules rules;
    rules.seed = 2024;
    devserver::games::mahjong::MahjongOptions options;
    options.flipped_is_wild = state.range(0) != 0;
    devserver::games::mahjong::MahjongTable table(rules, options);
    devserver_games_bench::play_bot_only_hands(state, table);
}
BENCHMARK(BM_BotOnlyMahjongHand)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

/*
 * Builds the mahjong table from the room's rules and returns it as a plain GameTable.
 */
#include "devserver/games/mahjong/mahjong_table.h"

#include "devserver/games/mahjong/mahjong_engine.h"

namespace devserver::games {

std::unique_ptr<GameTable> make_mahjong_table(const TableRules& rules) {
    return std::make_unique<mahjong::MahjongTable>(rules);
}

} // namespace devserver::games

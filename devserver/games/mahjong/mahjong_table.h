#pragma once
// The mahjong table (game kind 207) as the room server plays it.
#include <memory>

#include "devserver/games/game_table.h"

namespace devserver::games {

std::unique_ptr<GameTable> make_mahjong_table(const TableRules& rules);

} // namespace devserver::games

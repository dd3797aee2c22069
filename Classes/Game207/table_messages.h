#pragma once
// The game messages of the mahjong table: each is checked, stored into the table state and shown. A message
// shorter than its minimum, naming a chair outside 0-3 or a count above its array is dropped whole with a log
// line; the connection stays.
#include "Game207/rules/game_data.h"
#include "Game207/table_screen.h"
#include "core/net/wire_records.h"

namespace Game207 {

/// Handles server sub `sub`; logs what it took.
void dispatch_game_message(int sub, wire_bytes payload, CGameClientData& data, TableScreen& screen);

} // namespace Game207

#pragma once
// The bots that fill free chairs: ordinary users of the room, with records and nicknames, that no connection
// carries and no account store holds.

#include "devserver/data/account_store.h"

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

/// Bot ids start here, far above the ids the account store hands out.
inline constexpr std::int32_t kFirstBotId = 1'800'000'000;
/// Bots one room may have: four to each of its tables at most.
inline constexpr int kMaxBotsPerRoom = 1024;

/// The `index`-th bot of the room at position `room_position` (kind * 1000 + id): its id is
/// kFirstBotId + position * kMaxBotsPerRoom + index (index below kMaxBotsPerRoom), its nickname one of a fixed
/// list, its gold `gold`. Positions go up to 207999 (game 207, room 999), which keeps the ids within 32 bits.
StoredAccount bot_account(int room_position, int index, std::int64_t gold);
bool is_bot_id(std::int32_t user_id);
/// The nickname of the bot of that id, or nothing for an id that is no bot's.
std::optional<std::string> bot_nickname(std::int32_t user_id);

} // namespace devserver

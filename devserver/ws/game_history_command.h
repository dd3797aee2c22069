#pragma once

// The WebSocket service's answer to the client's open-round query:
// {"cmd":"fgamehis","type":"friend","roundkeys":[…],"pwds":[…]} → {"cmd":"fgamehis","gamehis":[…]} with one
// element for each asked round the store knows and the user played in: a finished one with "logid", "kindid"
// and "account0"/"score0" to "account3"/"score3" (the players' nicknames, as the bills show them), an unfinished
// one with its key and table number only.

#include "devserver/data/game_rounds.h"

#include <functional>
#include <optional>
#include <string>

namespace devserver {

class AccountStore;
class WsService;

/// The nickname of an account, or nothing for an unknown one.
using NicknameOf = std::function<std::optional<std::string>(std::int32_t id)>;

std::string write_ws_game_history(const std::vector<AnsweredRound>& rounds, const NicknameOf& nickname_of);

/// Registers "fgamehis" with the service; the store and accounts outlive it.
void add_game_history_command(WsService& service, const GameRoundStore& rounds, const AccountStore& accounts);

} // namespace devserver

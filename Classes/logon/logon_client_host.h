#pragma once
// The logon client of the app: g_the_game_lobby, over the global data, the local account store and the writable
// path, which the logon layer starts and pumps.
#include "core/clients/game_lobby.h"

/// The host of g_the_game_lobby: what a logon fills goes into the global data.
class_game_logon_host& global_logon_host();

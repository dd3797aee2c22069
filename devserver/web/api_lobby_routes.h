#pragma once

#include "devserver/data/scenario.h"
#include "devserver/web/http_routes.h"

#include <optional>
#include <string>
#include <vector>

namespace devserver {

/// What the lobby routes answer from.
struct LobbyRouteServices {
    std::string signing_key;
    std::vector<ScenarioNotice> notices;
};

/// The notice a client gets now: the one with the highest id, or none when the scenario has none.
std::optional<ScenarioNotice> current_notice(const std::vector<ScenarioNotice>& notices);

/// Adds the signed v2 API of the lobby: "/game/notice", which hands out the current notice (one at a time,
/// {"id", "type", "title", "content"}; id 0 and empty texts when there is none).
void add_lobby_routes(HttpRoutes& routes, const LobbyRouteServices& services);

} // namespace devserver

#pragma once

#include "devserver/http_message.h"
#include "devserver/scenario.h"

#include <string>
#include <vector>

namespace devserver {

inline constexpr const char* kConfigPath = "/mobile/config.php";

/// Answers GET /mobile/config.php?kindid=207&areaid=1&channel=1&version=101&keyword=WLQP (in any order) with
/// the SQL statements and versions of the scenario. A request whose parameters are missing, repeated or not the
/// client's gets 400 with an envelope that names the parameter.
HttpResponse answer_config_request(const HttpRequest& request, const ScenarioVersions& versions,
                                   const std::vector<std::string>& config_sql);

}  // namespace devserver

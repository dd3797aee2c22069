#pragma once

#include "devserver/data/scenario.h"
#include "devserver/web/http_message.h"

#include <string>
#include <vector>

namespace devserver {

inline constexpr const char* kConfigPath = "/mobile/config.php";

/// What the configuration's statements always begin with: the table of the update address, which the client
/// reads and its own schema lacks.
inline constexpr const char* kCreateUpdateAddressTable = "create table if not exists updateurl(address text);";

/// Answers GET /mobile/config.php?kindid=207&areaid=1&channel=1&version=101&keyword=WLQP (in any order) with
/// kCreateUpdateAddressTable, then the SQL statements of the scenario, and its versions. A request whose parameters are missing, repeated or not the
/// client's gets 400 with an envelope that names the parameter.
HttpResponse answer_config_request(const HttpRequest& request, const ScenarioVersions& versions,
                                   const std::vector<std::string>& config_sql);

} // namespace devserver

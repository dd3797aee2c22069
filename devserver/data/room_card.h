#pragma once

#include "devserver/data/scenario.h"

#include <optional>
#include <string>

namespace devserver {

/// The room card's JSON {"desc": ..., "desc2": ...} in GBK, as the room extension carries it; nothing when it
/// has no GBK form or does not fit the record's 511 bytes.
std::optional<std::string> room_card_gbk(const ScenarioRoom& room);

} // namespace devserver

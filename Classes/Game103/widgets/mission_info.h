#pragma once
// The mission record of the table's mission message: three counters in their wire order.
#include <cstdint>

namespace Game103 {

struct CMD_S_MissionInfo {
    std::uint8_t cbMission[3] = {};
};

} // namespace Game103

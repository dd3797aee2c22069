#pragma once

#include "devserver/data/scenario.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace devserver {

class RoomService;

struct RoomEntry {
    ScenarioRoom room;
    std::uint16_t port = 0; ///< known once its listener is open
    std::shared_ptr<RoomService> service;
};

/// Every room server of the devserver, so that one server can ask about the others: where a player sits, and
/// whom to tell when gold moves. Used on the io thread only.
class RoomDirectory {
public:
    std::vector<RoomEntry>& rooms() { return rooms_; }
    const std::vector<RoomEntry>& rooms() const { return rooms_; }

    /// The room other than `here` where the user sits on a chair of a table.
    const RoomEntry* seated_elsewhere(std::int32_t user_id, const RoomService* here) const;
    bool seated_anywhere(std::int32_t user_id) const { return seated_elsewhere(user_id, nullptr) != nullptr; }
    /// Players online in a room: the scenario's figure and those connected.
    int online_count(const RoomEntry& entry) const;
    /// Tells every room that has the user of its new carried gold.
    void gold_changed(std::int32_t user_id, std::int64_t gold) const;

private:
    std::vector<RoomEntry> rooms_;
};

} // namespace devserver

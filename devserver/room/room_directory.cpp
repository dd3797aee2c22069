/*
 * Answers questions that span rooms by walking the entries in order and asking each one's service,
 * so an entry needs its service set before online_count or gold_changed reaches it.
 */
#include "devserver/room/room_directory.h"

#include "devserver/room/room_server.h"

namespace devserver {

const RoomEntry* RoomDirectory::seated_elsewhere(std::int32_t user_id, const RoomService* here) const {
    for (const RoomEntry& entry : rooms_) {
        if (entry.service.get() != here && entry.service->seated(user_id)) {
            return &entry;
        }
    }
    return nullptr;
}

int RoomDirectory::online_count(const RoomEntry& entry) const {
    return entry.room.online + entry.service->user_count();
}

void RoomDirectory::gold_changed(std::int32_t user_id, std::int64_t gold) const {
    for (const RoomEntry& entry : rooms_) {
        entry.service->gold_changed(user_id, gold);
    }
}

} // namespace devserver

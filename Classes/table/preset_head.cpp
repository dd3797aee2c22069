/*
 * Picks the path of a head picture from the face id or, failing that, the gender; it loads nothing
 * itself.
 */
#include "table/preset_head.h"

#include <cstdio>

#include "engine/base/log.h"

namespace table {

std::string preset_head_picture(int user_id, int face_id, int gender, const char* man, const char* woman) {
    // Face 7 gives user2_07.png; face 19 is logged and falls back.
    if (face_id >= 1 && face_id <= kPresetFaceCount) {
        char preset[64];
        std::snprintf(preset, sizeof preset, "res/scene_room/userinfo/user2_%02d.png", face_id);
        return preset;
    }
    if (face_id != 0) engine::log("HeadNode: user %d has no stock face %d", user_id, face_id);
    return gender != 0 ? man : woman;
}

} // namespace table

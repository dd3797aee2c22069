/*
 * Turns a face number into its picture path with the number padded to two digits, so 7 gives
 * user2_07.png, and lets a caller put its own default in place of the empty result.
 */
#include "ui/stock_face.h"

#include <cstdio>

#include "engine/base/log.h"

namespace ui {

std::string stock_face_picture(int face_id, const char* who) {
    if (face_id >= 1 && face_id <= kStockFaceCount) {
        char preset[48];
        std::snprintf(preset, sizeof preset, "res/scene_room/userinfo/user2_%02d.png", face_id);
        return preset;
    }
    if (face_id != 0) engine::log("%s: face %d has no stock picture, the default head stands in", who, face_id);
    return {};
}

std::string stock_face_or(int face_id, const std::string& fallback, const char* who) {
    std::string picture = stock_face_picture(face_id, who);
    return picture.empty() ? fallback : picture;
}

} // namespace ui

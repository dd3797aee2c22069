/*
 * Turns the raw values of a friend record into what a row or head tile draws. Callers load the
 * preset head first and put the uploaded face over it once a path comes back, so a face still
 * being fetched leaves a usable picture. Presence and time are mapped from their arguments alone,
 * with no state kept between calls.
 */
#include "social/friend_looks.h"

#include <cstdio>
#include <random>

#include "core/channel/face_manager.h"
#include "core/data/global_data.h"
#include "engine/scene/director.h"
#include "social/friend_events.h"
#include "ui/stock_face.h"

namespace social {
namespace {
constexpr int kGamePositionFactor = 1000;
constexpr int kLowestGameKind = 100;
constexpr int kPresenceOffline = 0;
constexpr int kPresenceOnline = 1;
constexpr int kPresenceBusy = 2;
} // namespace

std::string head_picture(int face_id) {
    // A face id the app has no picture for gets a default head rather than an empty frame.
    if (std::string preset = ui::stock_face_picture(face_id, "friend head"); !preset.empty()) return preset;
    std::minstd_rand random(static_cast<std::minstd_rand::result_type>(std::time(nullptr)));
    return std::bernoulli_distribution(0.5)(random) ? kMaleHead : kFemaleHead;
}

std::string face_file_path(const std::string& file_name) {
    return engine::Director::instance().files().writable_path() + g_the_global_data.face_folder + file_name;
}

// The rights bit is tested first, so the face manager is not asked about a player without an
// uploaded face.
std::string uploaded_face_path(int user_id, uint32_t rights) {
    if (!(rights & kRightUploadedFace)) return {};
    const std::string name = g_the_face_manager.GetUserFace(user_id);
    return name.empty() ? std::string() : face_file_path(name);
}

std::optional<presence_look> presence_of(int presence) {
    switch (presence) {
        case kPresenceOffline:
            return presence_look{kLampOffline};
        case kPresenceOnline:
            return presence_look{kLampOnline};
        case kPresenceBusy:
            return presence_look{kLampBusy};
        default:
            break;
    }
    // 101007 gives kind 101 and room 7, while 100999 gives kind 100 and therefore no look;
    // negative values end here too.
    const int kind = presence / kGamePositionFactor;
    if (kind <= kLowestGameKind) return std::nullopt;
    return presence_look{kLampBusy, true, kind, presence % kGamePositionFactor};
}

std::string message_time_text(std::time_t when, std::time_t now) {
    std::tm sent{}, today{};
    localtime_r(&when, &sent);
    localtime_r(&now, &today);
    char text[32];
    // The year is compared as well, so a message of the same day last year shows its date.
    // `tm_mon` counts from 0, hence the + 1.
    if (sent.tm_year == today.tm_year && sent.tm_mon == today.tm_mon && sent.tm_mday == today.tm_mday)
        std::snprintf(text, sizeof text, "%d:%02d", sent.tm_hour, sent.tm_min);
    else
        std::snprintf(text, sizeof text, "%d月%d号", sent.tm_mon + 1, sent.tm_mday);
    return text;
}

} // namespace social

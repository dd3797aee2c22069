#pragma once
// What a friend's row or head tile shows for the values of a friend record: the head picture, the presence
// lamp and the time of the last chat message.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace social {

inline constexpr const char* kLampBusy = "res/scene_room/friend/light1.png";
inline constexpr const char* kLampOnline = "res/scene_room/friend/light2.png";
inline constexpr const char* kLampOffline = "res/scene_room/friend/light3.png";
inline constexpr const char* kMaleHead = "res/rvmj/common/male_head.png";
inline constexpr const char* kFemaleHead = "res/rvmj/common/female_head.png";

/// The head picture without an uploaded face: the preset of a face id the app has a picture for, else the male
/// or the female default head with equal chance (the random source is seeded with the current time first).
std::string head_picture(int face_id);
/// The uploaded face of a player whose rights have the uploaded-face bit, as a path in the avatar folder; empty
/// while the avatar manager still fetches it (it then announces the file) or when the player has none.
std::string uploaded_face_path(int user_id, uint32_t rights);
/// The avatar folder's path of an announced face file.
std::string face_file_path(const std::string& file_name);

/// What a presence value (`online` of a friend record) shows.
struct presence_look {
    const char* lamp;
    bool in_game = false; ///< a game position: the quotient by 1000 is the game kind, the remainder the room
    int kind = 0;
    int room = 0;
};
/// The look of 0, 1, 2 or a game position; nothing for any other value, which leaves a lamp as it was.
std::optional<presence_look> presence_of(int presence);

/// "%d:%02d" (hour, minute) for a message of today's local date, "%d月%d号" (month, day) otherwise.
std::string message_time_text(std::time_t when, std::time_t now);

} // namespace social

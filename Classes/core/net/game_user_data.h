#pragma once
// One user of a room as the room client and the game frame hold it: a plain record, copied whole, built from the
// room server's user record and rebuilt from it for the game channel.
#include <cstdint>
#include <string>

#include "core/net/room_records.h"

struct tagUserData {
    std::uint16_t face_id = 0;
    std::uint8_t gender = 0; // non-zero male
    std::uint8_t carried_byte = 0;
    std::uint32_t user_id = 0;
    std::uint32_t carried_word = 0;
    std::uint32_t user_right = 0;
    std::uint32_t user_flags = 0; // bit kUserFlagKeepHead: the table keeps the head picture when offline
    char nickname[32] = {};       // GBK, descriptor 10
    char second_text[32] = {};    // GBK, descriptor 301
    std::int64_t gold = 0;
    std::int64_t score = 0;
    std::int64_t charm = 0;
    std::uint32_t score_value1 = 0;
    std::uint32_t score_value2 = 0;
    std::uint16_t table_id = kNoTable;
    std::uint16_t chair_id = 0;
    std::int16_t status_word = 0;
    std::uint8_t user_status = USER_STATUS_GONE;
    std::uint8_t carried_236 = 0;
    std::uint8_t user_byte = 0; // descriptor 304
    std::uint8_t carried_237 = 0;
    std::uint32_t carried_160 = 0;
    std::uint32_t carried_240 = 0;
    std::uint32_t carried_244 = 0;
};

inline constexpr std::uint32_t kUserFlagKeepHead = 0x40000000;

/// The UTF-8 nickname kept beside a room user.
struct tagUserDataEx {
    std::string nickname;
};

/// A user as the room server describes it. The server's record carries no status word and none of the words
/// behind the score block; only the low 4 bits of its status are taken.
tagUserData user_data_of_room_record(const room_user& user);

/// A user as the game channel (3, 1) describes it, every field included.
tagUserData user_data_of_channel_record(const room_user& user);

/// The channel record (3, 1) of a user: the whole record, then descriptors 10, 304 and 301.
room_user channel_record_of(const tagUserData& user);

/// The score block and the words that travel with it in a score record (2, 102) or (3, 3).
void apply_user_score_block(tagUserData& user, const tagUserScoreBlock& block);
void apply_user_score(tagUserData& user, const tagUserScore& score);

/*
 * Converts users between the record form, room_user, and the flat tagUserData the client keeps.
 * Both readers share copy_common() and copy_texts() and differ in the status and the extra words;
 * channel_record_of() is the way back to a record. The two score functions change an existing user
 * in place, and copy_common() uses the block one too, so score fields are mapped in one spot.
 */
#include "core/net/game_user_data.h"

namespace {

constexpr std::uint8_t kStatusBits = 0x0F;

// Leaves user_status alone, since the callers treat it differently: one masks it, the other takes
// it whole.
void copy_common(tagUserData& out, const tagUserInfoHead& r) {
    out.face_id = r.face_id;
    out.gender = r.gender;
    out.carried_byte = r.carried_byte;
    out.user_id = r.user_id;
    out.carried_word = r.carried_word;
    out.user_right = r.user_right;
    out.user_flags = r.user_flags;
    out.table_id = r.table_id;
    out.chair_id = r.chair_id;
    apply_user_score_block(out, r.score);
}

void copy_texts(tagUserData& out, const room_user& user) {
    wire::set_text(out.nickname, user.nickname_gbk);
    wire::set_text(out.second_text, user.second_text);
}

} // namespace

tagUserData user_data_of_room_record(const room_user& user) {
    tagUserData out;
    copy_common(out, user.record);
    // A status of 0x25 is stored as 0x05. status_word and the carried_160 to carried_244 fields
    // keep their zero defaults.
    out.user_status = static_cast<std::uint8_t>(user.record.user_status & kStatusBits);
    copy_texts(out, user);
    return out;
}

tagUserData user_data_of_channel_record(const room_user& user) {
    const tagUserInfoHead& r = user.record;
    tagUserData out;
    copy_common(out, r);
    // The sign change is undone in channel_record_of(): 0xFFFF is held as -1 here and goes out as
    // 0xFFFF again.
    out.status_word = static_cast<std::int16_t>(r.status_word);
    out.user_status = r.user_status;
    out.carried_160 = r.carried_160;
    out.carried_236 = r.carried_236;
    out.carried_237 = r.carried_237;
    out.carried_240 = r.carried_240;
    out.carried_244 = r.carried_244;
    // A missing byte becomes 0, and channel_record_of() then writes it as a present 0.
    out.user_byte = user.user_byte.value_or(0);
    copy_texts(out, user);
    return out;
}

room_user channel_record_of(const tagUserData& u) {
    // Designated initializers must follow the declaration order of the record, so a new field
    // belongs at its matching place.
    room_user out{.record = {.face_id = u.face_id,
                             .gender = u.gender,
                             .carried_byte = u.carried_byte,
                             .user_id = u.user_id,
                             .carried_word = u.carried_word,
                             .user_right = u.user_right,
                             .user_flags = u.user_flags,
                             .table_id = u.table_id,
                             .chair_id = u.chair_id,
                             .status_word = static_cast<std::uint16_t>(u.status_word),
                             .user_status = u.user_status,
                             .score = {.gold = u.gold,
                                       .score = u.score,
                                       .charm = u.charm,
                                       .value1 = u.score_value1,
                                       .value2 = u.score_value2},
                             .carried_160 = u.carried_160,
                             .carried_236 = u.carried_236,
                             .carried_237 = u.carried_237,
                             .carried_240 = u.carried_240,
                             .carried_244 = u.carried_244}};
    // std::string makes its own copy, so the record does not depend on the lifetime of u.
    out.nickname_gbk = std::string(wire::text_of(u.nickname));
    out.second_text = std::string(wire::text_of(u.second_text));
    out.user_byte = u.user_byte;
    return out;
}

// Values replace the old ones and are not added: gold 500 with a block of 300 ends as 300.
void apply_user_score_block(tagUserData& user, const tagUserScoreBlock& block) {
    user.gold = block.gold;
    user.score = block.score;
    user.charm = block.charm;
    user.score_value1 = block.value1;
    user.score_value2 = block.value2;
}

// carried_236 and carried_237 are not part of a score record and keep their values.
void apply_user_score(tagUserData& user, const tagUserScore& score) {
    apply_user_score_block(user, score.block);
    user.carried_160 = score.carried_160;
    user.carried_240 = score.carried_240;
    user.carried_244 = score.carried_244;
}

/*
 * Stands in for the table screen and turns each call into one line of text, so a test can compare
 * a whole sequence of calls with a list of strings. The methods format their arguments and pass
 * them through add, which appends to calls in order of arrival. Changing the game status also
 * stores it, since some messages depend on it. The formats are part of the tests' expected
 * strings, so changing one means changing those too.
 */
#include "recording_screen.h"

#include <cstdarg>
#include <cstdio>

namespace Game207 {
namespace {

// Writes tiles as two-digit hex with single spaces, such as "11 0a ff". A count of 0 gives an
// empty string and leaves the pointer unread.
std::string tiles_text(const std::uint8_t* tiles, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Two digits and the closing zero need three bytes, as a tile is never above ff.
        char hex[4];
        std::snprintf(hex, sizeof(hex), "%02x", tiles[i]);
        text += (i == 0 ? "" : " ") + std::string(hex);
    }
    return text;
}

} // namespace

// Takes printf-style arguments, so strings must be passed as c_str() and the types must match the
// format.
void RecordingScreen::add(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a line at 255 characters instead of overrunning the buffer. The longest toast
    // in the message tests, "toast " and 200 letters, is 206 and fits.
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    calls.emplace_back(line);
}

void RecordingScreen::set_game_status(int s) {
    // Kept as well as recorded, so a later message in the same test sees the new status.
    status = s;
    add("status %d", s);
}
void RecordingScreen::toast(const std::string& text) { add("toast %s", text.c_str()); }
void RecordingScreen::set_clock(int direction, int type, int seconds) {
    add("clock %d %d %d", direction, type, seconds);
}
void RecordingScreen::start_game(std::uint8_t die1, std::uint8_t die2) { add("start %d %d", die1, die2); }
void RecordingScreen::show_wall_count(int left) { add("wall %d", left); }
void RecordingScreen::set_own_hand(const std::uint8_t* tiles, int count) {
    // The temporary string lives until the end of the whole statement, so its c_str() is still
    // valid while add formats it.
    add("hand [%s]", tiles_text(tiles, count).c_str());
}
void RecordingScreen::set_played(int direction, const std::uint8_t* tiles, int count) {
    add("played %d [%s]", direction, tiles_text(tiles, count).c_str());
}
void RecordingScreen::set_combos(int direction, const tagComboMahjong* combos, int count) {
    // Only the first meld's type is recorded, and with a count of 0 the array is not touched.
    add("combos %d %d first %u", direction, count, count > 0 ? combos[0].dwComboType : 0u);
}
void RecordingScreen::set_banker(int direction) { add("banker %d", direction); }
void RecordingScreen::show_open_hand(int direction, const std::uint8_t* tiles, int count, bool hide_face_down) {
    // The suffix appears only when face-down tiles are to be hidden, which gives "open 1 [31 32]
    // hide" for another chair and "open 2 [29]" for the own tile.
    add("open %d [%s]%s", direction, tiles_text(tiles, count).c_str(), hide_face_down ? " hide" : "");
}
void RecordingScreen::play_action(int chair, std::uint32_t mask, std::uint8_t tile) {
    // Masks are written in hex without a prefix, so 0x80 reads as 80; chairs and places are
    // decimal.
    add("action %d %x %02x", chair, mask, tile);
}
void RecordingScreen::clear_hand_gray() { add("clear gray"); }
void RecordingScreen::show_offer() { add("offer"); }
void RecordingScreen::tile_played(int chair, int direction, std::uint8_t tile) {
    add("tile %d %d %02x", chair, direction, tile);
}
void RecordingScreen::show_base(int base) { add("base %d", base); }
void RecordingScreen::auto_play_changed() { add("auto play"); }
void RecordingScreen::set_hand_count(int direction, int count) { add("count %d %d", direction, count); }
void RecordingScreen::play_hu(int chair, int kind) { add("hu %d %d", chair, kind); }
void RecordingScreen::play_effect(const std::string& path) { add("effect %s", path.c_str()); }
// Reads exactly four states, one per chair, so the caller must pass at least that many.
void RecordingScreen::show_hu(const std::uint8_t* states) { add("show hu [%s]", tiles_text(states, 4).c_str()); }
void RecordingScreen::playing_action(int direction, std::uint32_t mask, int slot) {
    add("taken %d %x %d", direction, mask, slot);
}
void RecordingScreen::refresh_hand() { add("refresh"); }
void RecordingScreen::show_get_gift(int direction, int gift) { add("get gift %d %d", direction, gift); }
void RecordingScreen::set_flowers(int direction, const std::uint8_t* flowers, int count) {
    add("flowers %d [%s]", direction, tiles_text(flowers, count).c_str());
}
void RecordingScreen::play_action_sound(int chair, std::uint32_t mask, std::uint8_t tile) {
    add("sound %d %x %02x", chair, mask, tile);
}
void RecordingScreen::set_user_status(int direction, std::uint32_t s) { add("user status %d %u", direction, s); }
void RecordingScreen::show_mission(const tagMissionInfo2& info) {
    // The three mission bytes are written like tiles, in hex.
    add("mission [%s]", tiles_text(info.cbMission, 3).c_str());
}
void RecordingScreen::show_flipped(int direction, std::uint8_t tile) { add("flipped %d %02x", direction, tile); }
void RecordingScreen::set_seat_wind(int direction, int wind) { add("wind %d %d", direction, wind); }
// This call and the next two record chairs, where most calls above record places; expected lines
// must not mix the two.
void RecordingScreen::PlayEmotion(int chair, int id) { add("emotion %d %d", chair, id); }
void RecordingScreen::PlayChat(int chair, int index) { add("phrase %d %d", chair, index); }
void RecordingScreen::play_gift(int from, int to, int gift) { add("gift %d %d %d", from, to, gift); }
void RecordingScreen::hand_ended(const CMD_S_GameEnd& record, bool drawn) {
    // Only the first score and the first chong are written, which is enough to show that the
    // record arrived. The cast makes the 64-bit score match %lld on every platform.
    add("hand end %lld %d%s", static_cast<long long>(record.llScore[0]), record.nChong[0], drawn ? " drawn" : "");
}
void RecordingScreen::series_ended(const CMD_S_GameEnd3& record) {
    add("series end %d %d show %d", record.nTotalScore[0], record.nRoundNum, record.nShow);
}

} // namespace Game207

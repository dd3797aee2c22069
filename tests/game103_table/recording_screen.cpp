/*
 * Turns the calls made on the screen into text lines, so that a test can compare a whole sequence
 * of them. A line starts with a fixed word, followed by any arguments in the order they were
 * passed, separated by single spaces. The helpers format numbers and card bytes, and the finished
 * line goes to add(), which keeps the order of the calls. The wording is a contract with the
 * tests: changing a word or a space here breaks the comparisons.
 */
#include "recording_screen.h"

#include <cstdio>

namespace Game103 {
namespace {

// Writes a space before each card, so the result can be joined straight onto a view number: {0x07,
// 0x1C} gives " 07 1C", and "deal 2" becomes "deal 2 07 1C". An empty hand gives an empty string
// and leaves no trailing space.
std::string hex_cards(const std::vector<std::uint8_t>& cards) {
    std::string out;
    for (const std::uint8_t card : cards) {
        // Holds exactly a space, two hex digits and the terminator. A byte never needs more than
        // two digits, so nothing is cut off.
        char hex[4];
        std::snprintf(hex, sizeof(hex), " %02X", card);
        out += hex;
    }
    return out;
}

// Takes the widest type, so that ints, 64-bit amounts and single bytes all print as plain
// decimals.
std::string num(long long value) { return std::to_string(value); }

} // namespace

// Stores the value as well as recording it, so game_status() answers with the new status from then
// on.
void RecordingScreen::set_game_status(int s) {
    status = s;
    add("status " + num(s));
}
void RecordingScreen::clear_table() { add("clear_table"); }
void RecordingScreen::refresh_start_panel() { add("refresh_start_panel"); }
void RecordingScreen::play_effect(const std::string& path) { add("effect " + path); }
void RecordingScreen::show_clock(int view, int seconds, int event) {
    add("show_clock " + num(view) + " " + num(seconds) + " " + num(event));
}
void RecordingScreen::remove_clock(int view) { add("remove_clock " + num(view)); }
// The std::string wrapper is needed because two C string pointers cannot be joined with +.
void RecordingScreen::show_rob_panel(bool shown) { add(std::string("rob_panel ") + (shown ? "on" : "off")); }
void RecordingScreen::show_no_rob(int view) { add("no_rob " + num(view)); }
void RecordingScreen::hide_no_rob_marks() { add("hide_no_rob_marks"); }
void RecordingScreen::play_banker_animation(int view) { add("banker_animation " + num(view)); }
// Only records. banker_flag keeps what the test put there, so banker_flag_shown() does not change
// after this call.
void RecordingScreen::show_banker_flag(int view) { add("banker_flag " + num(view)); }
void RecordingScreen::remove_action_panel() { add("remove_action_panel"); }
void RecordingScreen::show_hint(const std::string& text) { add("hint " + text); }
void RecordingScreen::hide_hint() { add("hide_hint"); }
void RecordingScreen::show_bet_buttons() { add("bet_buttons"); }
void RecordingScreen::show_chip(int view, std::int64_t amount) { add("chip " + num(view) + " " + num(amount)); }
void RecordingScreen::deal_cards(int view, const std::vector<std::uint8_t>& cards) {
    add("deal " + num(view) + hex_cards(cards));
}
void RecordingScreen::show_cards(int view, const std::vector<std::uint8_t>& cards) {
    add("cards " + num(view) + hex_cards(cards));
}
void RecordingScreen::show_finished_mark(int view, bool shown) {
    add("finished " + num(view) + (shown ? " on" : " off"));
}
void RecordingScreen::stop_own_arranging() { add("stop_own_arranging"); }
void RecordingScreen::resort_cards(int view) { add("resort " + num(view)); }
void RecordingScreen::show_mode_picture(int view, int mode, bool animated) {
    add("mode_picture " + num(view) + " " + num(mode) + (animated ? " animated" : " still"));
}
void RecordingScreen::set_card_touch(bool enabled) { add(std::string("card_touch ") + (enabled ? "on" : "off")); }
void RecordingScreen::own_deal_finished() { add("own_deal_finished"); }
// A losing score keeps its minus sign: view 1, -600 and true give "result 1 -600 times".
void RecordingScreen::show_result(int view, std::int64_t score, bool with_times) {
    add("result " + num(view) + " " + num(score) + (with_times ? " times" : " no_times"));
}
void RecordingScreen::start_auto_leave(int seconds) { add("auto_leave " + num(seconds)); }
void RecordingScreen::PlayEmotion(int chair, int index) { add("emotion " + num(chair) + " " + num(index)); }
// Recorded under the word "phrase", not "chat", which is what an expected line must say.
void RecordingScreen::PlayChat(int chair, int index) { add("phrase " + num(chair) + " " + num(index)); }
void RecordingScreen::PlayGift(int from_chair, int to_chair, int prop) {
    add("gift " + num(from_chair) + " " + num(to_chair) + " " + num(prop));
}
// The array reference fixes the length at three, and the bytes print in decimal: {4, 0, 2} gives
// "mission 4 0 2".
void RecordingScreen::show_mission(const std::uint8_t (&info)[3]) {
    add("mission " + num(info[0]) + " " + num(info[1]) + " " + num(info[2]));
}
void RecordingScreen::show_get_gift(int view, int count) { add("get_gift " + num(view) + " " + num(count)); }

} // namespace Game103

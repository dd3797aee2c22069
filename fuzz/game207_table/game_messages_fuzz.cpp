// Any bytes as a game message of the mahjong table. The first byte picks the sub and the own chair; the screen
// aborts on a place outside 0-3 or a count above the array it would be drawn into.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Game207/game_records.h"
#include "Game207/table_messages.h"
#include "engine/base/log.h"

namespace {

using namespace Game207;

// The whole first byte is reduced modulo the 33 entries, so a new entry shifts which sub a saved
// input picks.
constexpr int kSubs[] = {1,  2,  3,  6,  9,  41, 42, 43, 44, 45, 47, 48, 49,  50,  51,  56, 58,
                         60, 63, 64, 65, 66, 68, 72, 76, 77, 79, 80, 81, 103, 104, 105, 99};

// Serves for chairs as well as for directions on the screen, since both run from 0 to 3.
void check_place(int direction) {
    if (direction < 0 || direction > 3) std::abort();
}
// The limit itself is allowed: with a limit of 14, a count of 14 passes, while 15 and -1 abort.
void check_count(int count, int limit) {
    if (count < 0 || count > limit) std::abort();
}

// Stands in for the drawing side of the table. The dispatcher calls it with places and counts
// taken from the message or worked out from it, and each place or count checked here would index
// an array on a real screen. Calls without such a value are empty.
class CheckingScreen : public TableScreen {
public:
    // Every input gets a new screen and a single message, so the status is 0 when dispatch begins
    // and changes only if that message sets it.
    int status = 0;
    int game_status() const override { return status; }
    void set_game_status(int s) override { status = s; }
    void toast(const std::string&) override {}
    void set_clock(int direction, int, int) override { check_place(direction); }
    void start_game(std::uint8_t, std::uint8_t) override {}
    void show_wall_count(int) override {}
    // Only the count is judged; the tiles behind the pointer are not read.
    void set_own_hand(const std::uint8_t*, int count) override { check_count(count, 14); }
    void set_played(int direction, const std::uint8_t*, int count) override {
        check_place(direction);
        // Played tiles have a limit of their own, 30 for each place, against 14 for a hand, 4 for
        // combos and 8 for flowers.
        check_count(count, 30);
    }
    void set_combos(int direction, const tagComboMahjong*, int count) override {
        check_place(direction);
        check_count(count, 4);
    }
    void set_banker(int direction) override { check_place(direction); }
    void show_open_hand(int direction, const std::uint8_t*, int count, bool) override {
        check_place(direction);
        check_count(count, 14);
    }
    void play_action(int chair, std::uint32_t, std::uint8_t) override { check_place(chair); }
    void clear_hand_gray() override {}
    void show_offer() override {}
    void tile_played(int chair, int direction, std::uint8_t) override {
        check_place(chair);
        // A direction of -1 is a permitted value here, unlike in the other calls, but the chair
        // must still be a real one.
        if (direction != -1) check_place(direction);
    }
    void show_base(int) override {}
    void auto_play_changed() override {}
    void set_hand_count(int direction, int count) override {
        check_place(direction);
        check_count(count, 14);
    }
    void play_hu(int chair, int) override { check_place(chair); }
    void play_effect(const std::string&) override {}
    void show_hu(const std::uint8_t*) override {}
    void playing_action(int direction, std::uint32_t, int) override { check_place(direction); }
    void refresh_hand() override {}
    void show_get_gift(int direction, int) override { check_place(direction); }
    void set_flowers(int direction, const std::uint8_t*, int count) override {
        check_place(direction);
        check_count(count, 8);
    }
    void play_action_sound(int chair, std::uint32_t, std::uint8_t) override { check_place(chair); }
    void set_user_status(int direction, std::uint32_t) override { check_place(direction); }
    void show_mission(const tagMissionInfo2&) override {}
    void show_flipped(int direction, std::uint8_t) override { check_place(direction); }
    void set_seat_wind(int direction, int) override { check_place(direction); }
    void PlayEmotion(int chair, int) override { check_place(chair); }
    void PlayChat(int chair, int) override { check_place(chair); }
    void play_gift(int from, int to, int) override {
        // Giver and receiver are checked separately, as either could be out of range alone.
        check_place(from);
        check_place(to);
    }
    void hand_ended(const CMD_S_GameEnd&, bool) override {}
    void series_ended(const CMD_S_GameEnd3&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::set_log_sink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    // Must come before data[0] is read, as an empty input has no first byte.
    if (size == 0) return 0;
    const int sub = kSubs[data[0] % (sizeof(kSubs) / sizeof(kSubs[0]))];
    CGameClientData table;
    // Bit 7 says whether an own chair is set, and bits 5 and 6 give it. The same byte also picks
    // the sub: 0xC1 is 193, so the index is 193 % 33 = 28, which is sub 81, and the chair is 2.
    // Without bit 7 the table keeps the chair it was constructed with.
    if (data[0] & 0x80) table.SetMyChair(static_cast<std::uint8_t>((data[0] >> 5) & 3));
    CheckingScreen screen;
    // Everything behind the first byte is one payload. An input of one byte gives an empty
    // payload, which the dispatcher must also take.
    const std::vector<unsigned char> payload(data + 1, data + size);
    dispatch_game_message(sub, wire_bytes(payload.data(), payload.size()), table, screen);
    return 0;
}

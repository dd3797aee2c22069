// Any bytes as a run of game messages at the bull table. The first byte sets the table up (own chair or none,
// game status, watching); then each message is a sub selector, a length and that many payload bytes, handed over
// in a buffer of exactly that length. The screen aborts on a seat outside 0-3 (4 for the centre clock), a chair
// outside 0-3 or more than five cards for a seat; the round state must keep its bounds after every message.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Game103/game_records.h"
#include "Game103/table_messages.h"
#include "engine/base/log.h"

namespace {

using namespace Game103;

// It is never passed on as a sub: the loop compares against it and calls dispatch_frame_gift
// instead.
constexpr int kFrameGift = -1; // stands for frame message 303
// A selector byte is reduced modulo the 23 entries, so 22 picks the frame gift and 23 wraps round
// to sub 1. Adding or moving an entry changes what saved inputs mean.
constexpr int kSubs[] = {1,  2,   3,   4,   5,   6,   8,   10,  11, 12,  13,        14,
                         15, 100, 101, 103, 104, 105, 200, 201, 7,  999, kFrameGift};
constexpr int kStatuses[] = {kGameStatusFree, kGameStatusStarted, kGameStatusRob, kGameStatusBet, kGameStatusArrange};

// Calls abort directly instead of using assert, so the checks also hold in builds that define
// NDEBUG.
void check(bool condition) {
    if (!condition) std::abort();
}
void check_seat(int view) { check(view >= 0 && view < GAME_PLAYER); }
void check_clock(int view) { check(view >= 0 && view <= kCentreClock); }
void check_chair(int chair) { check(chair >= 0 && chair < GAME_PLAYER); }
void check_cards(const std::vector<std::uint8_t>& cards) { check(cards.size() <= HAND_CARD_COUNT); }

// Takes the place of the real screen. The dispatcher reads the status, own chair and watching flag
// from it, and the calls that name a seat, a chair or cards are checked against their bounds. The
// remaining calls do nothing, since they carry no index to check.
class CheckingScreen : public TableScreen {
public:
    // Messages both read and change this, so one message can decide how the later ones of the same
    // input are handled.
    int status = kGameStatusFree;
    int own_chair = -1;
    bool watching = false;

    int game_status() const override { return status; }
    void set_game_status(int s) override { status = s; }
    int self_chair() const override { return own_chair; }
    bool is_watching() const override { return watching; }
    void clear_table() override {}
    void refresh_start_panel() override {}
    void play_effect(const std::string&) override {}
    void show_clock(int view, int, int) override { check_clock(view); }
    void remove_clock(int view) override { check_clock(view); }
    void show_rob_panel(bool) override {}
    void show_no_rob(int view) override { check_seat(view); }
    void hide_no_rob_marks() override {}
    void play_banker_animation(int view) override { check_seat(view); }
    bool banker_flag_shown(int view) const override {
        check_seat(view);
        // Answers by parity so that both cases occur: seats 0 and 2 show the flag, seats 1 and 3
        // do not.
        return view % 2 == 0;
    }
    void show_banker_flag(int view) override { check_seat(view); }
    void remove_action_panel() override {}
    void show_hint(const std::string&) override {}
    void hide_hint() override {}
    void show_bet_buttons() override {}
    void show_chip(int view, std::int64_t) override { check_seat(view); }
    void deal_cards(int view, const std::vector<std::uint8_t>& cards) override {
        check_seat(view);
        check_cards(cards);
    }
    void show_cards(int view, const std::vector<std::uint8_t>& cards) override {
        check_seat(view);
        check_cards(cards);
    }
    void show_finished_mark(int view, bool) override { check_seat(view); }
    void stop_own_arranging() override {}
    void resort_cards(int view) override { check_seat(view); }
    void show_mode_picture(int view, int, bool) override { check_seat(view); }
    void set_card_touch(bool) override {}
    void own_deal_finished() override {}
    void show_result(int view, std::int64_t, bool) override { check_seat(view); }
    void start_auto_leave(int) override {}
    void PlayEmotion(int chair, int) override { check_chair(chair); }
    void PlayChat(int chair, int) override { check_chair(chair); }
    void PlayGift(int from_chair, int to_chair, int) override {
        check_chair(from_chair);
        check_chair(to_chair);
    }
    void show_mission(const std::uint8_t (&)[3]) override {}
    void show_get_gift(int view, int) override { check_seat(view); }
};

void check_round(const GameData& data) {
    // The banker's place is either a real seat or the marker for no banker. Any other value would
    // later be used as a seat number.
    check(data.m_bankViewChair < GAME_PLAYER || data.m_bankViewChair == NO_BANKER_VIEW_SEAT);
    for (const auto& cards : data.m_vcHandCard) check_cards(cards);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so the empty log sink is set on the first input
    // and stays for all later ones.
    static const bool quiet = [] {
        engine::set_log_sink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    CheckingScreen screen;
    const std::uint8_t setup = data[0];
    // Bit 2 means no own chair, otherwise the low two bits give it. The status comes from bits 3
    // to 7 and watching from bit 7, so those two overlap. With 0x8B the chair is 3, the status
    // index is 17 % 5 = 2, which is kGameStatusRob, and watching is on.
    screen.own_chair = (setup & 0x04) ? -1 : (setup & 0x03);
    screen.status = kStatuses[(setup >> 3) % (sizeof(kStatuses) / sizeof(kStatuses[0]))];
    screen.watching = (setup & 0x80) != 0;
    GameData round;
    // Done once per input, before the first message. From then on the round carries over from
    // message to message, so orders of messages are tested and not just single ones.
    round.Reset();

    std::size_t at = 1;
    // A message needs its selector and length bytes; a single byte left at the end is ignored.
    while (at + 2 <= size) {
        const int sub = kSubs[data[at] % (sizeof(kSubs) / sizeof(kSubs[0]))];
        // The length is cut to what is left. With size 10, at 1 and a length byte of 200, the
        // payload is 10 - 1 - 2 = 7 bytes. The loop condition keeps the subtraction from wrapping.
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        at += 2;
        const std::vector<unsigned char> payload(data + at, data + at + length);
        at += length;
        const wire_bytes bytes(payload.data(), payload.size());
        if (sub == kFrameGift) {
            dispatch_frame_gift(bytes, screen);
        } else {
            dispatch_game_message(sub, bytes, round, screen);
        }
        // Checked after each message, so a broken bound is caught at the message that caused it
        // and not at a later one.
        check_round(round);
    }
    return 0;
}

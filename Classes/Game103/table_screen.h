#pragma once
// What the bull game's messages do on screen and at the frame, one call per effect, after the round state is
// stored. The table layer implements it with its views; a view seat is always 0-3 here, a chair 0-3.
#include <cstdint>
#include <string>
#include <vector>

namespace Game103 {

class TableScreen {
public:
    virtual ~TableScreen() = default;

    // The frame.
    virtual int game_status() const = 0;
    virtual void set_game_status(int status) = 0;
    /// The own chair, -1 without an own user record.
    virtual int self_chair() const = 0;
    virtual bool is_watching() const = 0;

    /// Every seat's cards, results, banker flags, chips, clocks and no-rob marks, the arrange and rob panels,
    /// the calculator and the centre clock; the round state is reset by the caller.
    virtual void clear_table() = 0;
    virtual void refresh_start_panel() = 0;
    virtual void play_effect(const std::string& path) = 0;

    /// Seat clocks 0-3 and the centre clock 4; event 10 asks to leave when it runs out, 11 does nothing.
    virtual void show_clock(int view, int seconds, int event) = 0;
    virtual void remove_clock(int view) = 0;

    virtual void show_rob_panel(bool shown) = 0;
    virtual void show_no_rob(int view) = 0;
    virtual void hide_no_rob_marks() = 0;
    virtual void play_banker_animation(int view) = 0;
    virtual bool banker_flag_shown(int view) const = 0;
    virtual void show_banker_flag(int view) = 0;

    /// The calculator cleared: its numbers, background, hint and bet buttons hidden.
    virtual void remove_action_panel() = 0;
    virtual void show_hint(const std::string& text) = 0;
    virtual void hide_hint() = 0;
    virtual void show_bet_buttons() = 0;
    virtual void show_chip(int view, std::int64_t amount) = 0;

    /// The seat's hand list loaded hidden and flown in from the deal position.
    virtual void deal_cards(int view, const std::vector<std::uint8_t>& cards) = 0;
    /// The seat's hand list loaded and shown at once (a reconnect).
    virtual void show_cards(int view, const std::vector<std::uint8_t>& cards) = 0;
    virtual void show_finished_mark(int view, bool shown) = 0;
    /// The own arrangement stopped by the server's: calculator background and arrange panel hidden, card touch
    /// off, raised cards lowered.
    virtual void stop_own_arranging() = 0;
    /// The seat's cards moved into its hand list's order; the move's end shows the mode picture.
    virtual void resort_cards(int view) = 0;
    /// The mode picture of `mode` with its multiplier on the seat's hand.
    virtual void show_mode_picture(int view, int mode, bool animated) = 0;
    virtual void set_card_touch(bool enabled) = 0;
    /// What the end of the own deal does: the arrange panel and the special-hand check.
    virtual void own_deal_finished() = 0;

    /// A seat's settlement: its result number with the score and, when `with_times`, its multiplier picture.
    virtual void show_result(int view, std::int64_t score, bool with_times) = 0;
    virtual void start_auto_leave(int seconds) = 0;

    // The table's social extras; chairs as the server sent them.
    virtual void PlayEmotion(int chair, int index) = 0;
    virtual void PlayChat(int chair, int index) = 0;
    virtual void PlayGift(int from_chair, int to_chair, int prop) = 0;
    virtual void show_mission(const std::uint8_t (&info)[3]) = 0;
    virtual void show_get_gift(int view, int count) = 0;
};

} // namespace Game103

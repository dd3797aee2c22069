/*
 * Lets a test drive table code without drawing anything. The queries answer from public fields
 * that the test fills in beforehand and leave no line behind, while the commands append to one
 * shared list in call order. Status is the one field that a command also changes, so code that
 * sets it and reads it back sees its own value.
 */
#pragma once
// A table screen that writes each call as one line ("show_chip 3 1000"), for the message tests to compare.
#include <string>
#include <vector>

#include "Game103/table_screen.h"

namespace Game103 {

class RecordingScreen final : public TableScreen {
public:
    // Oldest call first. Nothing here empties it, so a test that checks one step at a time has to
    // clear it in between.
    std::vector<std::string> calls;
    // Assigning this directly sets up a starting status without a line in calls; set_game_status()
    // changes it and adds one.
    int status = 0;
    int own_chair = 0;
    bool watcher = false;
    // Indexed by view, 0 to 3, and all false until the test sets an entry.
    bool banker_flag[4] = {};

    int game_status() const override { return status; }
    void set_game_status(int s) override;
    int self_chair() const override { return own_chair; }
    bool is_watching() const override { return watcher; }
    void clear_table() override;
    void refresh_start_panel() override;
    void play_effect(const std::string& path) override;
    void show_clock(int view, int seconds, int event) override;
    void remove_clock(int view) override;
    void show_rob_panel(bool shown) override;
    void show_no_rob(int view) override;
    void hide_no_rob_marks() override;
    void play_banker_animation(int view) override;
    // Reads the array without a range check, so the view must be 0 to 3.
    bool banker_flag_shown(int view) const override { return banker_flag[view]; }
    void show_banker_flag(int view) override;
    void remove_action_panel() override;
    void show_hint(const std::string& text) override;
    void hide_hint() override;
    void show_bet_buttons() override;
    void show_chip(int view, std::int64_t amount) override;
    void deal_cards(int view, const std::vector<std::uint8_t>& cards) override;
    void show_cards(int view, const std::vector<std::uint8_t>& cards) override;
    void show_finished_mark(int view, bool shown) override;
    void stop_own_arranging() override;
    void resort_cards(int view) override;
    void show_mode_picture(int view, int mode, bool animated) override;
    void set_card_touch(bool enabled) override;
    void own_deal_finished() override;
    void show_result(int view, std::int64_t score, bool with_times) override;
    void start_auto_leave(int seconds) override;
    void PlayEmotion(int chair, int index) override;
    void PlayChat(int chair, int index) override;
    void PlayGift(int from_chair, int to_chair, int prop) override;
    void show_mission(const std::uint8_t (&info)[3]) override;
    void show_get_gift(int view, int count) override;

private:
    // The commands all record through here, which keeps calls in the order they were made.
    void add(const std::string& line) { calls.push_back(line); }
};

} // namespace Game103

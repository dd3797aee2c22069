/*
 * Takes the place of the real table screen in tests: code under test drives it through
 * TableScreen, and the test afterwards compares `calls` with the lines it expects. The one query,
 * game_status, is answered from `status`, so a test can choose the game state the driving code
 * sees. Both fields are public and can be read or reset between steps.
 */
#pragma once
// A screen that writes down every call of the game messages as one line, for tests to compare.
#include <string>
#include <vector>

#include "Game207/table_screen.h"

namespace Game207 {

class RecordingScreen : public TableScreen {
public:
    // Nothing in this class declaration empties the list, so a test that checks several steps on
    // one screen clears it in between.
    std::vector<std::string> calls;
    int status = 0;

    // Only reads the field and leaves no line in `calls`, so how often the state is asked for does
    // not change a comparison.
    int game_status() const override { return status; }
    void set_game_status(int s) override;
    void toast(const std::string& text) override;
    void set_clock(int direction, int type, int seconds) override;
    void start_game(std::uint8_t die1, std::uint8_t die2) override;
    void show_wall_count(int left) override;
    void set_own_hand(const std::uint8_t* tiles, int count) override;
    void set_played(int direction, const std::uint8_t* tiles, int count) override;
    void set_combos(int direction, const tagComboMahjong* combos, int count) override;
    void set_banker(int direction) override;
    void show_open_hand(int direction, const std::uint8_t* tiles, int count, bool hide_face_down) override;
    void play_action(int chair, std::uint32_t mask, std::uint8_t tile) override;
    void clear_hand_gray() override;
    void show_offer() override;
    void tile_played(int chair, int direction, std::uint8_t tile) override;
    void show_base(int base) override;
    void auto_play_changed() override;
    void set_hand_count(int direction, int count) override;
    void play_hu(int chair, int kind) override;
    void play_effect(const std::string& path) override;
    void show_hu(const std::uint8_t* states) override;
    void playing_action(int direction, std::uint32_t mask, int slot) override;
    void refresh_hand() override;
    void show_get_gift(int direction, int gift) override;
    void set_flowers(int direction, const std::uint8_t* flowers, int count) override;
    void play_action_sound(int chair, std::uint32_t mask, std::uint8_t tile) override;
    void set_user_status(int direction, std::uint32_t status) override;
    void show_mission(const tagMissionInfo2& info) override;
    void show_flipped(int direction, std::uint8_t tile) override;
    void set_seat_wind(int direction, int wind) override;
    void PlayEmotion(int chair, int id) override;
    void PlayChat(int chair, int index) override;
    void play_gift(int from, int to, int gift) override;
    void hand_ended(const CMD_S_GameEnd& record, bool drawn) override;
    void series_ended(const CMD_S_GameEnd3& record) override;

private:
    // The format is argument 2 and its values start at 3 because the implicit `this` counts as
    // argument 1. The attribute lets the compiler check the values against the format; a
    // std::string has to go in as a C string.
    [[gnu::format(printf, 2, 3)]] void add(const char* format, ...);
};

} // namespace Game207

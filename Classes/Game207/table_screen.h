#pragma once
// What the game messages do on screen and at the frame, one call per effect, after the table state is stored.
// The table layer implements it with its views; a direction is always 0-3 here.
#include <cstdint>
#include <string>

#include "Game207/rules/combo_mahjong.h"
#include "Game207/rules/table_records.h"

namespace Game207 {

class TableScreen {
public:
    virtual ~TableScreen() = default;

    // The frame's game status (0 free, 100 playing).
    virtual int game_status() const = 0;
    virtual void set_game_status(int status) = 0;

    /// A 5 s white toast of a UTF-8 text.
    virtual void toast(const std::string& text) = 0;
    virtual void set_clock(int direction, int type, int seconds) = 0;
    /// Sub 41 after the dice are stored.
    virtual void start_game(std::uint8_t die1, std::uint8_t die2) = 0;
    virtual void show_wall_count(int left) = 0;
    virtual void set_own_hand(const std::uint8_t* tiles, int count) = 0;
    virtual void set_played(int direction, const std::uint8_t* tiles, int count) = 0;
    virtual void set_combos(int direction, const tagComboMahjong* combos, int count) = 0;
    virtual void set_banker(int direction) = 0;
    /// A hand laid open; `hide_face_down` first hides the face-down hand of that direction.
    virtual void show_open_hand(int direction, const std::uint8_t* tiles, int count, bool hide_face_down) = 0;
    virtual void play_action(int chair, std::uint32_t mask, std::uint8_t tile) = 0;
    virtual void clear_hand_gray() = 0;
    /// Sub 50 after the offer is stored: the tile area's selection off and the buttons of the mask.
    virtual void show_offer() = 0;
    virtual void tile_played(int chair, int direction, std::uint8_t tile) = 0;
    virtual void show_base(int base) = 0;
    /// Sub 58: the buttons and heads after the auto-play flags changed.
    virtual void auto_play_changed() = 0;
    virtual void set_hand_count(int direction, int count) = 0;
    /// `kind` 3 won on a discard, 4 self-drawn.
    virtual void play_hu(int chair, int kind) = 0;
    virtual void play_effect(const std::string& path) = 0;
    virtual void show_hu(const std::uint8_t* states) = 0;
    virtual void playing_action(int direction, std::uint32_t mask, int slot) = 0;
    /// The own hand redrawn with its hints.
    virtual void refresh_hand() = 0;
    virtual void show_get_gift(int direction, int gift) = 0;
    virtual void set_flowers(int direction, const std::uint8_t* flowers, int count) = 0;
    virtual void play_action_sound(int chair, std::uint32_t mask, std::uint8_t tile) = 0;
    virtual void set_user_status(int direction, std::uint32_t status) = 0;
    virtual void show_mission(const tagMissionInfo2& info) = 0;
    virtual void show_flipped(int direction, std::uint8_t tile) = 0;
    virtual void set_seat_wind(int direction, int wind) = 0;
    virtual void PlayEmotion(int chair, int id) = 0;
    virtual void PlayChat(int chair, int index) = 0;
    virtual void play_gift(int from, int to, int gift) = 0;
    /// Sub 2 after the record is kept and the status set to 0.
    virtual void hand_ended(const CMD_S_GameEnd& record, bool drawn) = 0;
    /// Sub 9 after the record is kept and the status set to 0.
    virtual void series_ended(const CMD_S_GameEnd3& record) = 0;
};

} // namespace Game207

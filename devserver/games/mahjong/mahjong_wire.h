#pragma once
// The game messages (main 100) of the mahjong table: each server message built as its packed little-endian
// record, and the client messages read at their fixed offsets.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "devserver/games/record_writer.h"

#include "Game207/rules/combo_mahjong.h"
#include "Game207/rules/mah_tile.h"
#include "Game207/rules/table_records.h"

namespace devserver::games::mahjong {

namespace sub {
inline constexpr std::uint16_t game_status = 1;
inline constexpr std::uint16_t hand_end = 2;
inline constexpr std::uint16_t clock = 6;
inline constexpr std::uint16_t series_end = 9;
inline constexpr std::uint16_t dice = 41;
inline constexpr std::uint16_t wall = 42;
inline constexpr std::uint16_t own_hand = 43;
inline constexpr std::uint16_t discards = 44;
inline constexpr std::uint16_t melds = 45;
inline constexpr std::uint16_t banker = 47;
inline constexpr std::uint16_t all_hands = 48;
inline constexpr std::uint16_t operation = 49;
inline constexpr std::uint16_t offer = 50;
inline constexpr std::uint16_t play = 51;
inline constexpr std::uint16_t answer = 52;
inline constexpr std::uint16_t base_point = 56;
inline constexpr std::uint16_t auto_flags = 58;
inline constexpr std::uint16_t auto_play = 59;
inline constexpr std::uint16_t hand_count = 60;
inline constexpr std::uint16_t win_sounds = 63;
inline constexpr std::uint16_t won = 64;
inline constexpr std::uint16_t winning_hand = 65;
inline constexpr std::uint16_t tile_taken = 66;
inline constexpr std::uint16_t ready_hints = 68;
inline constexpr std::uint16_t gift = 72;
inline constexpr std::uint16_t scene_answer = 73;
inline constexpr std::uint16_t flowers = 76;
inline constexpr std::uint16_t missions = 79;
inline constexpr std::uint16_t flipped = 80;
inline constexpr std::uint16_t seat_winds = 81;
inline constexpr std::uint16_t emotion = 103;
inline constexpr std::uint16_t phrase = 104;
} // namespace sub

namespace clock_type {
inline constexpr std::uint8_t discard = 1;
inline constexpr std::uint8_t claim = 2;
inline constexpr std::uint8_t ready = 5;
} // namespace clock_type

using games::Bytes;
using Melds = std::span<const Game207::tagComboMahjong>;

/// An operation offer: what the chair may do now.
struct Offer {
    bool may_discard = false;
    std::uint32_t mask = 0;
    std::vector<std::uint8_t> kong_tiles; // at most 4
};

Bytes clock_message(std::uint8_t type, std::uint8_t seconds, int chair);
Bytes dice_message(std::uint8_t die1, std::uint8_t die2);
Bytes wall_message(std::uint8_t head, std::uint8_t tail, std::uint8_t left);
/// The own hand in the order given, padded with 0xFF to 14.
Bytes own_hand_message(std::span<const std::uint8_t> tiles);
Bytes discards_message(std::span<const std::uint8_t> tiles, int chair);
Bytes melds_message(Melds melds, int chair);
Bytes banker_message(int chair);
Bytes all_hands_message(const std::array<std::vector<std::uint8_t>, 4>& hands);
Bytes operation_message(int chair, std::uint32_t mask, std::uint8_t tile);
Bytes offer_message(const Offer& offer);
Bytes play_message(int chair, std::uint8_t tile);
Bytes base_point_message(std::int32_t base);
Bytes auto_flags_message(const std::array<bool, 4>& flags);
Bytes hand_count_message(std::size_t count, int chair);
Bytes win_sounds_message(const std::array<std::uint64_t, 4>& fan_masks);
Bytes won_message(const std::array<std::uint8_t, 4>& won);
Bytes winning_hand_message(std::span<const std::uint8_t> tiles, int chair);
Bytes tile_taken_message(int chair, std::uint32_t mask, std::size_t slot);
Bytes ready_hints_message(const Game207::tagJiaoInfo& hints);
Bytes gift_message(int chair, std::int32_t gift);
Bytes flowers_message(int chair, const std::array<std::vector<std::uint8_t>, 4>& flowers, bool replaced);
Bytes missions_message(const std::array<std::uint8_t, 3>& counters);
Bytes flipped_message(int chair, std::uint8_t tile);
Bytes seat_winds_message(const std::array<std::uint8_t, 4>& winds);
Bytes hand_end_message(const Game207::CMD_S_GameEnd& end);
Bytes series_end_message(const Game207::CMD_S_GameEnd3& end);

/// A client's answer to an offer (sub 52).
struct Answer {
    std::uint32_t mask = 0;
    std::uint8_t tile = 0;
};

/// The readers of the client's messages: empty when the payload is shorter than the record; longer ones are read
/// at the record's offsets.
std::optional<std::uint8_t> read_play(std::span<const std::uint8_t> payload);
std::optional<Answer> read_answer(std::span<const std::uint8_t> payload);
std::optional<bool> read_auto_play(std::span<const std::uint8_t> payload);
/// Emotion and phrase: {int chair, int index}.
std::optional<std::array<std::int32_t, 2>> read_chat(std::span<const std::uint8_t> payload);

Bytes answer_payload(const Answer& answer);
Bytes play_payload(std::uint8_t tile);

} // namespace devserver::games::mahjong

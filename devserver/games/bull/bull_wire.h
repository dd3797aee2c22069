#pragma once
// The game messages (main 100) of the bull table: each server message built as its packed little-endian record of
// exact length, and the client messages read only when their length is exact.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "devserver/games/record_writer.h"

namespace devserver::games::bull {

namespace sub {
inline constexpr std::uint16_t game_start = 1;
inline constexpr std::uint16_t hand_cards = 2;
inline constexpr std::uint16_t bet = 3;
inline constexpr std::uint16_t arranged_mark = 4;
inline constexpr std::uint16_t arrangement = 5;
inline constexpr std::uint16_t rob = 6;
inline constexpr std::uint16_t reset = 8;
inline constexpr std::uint16_t expression = 10;
inline constexpr std::uint16_t power = 11;
inline constexpr std::uint16_t rob_relink = 12;
inline constexpr std::uint16_t bet_relink = 13;
inline constexpr std::uint16_t arrange_relink = 14;
inline constexpr std::uint16_t mode_times = 15;
inline constexpr std::uint16_t game_end = 100;
inline constexpr std::uint16_t emotion = 103;
inline constexpr std::uint16_t phrase = 104;
inline constexpr std::uint16_t missions = 200;
inline constexpr std::uint16_t got_gift = 201;
inline constexpr std::uint16_t scene_answer = 202;
} // namespace sub

namespace phase {
inline constexpr std::int32_t rob = 0;
inline constexpr std::int32_t bet = 1;
inline constexpr std::int32_t arrange = 2;
} // namespace phase

using games::Bytes;
using Cards = std::array<std::uint8_t, 5>;
using ChairFlags = std::array<bool, 4>;

Bytes game_start_message(int banker, std::int64_t bet_base);
Bytes hand_cards_message(const Cards& cards);
Bytes bet_message(int chair, std::int64_t amount);
Bytes arranged_mark_message(int chair);
Bytes arrangement_message(int chair, const Cards& cards, int mode);
Bytes rob_message(int chair, bool robbed);
Bytes reset_message(const ChairFlags& in_round);
Bytes power_message(int chair, std::int32_t phase, std::int32_t seconds);
Bytes rob_relink_message(const ChairFlags& in_round);
Bytes bet_relink_message(const ChairFlags& in_round, int banker, const std::array<std::int64_t, 4>& bets,
                         std::int64_t bet_base);
/// `cards` and `modes` as the viewer may see them (zeros where it may not).
Bytes arrange_relink_message(const ChairFlags& in_round, int banker, const ChairFlags& arranged,
                             const std::array<std::int64_t, 4>& bets, const std::array<Cards, 4>& cards,
                             const std::array<std::uint8_t, 4>& modes);
Bytes mode_times_message(const std::array<std::uint8_t, 14>& times);
Bytes game_end_message(const std::array<std::int64_t, 4>& scores);
Bytes chat_message(int chair, std::int32_t index);
Bytes missions_message(const std::array<std::uint8_t, 3>& counters);
Bytes got_gift_message(int chair, std::int32_t count);

struct RobAnswer {
    int chair = 0;
    bool rob = false;
};
struct BetRequest {
    int chair = 0;
    std::int64_t amount = 0;
};
struct ArrangeRequest {
    int chair = 0;
    Cards cards{};
    int mode = 0;
};

/// Readers of the client's messages: empty unless the payload has the record's exact length. A rob answer other
/// than 1 or 2 is no answer.
std::optional<RobAnswer> read_rob(std::span<const std::uint8_t> payload);
std::optional<BetRequest> read_bet(std::span<const std::uint8_t> payload);
std::optional<ArrangeRequest> read_arrange(std::span<const std::uint8_t> payload);
/// Emotion and phrase: {int chair, int index}.
std::optional<std::array<std::int32_t, 2>> read_chat(std::span<const std::uint8_t> payload);
/// Scene answer {int 1} and expression {chair, int}: accepted when exact.
bool read_scene_answer(std::span<const std::uint8_t> payload);
bool read_expression(std::span<const std::uint8_t> payload);

Bytes rob_payload(int chair, bool rob);
Bytes bet_payload(int chair, std::int64_t amount);
Bytes arrange_payload(int chair, const Cards& cards, int mode);

} // namespace devserver::games::bull

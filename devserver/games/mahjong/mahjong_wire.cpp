/*
 * Turns table state into the byte records the client reads, and client payloads back into values.
 * Each builder chains RecordWriter calls in field order, so the order of the calls is the layout;
 * the number given to Writer only reserves memory and enforces no length. Tile lists go into fixed
 * slots: short ones are filled up with kNoTile, long ones are cut, and where a count goes along it
 * is clamped to match. The readers check the length before they touch a byte, and nothing here
 * keeps state between calls.
 */
#include "devserver/games/mahjong/mahjong_wire.h"

#include <algorithm>
#include <cstring>

#include "core/net/little_endian.h"
#include "devserver/games/record_writer.h"

namespace devserver::games::mahjong {
namespace {

using Writer = RecordWriter;
constexpr std::uint8_t kNoTile = Game207::INVALID_MAH;

// Clamped before narrowing, so that the count agrees with what padded() kept: 300 tiles with a
// maximum of 14 give 14, where the cast alone would give 44.
std::uint8_t count_of(std::size_t count, std::size_t max) { return static_cast<std::uint8_t>(std::min(count, max)); }

} // namespace

Bytes clock_message(std::uint8_t type, std::uint8_t seconds, int chair) {
    return Writer(3).u8(type).u8(seconds).u8(byte_of(chair)).take();
}

Bytes dice_message(std::uint8_t die1, std::uint8_t die2) { return Writer(2).u8(die1).u8(die2).take(); }

Bytes wall_message(std::uint8_t head, std::uint8_t tail, std::uint8_t left) {
    return Writer(3).u8(head).u8(tail).u8(left).take();
}

Bytes own_hand_message(std::span<const std::uint8_t> tiles) {
    return Writer(15).u8(count_of(tiles.size(), 14)).padded(tiles, 14, kNoTile).take();
}

Bytes discards_message(std::span<const std::uint8_t> tiles, int chair) {
    return Writer(32).padded(tiles, 30, kNoTile).u8(count_of(tiles.size(), 30)).u8(byte_of(chair)).take();
}

Bytes melds_message(Melds melds, int chair) {
    Writer w(42);
    for (std::size_t i = 0; i < 4; ++i) {
        if (i < melds.size()) {
            const auto& m = melds[i];
            w.u32(m.dwComboType).u8(m.cbMahCount).padded(m.cbMahs, 4, kNoTile).u8(m.cbProvideChair);
        } else {
            // An unused slot is zeros, not kNoTile. The size must equal the 10 bytes written for a
            // real meld (4 + 1 + 4 + 1), or the count and chair behind the slots would shift with
            // the number of melds.
            w.zeros(sizeof(Game207::tagComboMahjong));
        }
    }
    return w.u8(count_of(melds.size(), 4)).u8(byte_of(chair)).take();
}

Bytes banker_message(int chair) { return Writer(2).u8(byte_of(chair)).u8(0).take(); }

Bytes all_hands_message(const std::array<std::vector<std::uint8_t>, 4>& hands) {
    Writer w(60);
    for (const auto& hand : hands) {
        w.padded(hand, 14, kNoTile);
    }
    // The counts follow after all four hands, not each behind its own: 4 x 14 + 4 = 60 bytes.
    for (const auto& hand : hands) {
        w.u8(count_of(hand.size(), 14));
    }
    return w.take();
}

Bytes operation_message(int chair, std::uint32_t mask, std::uint8_t tile) {
    return Writer(6).u8(byte_of(chair)).u32(mask).u8(tile).take();
}

Bytes offer_message(const Offer& offer) {
    // 1 flag, 4 mask bytes, 4 tiles, 1 count and 20 zeros make 30. Kong tiles past the fourth are
    // dropped.
    Writer w(30);
    w.u8(offer.may_discard ? 1 : 0).u32(offer.mask).padded(offer.kong_tiles, 4, kNoTile);
    w.u8(count_of(offer.kong_tiles.size(), 4));
    return w.zeros(20).take();
}

Bytes play_message(int chair, std::uint8_t tile) { return Writer(2).u8(byte_of(chair)).u8(tile).take(); }

Bytes base_point_message(std::int32_t base) { return Writer(4).i32(base).take(); }

Bytes auto_flags_message(const std::array<bool, 4>& flags) {
    Writer w(4);
    for (const bool flag : flags) {
        w.u8(flag ? 1 : 0);
    }
    return w.take();
}

Bytes hand_count_message(std::size_t count, int chair) {
    return Writer(2).u8(count_of(count, 14)).u8(byte_of(chair)).take();
}

Bytes win_sounds_message(const std::array<std::uint64_t, 4>& fan_masks) {
    Writer w(68);
    // These zeros hold the place of fields the table does not fill and put the first mask at
    // offset 36.
    w.zeros(36);
    for (const auto mask : fan_masks) {
        w.u64(mask);
    }
    return w.take();
}

Bytes won_message(const std::array<std::uint8_t, 4>& won) { return Writer(4).padded(won, 4, kNoTile).take(); }

Bytes winning_hand_message(std::span<const std::uint8_t> tiles, int chair) {
    return Writer(16).padded(tiles, 14, kNoTile).u8(count_of(tiles.size(), 14)).u8(byte_of(chair)).take();
}

Bytes tile_taken_message(int chair, std::uint32_t mask, std::size_t slot) {
    // A slot above 255 is sent as 255 instead of wrapping round to a low slot number.
    return Writer(6).u8(byte_of(chair)).u32(mask).u8(count_of(slot, 255)).take();
}

Bytes ready_hints_message(const Game207::tagJiaoInfo& hints) {
    Writer w(57);
    w.u8(hints.cbCount).padded(hints.cbMahs, 14, kNoTile).padded(hints.cbLeftCount, 14, kNoTile);
    return w.padded(hints.cbMaxFan, 14, kNoTile).padded(hints.cbAvgFan, 14, kNoTile).take();
}

// The chair takes four bytes here, unlike the single byte it has in the other builders.
Bytes gift_message(int chair, std::int32_t gift) { return Writer(8).i32(chair).i32(gift).take(); }

Bytes flowers_message(int chair, const std::array<std::vector<std::uint8_t>, 4>& flowers, bool replaced) {
    Writer w(38);
    w.u8(byte_of(chair));
    for (const auto& list : flowers) {
        w.padded(list, 8, kNoTile);
    }
    for (const auto& list : flowers) {
        w.u8(count_of(list.size(), 8));
    }
    return w.u8(replaced ? 1 : 0).take();
}

Bytes missions_message(const std::array<std::uint8_t, 3>& counters) {
    return Writer(3).padded(counters, 3, kNoTile).take();
}

Bytes flipped_message(int chair, std::uint8_t tile) { return Writer(2).u8(byte_of(chair)).u8(tile).take(); }

Bytes seat_winds_message(const std::array<std::uint8_t, 4>& winds) {
    return Writer(4).padded(winds, 4, kNoTile).take();
}

Bytes hand_end_message(const Game207::CMD_S_GameEnd& end) {
    Writer w(104);
    for (const auto score : end.llScore) {
        w.i64(score);
    }
    for (const auto mask : end.llFanMask) {
        w.u64(mask);
    }
    // Four scores and four masks take 64 bytes, so these zeros make nChong start at offset 80; the
    // fields after it bring the record to 104.
    w.zeros(16);
    for (const auto chong : end.nChong) {
        w.i32(chong);
    }
    w.padded(end.cbLoseFlag, 4, kNoTile).u8(end.cbBanker).u8(0);
    return w.u8(end.cbLiuJu[0]).u8(end.cbLiuJu[1]).take();
}

Bytes series_end_message(const Game207::CMD_S_GameEnd3& end) {
    Writer w(24);
    for (const auto total : end.nTotalScore) {
        w.i32(total);
    }
    return w.i32(end.nRoundNum).i32(end.nShow).take();
}

std::optional<std::uint8_t> read_play(std::span<const std::uint8_t> payload) {
    if (payload.empty()) {
        return std::nullopt;
    }
    return payload[0];
}

std::optional<Answer> read_answer(std::span<const std::uint8_t> payload) {
    if (payload.size() < 5) {
        return std::nullopt;
    }
    // The mask is little-endian and the tile follows it: the bytes 02 00 00 00 11 (hex) read as
    // mask 2 and tile 0x11.
    return Answer{load_le32(payload.data()), payload[4]};
}

std::optional<bool> read_auto_play(std::span<const std::uint8_t> payload) {
    if (payload.empty()) {
        return std::nullopt;
    }
    return payload[0] != 0;
}

std::optional<std::array<std::int32_t, 2>> read_chat(std::span<const std::uint8_t> payload) {
    if (payload.size() < 8) {
        return std::nullopt;
    }
    // The casts keep the sign, so FF FF FF FF reads as -1. The values are passed on as sent, and
    // their range is for the caller to check.
    return std::array<std::int32_t, 2>{static_cast<std::int32_t>(load_le32(payload.data())),
                                       static_cast<std::int32_t>(load_le32(payload.data() + 4))};
}

// Writes the layout that read_answer() reads, as play_payload() does for read_play(); each pair
// has to change together.
Bytes answer_payload(const Answer& answer) { return Writer(5).u32(answer.mask).u8(answer.tile).take(); }

Bytes play_payload(std::uint8_t tile) { return Writer(1).u8(tile).take(); }

} // namespace devserver::games::mahjong

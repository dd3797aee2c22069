/*
 * Turns the bull table's messages into bytes and back, so the order of the writer calls is the
 * wire layout. Each builder that uses the writer gives it the record's full length, appends the
 * fields in order and takes the bytes. Each reader tests the payload's size before touching a
 * byte, because the integer helpers do no bounds check of their own. Apart from the rob answer's
 * value, readers judge only length: chair, amount, cards and mode come back as sent, for the
 * caller to check.
 */
#include "devserver/games/bull/bull_wire.h"

#include "core/net/little_endian.h"
#include "devserver/games/record_writer.h"

namespace devserver::games::bull {
namespace {

using Writer = RecordWriter;

std::int32_t i32_at(std::span<const std::uint8_t> payload, std::size_t at) {
    return static_cast<std::int32_t>(load_le32(payload.data() + at));
}

std::int64_t i64_at(std::span<const std::uint8_t> payload, std::size_t at) {
    const std::uint64_t low = load_le32(payload.data() + at);
    // Held in 64 bits before the shift below, since shifting a 32-bit value by 32 is undefined.
    // Bytes 00 00 00 00 01 00 00 00 give low 0 and high 1, so 4294967296.
    const std::uint64_t high = load_le32(payload.data() + at + 4);
    return static_cast<std::int64_t>(low | (high << 32));
}

} // namespace

Bytes game_start_message(int banker, std::int64_t bet_base) {
    return Writer(10).u8(0).u8(byte_of(banker)).i64(bet_base).take();
}

Bytes hand_cards_message(const Cards& cards) { return Writer(5).bytes(cards).take(); }

Bytes bet_message(int chair, std::int64_t amount) { return Writer(9).u8(byte_of(chair)).i64(amount).take(); }

Bytes arranged_mark_message(int chair) { return Writer(2).u8(byte_of(chair)).u8(1).take(); }

Bytes arrangement_message(int chair, const Cards& cards, int mode) {
    return Writer(7).u8(byte_of(chair)).bytes(cards).u8(byte_of(mode)).take();
}

// A refusal is sent as 2, not 0, the same pair of values read_rob accepts.
Bytes rob_message(int chair, bool robbed) { return Writer(2).u8(byte_of(chair)).u8(robbed ? 1 : 2).take(); }

Bytes reset_message(const ChairFlags& in_round) { return Writer(4).flags(in_round).take(); }

Bytes power_message(int chair, std::int32_t phase, std::int32_t seconds) {
    return Writer(9).u8(byte_of(chair)).i32(phase).i32(seconds).take();
}

Bytes rob_relink_message(const ChairFlags& in_round) { return Writer(10).flags(in_round).zeros(6).take(); }

Bytes bet_relink_message(const ChairFlags& in_round, int banker, const std::array<std::int64_t, 4>& bets,
                         std::int64_t bet_base) {
    // 4 flags, 2 zeros, the banker, four 4-byte bets and the 8-byte base: 4 + 2 + 1 + 16 + 8 = 31.
    // A changed field must change this length too.
    Writer writer(31);
    writer.flags(in_round).zeros(2).u8(byte_of(banker));
    for (std::int64_t bet : bets) {
        writer.i32(static_cast<std::int32_t>(bet));
    }
    return writer.i64(bet_base).take();
}

Bytes arrange_relink_message(const ChairFlags& in_round, int banker, const ChairFlags& arranged,
                             const std::array<std::int64_t, 4>& bets, const std::array<Cards, 4>& cards,
                             const std::array<std::uint8_t, 4>& modes) {
    // 4 + 2 + 1 + 4 bytes up to the arranged flags, then 16 of bets, 20 of cards, 4 of modes and
    // 12 zeros make 63.
    Writer writer(63);
    writer.flags(in_round).zeros(2).u8(byte_of(banker)).flags(arranged);
    for (std::int64_t bet : bets) {
        writer.i32(static_cast<std::int32_t>(bet));
    }
    for (const Cards& hand : cards) {
        writer.bytes(hand);
    }
    for (std::uint8_t mode : modes) {
        writer.u8(mode);
    }
    return writer.zeros(12).take();
}

Bytes mode_times_message(const std::array<std::uint8_t, 14>& times) { return Bytes(times.begin(), times.end()); }

Bytes game_end_message(const std::array<std::int64_t, 4>& scores) {
    Writer writer(60);
    // The scores start at byte 28, and four of 8 bytes each fill the record to 60.
    writer.zeros(28);
    for (std::int64_t score : scores) {
        writer.i64(score);
    }
    return writer.take();
}

Bytes chat_message(int chair, std::int32_t index) { return Writer(8).i32(chair).i32(index).take(); }

Bytes missions_message(const std::array<std::uint8_t, 3>& counters) { return Bytes(counters.begin(), counters.end()); }

Bytes got_gift_message(int chair, std::int32_t count) { return Writer(8).i32(chair).i32(count).take(); }

std::optional<RobAnswer> read_rob(std::span<const std::uint8_t> payload) {
    // The size test comes first so that payload[1] is read only when it exists.
    if (payload.size() != 2 || (payload[1] != 1 && payload[1] != 2)) {
        return std::nullopt;
    }
    return RobAnswer{payload[0], payload[1] == 1};
}

std::optional<BetRequest> read_bet(std::span<const std::uint8_t> payload) {
    if (payload.size() != 9) {
        return std::nullopt;
    }
    // The amount is signed and unaligned at byte 1; zero or a negative number still parses.
    return BetRequest{payload[0], i64_at(payload, 1)};
}

std::optional<ArrangeRequest> read_arrange(std::span<const std::uint8_t> payload) {
    if (payload.size() != 7) {
        return std::nullopt;
    }
    // Byte 0 is the chair, 1 to 5 the cards in the order sent, 6 the mode.
    ArrangeRequest request{.chair = payload[0], .mode = payload[6]};
    for (std::size_t i = 0; i < request.cards.size(); ++i) {
        request.cards[i] = payload[1 + i];
    }
    return request;
}

std::optional<std::array<std::int32_t, 2>> read_chat(std::span<const std::uint8_t> payload) {
    if (payload.size() != 8) {
        return std::nullopt;
    }
    return std::array<std::int32_t, 2>{i32_at(payload, 0), i32_at(payload, 4)};
}

// The integer's value is not looked at, so any four bytes pass.
bool read_scene_answer(std::span<const std::uint8_t> payload) { return payload.size() == 4; }

bool read_expression(std::span<const std::uint8_t> payload) { return payload.size() == 5; }

Bytes rob_payload(int chair, bool rob) { return Writer(2).u8(byte_of(chair)).u8(rob ? 1 : 2).take(); }

// Shares the server message's layout, which read_bet also expects; changing bet_message alone
// would break that round trip.
Bytes bet_payload(int chair, std::int64_t amount) { return bet_message(chair, amount); }

Bytes arrange_payload(int chair, const Cards& cards, int mode) { return arrangement_message(chair, cards, mode); }

} // namespace devserver::games::bull

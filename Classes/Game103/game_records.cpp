/*
 * Maps each known server sub to the exact byte length of its packed record and builds the payloads
 * the table sends. The writers fill a small local buffer at fixed offsets, low byte first for
 * wider numbers, and a shared helper appends it to a new wire_payload. Nothing is kept between
 * calls, so they can be used in any order.
 */
#include "Game103/game_records.h"

#include <cstring>

#include "core/net/little_endian.h"

namespace Game103 {
namespace {

template <class Record>
constexpr int size_of() {
    return static_cast<int>(sizeof(Record));
}

// The low half goes first, then the high half; converting to unsigned beforehand keeps the shift
// free of sign bits. 0x0000000100000002 is stored as 02 00 00 00 01 00 00 00.
void store_le64(unsigned char* p, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    store_le32(p, static_cast<std::uint32_t>(bits));
    store_le32(p + 4, static_cast<std::uint32_t>(bits >> 32));
}

wire_payload payload_of(const unsigned char* bytes, int size) {
    wire_payload out;
    out.append(bytes, size);
    return out;
}

} // namespace

// The sizes rest on the one-byte packing of the records: CMD_DownChip is 1 + 8 = 9 bytes, which
// ordinary alignment would pad. A new server sub needs a case here, or it counts as unknown.
std::optional<int> message_size(int sub) {
    switch (sub) {
        case SUB_S_GAME_START:
            return size_of<CMD_GameStart>();
        case SUB_S_HAND_CARD:
            return size_of<CMD_HandCard>();
        case SUB_S_DOWN_CHIP:
            return size_of<CMD_DownChip>();
        case SUB_S_SORT_STATE:
            return size_of<CMD_SortState>();
        case SUB_S_SORT_CARD:
            return size_of<CMD_SortCard>();
        case SUB_S_ROB_BANKER:
            return size_of<CMD_RobBankerActive>();
        case SUB_S_RESET_GAME:
            return size_of<CMD_ResetGame>();
        case SUB_S_EXPRESSION:
            return size_of<CMD_Exprission>();
        case SUB_S_POWER:
            return size_of<CMD_POWER>();
        case SUB_S_ROB_RELINK:
            return size_of<CMD_RobBankerReLink>();
        case SUB_S_DOWN_CHIP_RELINK:
            return size_of<CMD_DownChipReLink>();
        case SUB_S_SORT_CARD_RELINK:
            return size_of<CMD_SortCardReLink>();
        case SUB_S_CARD_MODE_TIMES:
            return size_of<CMD_CardMode_Times>();
        case SUB_S_GAME_END:
            return size_of<CMD_GameEnd>();
        case SUB_S_GIVE_UP:
            return size_of<CMD_GiveUp>();
        case SUB_S_EMOTION:
        case SUB_S_PHRASE:
        case SUB_S_GET_GIFT:
            return size_of<CMD_ChairValue>();
        case SUB_S_SEND_GIFT:
            return size_of<CMD_SendGift>();
        case SUB_S_MISSION_INFO:
            return size_of<CMD_S_MissionInfo>();
        default:
            return std::nullopt;
    }
}

wire_payload write_rob(int own_chair, bool rob) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(own_chair), rob ? ROB_YES : ROB_NO};
    return payload_of(bytes, 2);
}

// Same layout as CMD_DownChip: the chair at offset 0, the amount at offsets 1 to 8, where it is
// unaligned and so is stored byte-wise.
wire_payload write_bet(int own_chair, std::int64_t amount) {
    unsigned char bytes[9];
    bytes[0] = static_cast<unsigned char>(own_chair);
    store_le64(bytes + 1, amount);
    return payload_of(bytes, 9);
}

// The array reference fixes the hand at five cards at compile time, so the copy fills offsets 1 to
// 5 exactly and the mode lands at 6.
wire_payload write_sort_card(int own_chair, const std::uint8_t (&cards)[5], int mode) {
    unsigned char bytes[7];
    bytes[0] = static_cast<unsigned char>(own_chair);
    std::memcpy(bytes + 1, cards, 5);
    bytes[6] = static_cast<unsigned char>(mode);
    return payload_of(bytes, 7);
}

wire_payload write_expression(int own_chair, std::int32_t expression) {
    unsigned char bytes[5];
    bytes[0] = static_cast<unsigned char>(own_chair);
    store_le32(bytes + 1, static_cast<std::uint32_t>(expression));
    return payload_of(bytes, 5);
}

// Here the chair takes four bytes, as in CMD_ChairValue, not the single byte of the other writers.
wire_payload write_chair_value(std::int32_t chair, std::int32_t value) {
    unsigned char bytes[8];
    store_le32(bytes, static_cast<std::uint32_t>(chair));
    store_le32(bytes + 4, static_cast<std::uint32_t>(value));
    return payload_of(bytes, 8);
}

wire_payload write_scene_answer() {
    unsigned char bytes[4];
    store_le32(bytes, 1);
    return payload_of(bytes, 4);
}

} // namespace Game103

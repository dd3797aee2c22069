/*
 * Gives the fewest bytes a server message may have for its sub, and builds the payloads the table
 * sends. The minimums are taken with sizeof from the packed records, so changing a record changes
 * its minimum too. Numbers wider than a byte go through store_le32, which keeps the byte order
 * independent of the machine. The writers only fill a payload; the sub number and the sending are
 * left to the caller.
 */
#include "Game207/game_records.h"

#include "core/net/little_endian.h"

namespace Game207 {

std::optional<int> min_message_size(int sub) {
    switch (sub) {
        case SUB_S_GAME_START_STATUS:
            // Zero marks a known sub that may come without data, while nullopt marks an unknown
            // one. Callers must therefore test whether there is a value, not whether it is zero.
            return 0;
        case SUB_S_GAME_END:
            return static_cast<int>(sizeof(CMD_S_GameEnd));
        case SUB_S_TOAST_TEXT:
            // The whole 200-byte field is required, however short the text in it.
            return static_cast<int>(sizeof(CMD_S_ToastText));
        case SUB_S_CLOCK:
            return static_cast<int>(sizeof(CMD_S_Clock));
        case SUB_S_ROUND_END:
            return static_cast<int>(sizeof(CMD_S_GameEnd3));
        case SUB_S_DICE:
            return static_cast<int>(sizeof(CMD_S_Dice));
        case SUB_S_WALL:
            return static_cast<int>(sizeof(CMD_S_Wall));
        case SUB_S_HAND_MAHS:
            return static_cast<int>(sizeof(CMD_S_HandMahs));
        case SUB_S_PLAYED_MAHS:
            return static_cast<int>(sizeof(CMD_S_PlayedMahs));
        case SUB_S_COMBO_MAHS:
            return static_cast<int>(sizeof(CMD_S_ComboMahs));
        case SUB_S_BANKER:
            return static_cast<int>(sizeof(CMD_S_Banker));
        case SUB_S_ALL_HANDS:
            return static_cast<int>(sizeof(CMD_S_AllHands));
        // Subs that share a record share a case: 49 and 66 both need 6 bytes.
        case SUB_S_OPERATION:
        case SUB_S_PLAYING_ACTION:
            return static_cast<int>(sizeof(CMD_S_ChairAction));
        case SUB_S_OFFER:
            return static_cast<int>(sizeof(CMD_S_Offer));
        case SUB_S_PLAY_MAH:
        case SUB_S_FAN_PAI:
            return static_cast<int>(sizeof(CMD_S_ChairMah));
        case SUB_S_BASE_POINT:
            return static_cast<int>(sizeof(CMD_S_BasePoint));
        case SUB_S_TUO_GUAN:
        case SUB_S_HU_STATE:
        case SUB_S_SEAT_WINDS:
            return static_cast<int>(sizeof(CMD_S_ChairBytes));
        case SUB_S_HAND_COUNT:
            return static_cast<int>(sizeof(CMD_S_HandCount));
        case SUB_S_WIN_SOUNDS:
            return static_cast<int>(sizeof(CMD_S_WinSounds));
        case SUB_S_HU_HAND:
            return static_cast<int>(sizeof(CMD_S_HuHand));
        case SUB_S_JIAO_INFO:
            return static_cast<int>(sizeof(tagJiaoInfo));
        case SUB_S_GET_GIFT:
        case SUB_S_EMOTION:
        case SUB_S_PHRASE:
            return static_cast<int>(sizeof(CMD_S_ChairValue));
        case SUB_S_HUA_MAHS:
            return static_cast<int>(sizeof(CMD_S_HuaMahs));
        case SUB_S_USER_STATUS:
            return static_cast<int>(sizeof(CMD_S_UserStatus));
        case SUB_S_MISSION2:
            return static_cast<int>(sizeof(tagMissionInfo2));
        case SUB_S_GIFT:
            return static_cast<int>(sizeof(CMD_S_Gift));
        default:
            return std::nullopt;
    }
}

std::string read_toast_text(wire_bytes payload) { return wire::read_text(payload, 0, sizeof(CMD_S_ToastText)); }

wire_payload write_play_mah(std::uint8_t tile) {
    wire_payload out;
    out.append(&tile, 1);
    return out;
}

// Five bytes: the mask with its low byte first, then the tile. Mask 0x102 with tile 0x25 becomes
// 02 01 00 00 25.
wire_payload write_operation(std::uint32_t mask, std::uint8_t tile) {
    CMD_C_Operation record{};
    store_le32(reinterpret_cast<unsigned char*>(&record.nMask), mask);
    record.cbMah = tile;
    wire_payload out;
    out.append_record(record);
    return out;
}

wire_payload write_tuo_guan(bool on) {
    const std::uint8_t value = on ? 1 : 0;
    wire_payload out;
    out.append(&value, 1);
    return out;
}

// The cast to unsigned keeps the two's complement bits, so -1 is sent as FF FF FF FF.
wire_payload write_int(std::int32_t value) {
    unsigned char bytes[4];
    store_le32(bytes, static_cast<std::uint32_t>(value));
    wire_payload out;
    out.append(bytes, 4);
    return out;
}

// The chair comes first and the value starts at offset 4, as in CMD_C_ChairValue. Chair 2 with
// value 7 becomes 02 00 00 00 07 00 00 00.
wire_payload write_chair_value(std::int32_t chair, std::int32_t value) {
    unsigned char bytes[8];
    store_le32(bytes, static_cast<std::uint32_t>(chair));
    store_le32(bytes + 4, static_cast<std::uint32_t>(value));
    wire_payload out;
    out.append(bytes, 8);
    return out;
}

} // namespace Game207

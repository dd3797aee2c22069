#pragma once
// The 32-bit operation mask of an offer and of its answer.

#include <cstdint>

#include "Game207/rules/combo_mahjong.h"

namespace Game207 {

inline constexpr std::uint32_t ACTION_CHI_LEFT = 0x1;
inline constexpr std::uint32_t ACTION_CHI_CENTER = 0x2;
inline constexpr std::uint32_t ACTION_CHI_RIGHT = 0x4;
inline constexpr std::uint32_t ACTION_PENG = 0x8;
inline constexpr std::uint32_t ACTION_MING_GANG = 0x10;
inline constexpr std::uint32_t ACTION_AN_GANG = 0x20;
inline constexpr std::uint32_t ACTION_BU_GANG = 0x40;
inline constexpr std::uint32_t ACTION_HU = 0x80;
inline constexpr std::uint32_t ACTION_JIAO_INFO = 0x100; // the ready-hand record of the offer is valid
inline constexpr std::uint32_t ACTION_BU_HUA = 0x200;    // flower replacement

inline constexpr std::uint32_t ACTION_CHI_ANY = ACTION_CHI_LEFT | ACTION_CHI_CENTER | ACTION_CHI_RIGHT;
inline constexpr std::uint32_t ACTION_GANG_ANY = ACTION_MING_GANG | ACTION_AN_GANG | ACTION_BU_GANG;

// Mask bit n stands for meld type n + 1 over the first seven bits; 0 for anything else.
constexpr std::uint32_t GetActionOfCombo(std::uint32_t type) {
    return (type >= COMBO_CHI_LEFT && type <= COMBO_BU_GANG) ? (1u << (type - 1)) : 0u;
}

// The meld type of a mask holding exactly one of the seven meld bits; 0 otherwise.
constexpr std::uint32_t GetComboOfAction(std::uint32_t action) {
    for (std::uint32_t type = COMBO_CHI_LEFT; type <= COMBO_BU_GANG; ++type) {
        if (action == GetActionOfCombo(type)) {
            return type;
        }
    }
    return 0;
}

} // namespace Game207

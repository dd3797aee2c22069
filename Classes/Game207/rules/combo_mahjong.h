#pragma once
// The meld record (also carried on the wire, four per chair) and the meld types.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Game207 {

enum ComboType : std::uint32_t {
    COMBO_CHI_LEFT = 1,   // chow, the taken tile lowest
    COMBO_CHI_CENTER = 2, // chow, the taken tile in the middle
    COMBO_CHI_RIGHT = 3,  // chow, the taken tile highest
    COMBO_PENG = 4,
    COMBO_MING_GANG = 5, // exposed kong
    COMBO_AN_GANG = 6,   // concealed kong
    COMBO_BU_GANG = 7,   // kong added to a pung
};

#pragma pack(push, 1)
struct tagComboMahjong {
    std::uint32_t dwComboType;   // ComboType
    std::uint8_t cbMahCount;     // 3 or 4
    std::uint8_t cbMahs[4];      // three used by types 1-4, four by types 5-7
    std::uint8_t cbProvideChair; // chair that gave the taken tile
};
#pragma pack(pop)

static_assert(sizeof(tagComboMahjong) == 10);
static_assert(offsetof(tagComboMahjong, cbMahCount) == 4);
static_assert(offsetof(tagComboMahjong, cbMahs) == 5);
static_assert(offsetof(tagComboMahjong, cbProvideChair) == 9);
static_assert(std::is_trivially_copyable_v<tagComboMahjong>);

constexpr bool IsChiCombo(std::uint32_t type) { return type >= COMBO_CHI_LEFT && type <= COMBO_CHI_RIGHT; }
constexpr bool IsGangCombo(std::uint32_t type) { return type >= COMBO_MING_GANG && type <= COMBO_BU_GANG; }
// Pung and the three kongs.
constexpr bool IsKeCombo(std::uint32_t type) { return type >= COMBO_PENG && type <= COMBO_BU_GANG; }
constexpr unsigned GetComboMahCount(std::uint32_t type) { return IsGangCombo(type) ? 4u : 3u; }

} // namespace Game207

#pragma once
// Hand decomposition and fan evaluation. Tile lists are a pointer and an unsigned length; melds a
// tagComboMahjong list with a count; groups a FanMah list with a count. seat is the wind index 0 east - 3 north.

#include <cstdint>
#include <string>

#include "Game207/rules/combo_mahjong.h"
#include "Game207/rules/fan_mah.h"
#include "Game207/rules/fan_table.h"
#include "Game207/rules/game_logic.h"

namespace Game207 {

class CGameFanType {
public:
    explicit CGameFanType(Gamelogic& logic) : m_logic(logic) {}

    // --- fan table -----------------------------------------------------------------------------------------
    // Sum of the chong of the rows in mask; maxOut the largest single row's chong among them (0 if none).
    std::uint32_t GetFanNum(std::uint64_t mask, std::uint16_t& maxOut) const;
    // GBK names of the rows in mask in table order, joined by ","; a self-drawn win leaves out "胡".
    std::string GetFanName(std::uint64_t mask) const;
    std::uint64_t FixFanType(std::uint64_t mask) const { return mask; }

    // --- decompositions ------------------------------------------------------------------------------------
    // Triplets and sequences plus exactly one pair (pairTaken: the pair is already spent), without wild tiles.
    // A table holding a count above 4 is refused.
    bool Test3N2(const std::uint8_t (&counts)[MAH_INDEX_COUNT], bool pairTaken) const;
    // As Test3N2, writing the groups of the first decomposition found.
    bool Test3N2Fan(const std::uint8_t (&counts)[MAH_INDEX_COUNT], bool pairTaken, FanMah (&groups)[MAX_FAN_MAH_GROUPS],
                    unsigned& count) const;
    // One decomposition of a hand without wild tiles; false for a hand of more than MAX_FAN_HAND_MAHS tiles or
    // holding a byte that names no tile.
    bool GetFanMah(const std::uint8_t* tiles, unsigned n, FanMah (&groups)[MAX_FAN_MAH_GROUPS], unsigned& count) const;
    // Every decomposition with wild tiles, in enumeration order; at most MAX_FAN_MAH_COMBOS are kept and found
    // stops there. Nothing is found for a length not 2 mod 3, a hand longer than MAX_FAN_HAND_MAHS, a byte that
    // names no tile or a logic value present more than four times.
    bool IsPiHu(const std::uint8_t* tiles, unsigned n, FanMah (&store)[MAX_FAN_MAH_COMBOS][MAX_FAN_MAH_GROUPS],
                std::uint32_t (&counts)[MAX_FAN_MAH_COMBOS], std::uint32_t& found) const;
    // Largest number of groups that any partial decomposition reached; 0 for a refused hand.
    std::uint32_t GetMaxFanCount(const std::uint8_t* tiles, unsigned n) const;

    // --- evaluation ----------------------------------------------------------------------------------------
    // Honor triplet and seat flower bits of one decomposition.
    std::uint64_t GetHuChongNum(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng,
                                const std::uint8_t* flowers, unsigned nf, int seat) const;
    // Best fan mask of a winning hand, 0 when the hand does not win. tiles is the whole hand (for the suit fans),
    // hand the concealed tiles that are decomposed; the int before seat is not used.
    std::uint64_t GetFanType(const std::uint8_t* tiles, unsigned n, const std::uint8_t* hand, unsigned nh,
                             const tagComboMahjong* melds, unsigned nm, const std::uint8_t* flowers, unsigned nf,
                             int unused, int seat) const;

    // --- predicates on a tile list ---------------------------------------------------------------------------
    bool IsQingYiSe(const std::uint8_t* tiles, unsigned n, int seat) const;
    bool IsHunYiSe(const std::uint8_t* tiles, unsigned n, int seat) const;
    bool IsZiYiSe(const std::uint8_t* tiles, unsigned n) const;
    bool IsDuanYao(const std::uint8_t* tiles, unsigned n) const;
    bool IsSiGuiYi(const std::uint8_t* tiles, unsigned n) const;
    bool IsDaSiXi(const std::uint8_t* tiles, unsigned n) const;
    bool IsXiaoSiXi(const std::uint8_t* tiles, unsigned n) const;
    bool IsDaSanYuan(const std::uint8_t* tiles, unsigned n) const;
    bool IsXiaoSanYuan(const std::uint8_t* tiles, unsigned n) const;
    bool IsQiDui(const std::uint8_t* tiles, unsigned n) const;
    bool IsLianQiDui(const std::uint8_t* tiles, unsigned n) const;
    // 2 when at most one code is odd, 1 when the wild tiles cover the further odd codes, 0 otherwise.
    int IsBaDui(const std::uint8_t* tiles, unsigned n) const;
    bool IsJiuLianBaoDeng(const std::uint8_t* tiles, unsigned n, int seat) const;
    bool IsYiSeShuangLongHui(const std::uint8_t* tiles, unsigned n, int seat) const;

    // --- predicates on one decomposition ---------------------------------------------------------------------
    bool IsDanDiaoJiang(const std::uint8_t* tiles, unsigned n, const FanMah* groups, unsigned ng) const;
    bool IsBianZhang(const FanMah* groups, unsigned ng, std::uint8_t tile) const;
    bool IsKanZhang(const FanMah* groups, unsigned ng, std::uint8_t tile) const;
    bool IsYingPai(const std::uint8_t* tiles, unsigned n, const FanMah* groups, unsigned ng) const;
    // FAN_DUI_ZI_ZI, FAN_DUI_ZI_YAO or FAN_DUI_ZI for a triplet group holding tile; 0 when none.
    std::uint64_t IsHuDuiZi(const FanMah* groups, unsigned ng, std::uint8_t tile) const;

    // --- predicates on melds and one decomposition ------------------------------------------------------------
    bool IsQingLong(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsYiSeSiTongShun(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsYiSeSanTongShun(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsYiSeSiJieGao(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsYiSeSanJieGao(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsYiSeSiBuGao(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsYiSeSanBuGao(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsHunYaoJiu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsQuanDaiYao(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsDaYuWu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsXiaoYuWu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsSanFengKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsShuangJianKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsJianKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsYaoJiuKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsPengPengHu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsJiangDui(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsPingHu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsYiBanGao(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsLianLiu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsLaoShaoFu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsSiAnKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsSanAnKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;
    bool IsShuangAnKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const;

    // --- predicates on melds -------------------------------------------------------------------------------
    bool IsSiGang(const tagComboMahjong* melds, unsigned nm) const;
    bool IsSanGang(const tagComboMahjong* melds, unsigned nm) const;
    bool IsAnGang(const tagComboMahjong* melds, unsigned nm) const;
    bool IsShuangAnGang(const tagComboMahjong* melds, unsigned nm) const;
    bool IsMingGang(const tagComboMahjong* melds, unsigned nm) const;
    bool IsShuangMingGang(const tagComboMahjong* melds, unsigned nm) const;
    bool IsMenQing(const tagComboMahjong* melds, unsigned nm) const;

private:
    struct PiHuSearch;
    // One step of the enumeration with wild tiles, from the lowest code at or above `from`.
    void Test3N2FanEx(PiHuSearch& search, unsigned from) const;
    // Fills the search from a hand; false when the hand is refused.
    bool PreparePiHu(const std::uint8_t* tiles, unsigned n, PiHuSearch& search) const;

    Gamelogic& m_logic;
};

} // namespace Game207

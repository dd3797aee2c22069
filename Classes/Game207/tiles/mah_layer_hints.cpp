// The ready-hand hints over the own tiles, drawn from the server's record; the client computes none.
#include <algorithm>

#include "Game207/rules/game_data.h"
#include "Game207/tiles/jiao_node.h"
#include "Game207/tiles/mah_layer.h"
#include "engine/ui/image_view.h"

namespace Game207 {

void MahLayer::HandMahUpdate() {
    HandMahDownAll();
    const int size = static_cast<int>(own_hand_.size());
    for (int k = 0; k < size; ++k) {
        const int slot = first_own_slot_ + k;
        if (slot < 0 || slot >= kHandSlots) continue;
        if (masks_[slot]) masks_[slot]->set_visible(false);
        if (hints_[slot]) hints_[slot]->set_visible(false);
    }
    const int me = g_GameData.GetMyChair();
    if (me >= GAME_PLAYER) return;

    if (g_GameData.cbCanPlay != 0 && g_GameData.cbHuState[me] == 0) {
        const tagJiaoInfo& info = g_GameData.stJiaoInfo;
        const int count = std::min<int>(info.cbCount, MAX_JIAO_COUNT);
        for (int i = 0; i < count; ++i) {
            int last = -1;
            for (int k = 0; k < size; ++k)
                if (own_hand_[k] == info.cbMahs[i]) last = k;
            if (last < 0) break;
            const int slot = first_own_slot_ + last;
            if (slot < 0 || slot >= kHandSlots || !hints_[slot]) continue;
            hints_[slot]->set_visible(true);
            hints_[slot]->SetJiaoInfo(info.cbLeftCount[i], info.cbMaxFan[i], info.cbAvgFan[i]);
        }
    }

    // A declared missing suit greys every tile of the other suits while the hand still holds that suit.
    const std::uint8_t que = g_GameData.cbQueType[me];
    if (que < MAH_SUIT_TONG || que > MAH_SUIT_TIAO) return;
    if (std::none_of(own_hand_.begin(), own_hand_.end(), [que](std::uint8_t t) { return GetMahSuit(t) == que; }))
        return;
    for (int k = 0; k < size; ++k) {
        const int slot = first_own_slot_ + k;
        if (slot >= 0 && slot < kHandSlots && masks_[slot] && GetMahSuit(own_hand_[k]) != que)
            masks_[slot]->set_visible(true);
    }
}

} // namespace Game207

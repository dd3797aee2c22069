/*
 * Shows the operations the server offers and turns a click into an answer. UpdateAction reads
 * g_GameData.nActionMask and lines up the matching buttons; the click handlers read the same mask
 * again, with the current tile and the own hand, and answer through operations_. A chow or kong
 * with several possibilities first switches nSelectMode so the player can pick tiles. Attach must
 * come before the clicks, since without a controller they send nothing.
 */
#include "Game207/tiles/action_node.h"

#include "Game207/rules/game_data.h"
#include "Game207/rules/game_logic.h"
#include "Game207/rules/operation_mask.h"
#include "Game207/tiles/mah_layer.h"
#include "Game207/tiles/table_operations.h"
#include "engine/ui/button.h"

namespace Game207 {

namespace {
using ButtonName = ui::DeclaredWidget<ActionNode, engine::Button, false>;
// Listed in the order of ButtonIndex, because find_widgets pairs name i with buttons_[i]; swapping
// two entries would swap their buttons.
constexpr ButtonName kButtonNames[] = {
    "ButtonTong",
    "ButtonWan",
    "ButtonTiao",
    "ButtonChi",
    "ButtonTan",
    "ButtonShao",
    "ButtonPeng",
    "ButtonGang",
    "ButtonHu",
    "ButtonCancel",
};
// Catches a missing or extra name at compile time, but not a wrong order.
static_assert(std::size(kButtonNames) == ActionNode::kButtonCount);
} // namespace

const ui::Handlers<ActionNode> ActionNode::kHandlers{
    {"OnClickChi", &ActionNode::OnClickChi},
    {"OnClickPeng", &ActionNode::OnClickPeng},
    {"OnClickGang", &ActionNode::OnClickGang},
    {"OnClickHu", &ActionNode::OnClickHu},
    {"OnClickCancel", &ActionNode::OnClickCancel},
};

engine::RefPtr<ActionNode> ActionNode::CreateActionNode() {
    auto node = create_node_from_file(kLayout);
    if (node) {
        node->do_layout();
        // Looked up here so that the buttons are usable before the node enters the scene; on_enter
        // then finds the work done.
        node->find_widgets();
    }
    return node;
}

void ActionNode::Attach(TableOperations* operations, MahLayer* mah_layer) {
    operations_ = operations;
    mah_layer_ = mah_layer;
}

void ActionNode::on_enter() {
    Panel::on_enter();
    find_widgets();
}

void ActionNode::find_widgets() {
    if (found_) return;
    found_ = true;
    for (int i = 0; i < kButtonCount; ++i) buttons_[i] = widget<engine::Button>(kButtonNames[i]);
}

// Any index outside the enum gives null, and so does a button the layout lacks.
engine::Button* ActionNode::button(int index) const {
    return index >= 0 && index < kButtonCount ? buttons_[index] : nullptr;
}

void ActionNode::Clear() {
    find_widgets();
    for (engine::Button* b : buttons_)
        if (b) b->set_visible(false);
}

void ActionNode::UpdateAction() {
    find_widgets();
    const auto mask = static_cast<std::uint32_t>(g_GameData.nActionMask);
    set_visible(true);
    // Hides what an earlier offer left visible, so that only the buttons of this mask appear.
    Clear();
    engine::Button* shown[4] = {};
    int count = 0;
    const auto offer = [&](int which, bool offered) {
        if (!offered || !buttons_[which]) return;
        buttons_[which]->set_visible(true);
        shown[count++] = buttons_[which];
    };
    offer(kChi, (mask & ACTION_CHI_ANY) != 0);
    offer(kPeng, (mask & ACTION_PENG) != 0);
    offer(kGang, (mask & ACTION_GANG_ANY) != 0);
    offer(kHu, (mask & ACTION_HU) != 0);
    engine::Button* cancel = buttons_[kCancel];
    // With nothing to choose, the cancel button stays hidden too.
    if (count == 0 || !cancel) return;
    cancel->set_visible(true);
    const engine::Vec2 at = cancel->position();
    // The row ends one spacing left of cancel. With cancel at x = 1000 and two buttons, they stand
    // at 680 and 840.
    for (int i = 0; i < count; ++i)
        shown[i]->set_position(at.x - static_cast<float>(count - i) * kActionButtonSpacing, at.y);
}

void ActionNode::OnClickChi(Ref*) {
    set_visible(false);
    const std::uint8_t c = g_GameData.cbCurMah;
    const auto mask = static_cast<std::uint32_t>(g_GameData.nActionMask);
    std::uint8_t candidates[6] = {};
    int count = 0;
    int kind = 0;
    // Keeps each tile once, as neighbouring chows share tiles. For tile 5 with all three kinds
    // offered, the result is 3, 4, 6, 7.
    const auto collect = [&](int tile) {
        for (int i = 0; i < count; ++i)
            if (candidates[i] == tile) return;
        candidates[count++] = static_cast<std::uint8_t>(tile);
    };
    if (mask & ACTION_CHI_RIGHT) {
        collect(c - 2);
        collect(c - 1);
        kind = ACTION_CHI_RIGHT;
    }
    if (mask & ACTION_CHI_CENTER) {
        collect(c - 1);
        collect(c + 1);
        kind = ACTION_CHI_CENTER;
    }
    if (mask & ACTION_CHI_LEFT) {
        collect(c + 1);
        collect(c + 2);
        kind = ACTION_CHI_LEFT;
    }
    // Two candidates mean a single kind was offered, since a second kind adds at least one new
    // tile. Only then is kind unambiguous, and the answer goes out at once.
    if (count == 2) {
        if (operations_) operations_->ActionCommon(kind, c);
        return;
    }
    if (count < 2) return;
    // Several chows are possible: only the candidate tiles stay selectable and the player picks
    // from them.
    g_GameData.nSelectMode = SELECT_MODE_CHI;
    if (mah_layer_) {
        mah_layer_->SetSelectMode(true);
        mah_layer_->HandMahEnable(true, candidates, count);
    }
}

void ActionNode::OnClickPeng(Ref*) {
    if (operations_) operations_->ActionCommon(ACTION_PENG, g_GameData.cbCurMah);
    ui::play_effect(ui::kSoundButton);
}

void ActionNode::OnClickGang(Ref*) {
    const auto mask = static_cast<std::uint32_t>(g_GameData.nActionMask);
    // A kong on the current tile takes precedence over those from the own hand.
    if (mask & ACTION_MING_GANG) {
        if (operations_) operations_->ActionCommon(ACTION_MING_GANG, g_GameData.cbCurMah);
        return;
    }
    const std::uint8_t me = g_GameData.GetMyChair();
    if (me >= GAME_PLAYER) return;
    const std::uint8_t* hand = g_GameData.cbHandMahs[me];
    // Limited to the array size, so counting never reads past the hand.
    const auto held = static_cast<std::uint16_t>(std::min<int>(g_GameData.cbHandCount[me], MAX_HAND_MAHS));
    const int candidates = std::clamp<int>(g_GameData.nGangCount, 0, 4);
    Gamelogic logic;
    if (candidates < 2) {
        const std::uint8_t tile = g_GameData.cbGangMahs[0];
        // The copies held decide the kind: one is added to an existing pung, four make a concealed
        // kong, and any other number sends nothing.
        const int copies = logic.GetMahCount(hand, held, tile);
        if (copies == 1) {
            if (operations_) operations_->ActionCommon(ACTION_BU_GANG, tile);
        } else if (copies == 4) {
            if (operations_) operations_->ActionCommon(ACTION_AN_GANG, tile);
        }
    } else {
        std::uint8_t list[MAX_HAND_MAHS] = {};
        int length = 0;
        for (int i = 0; i < candidates; ++i) {
            const int copies = logic.GetMahCount(hand, held, g_GameData.cbGangMahs[i]);
            // Each candidate is listed once per copy held: one tile held four times and another
            // held once give five entries.
            for (int j = 0; j < copies && length < MAX_HAND_MAHS; ++j) list[length++] = g_GameData.cbGangMahs[i];
        }
        g_GameData.nSelectMode = SELECT_MODE_GANG;
        if (operations_) operations_->OnClickGang(list, length);
    }
    ui::play_effect(ui::kSoundButton);
}

void ActionNode::OnClickHu(Ref*) {
    if (operations_) operations_->ActionCommon(ACTION_HU, g_GameData.cbCurMah);
    ui::play_effect(ui::kSoundButton);
}

void ActionNode::OnClickCancel(Ref*) {
    // An empty mask declines the offer.
    if (operations_) operations_->ActionCommon(0, g_GameData.cbCurMah);
    ui::play_effect(ui::kSoundButton);
}

} // namespace Game207

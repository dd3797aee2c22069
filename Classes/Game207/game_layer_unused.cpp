// Parts of the table controller that no caller and no dispatched message reach; kept thin so that a server which
// sends their subs, or a view that binds them, finds them working.
#include <algorithm>
#include <cstring>

#include "Game207/game_layer.h"
#include "Game207/game_records.h"
#include "Game207/tiles/mah_layer.h"
#include "Game207/widgets/animate_layer.h"
#include "Game207/widgets/end_layer.h"
#include "Game207/widgets/mission_node.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"

namespace Game207 {
namespace {

constexpr int kHuLogSize = static_cast<int>(sizeof(CMD_S_GameEnd));
constexpr int kMissionInfoSize = static_cast<int>(sizeof(tagMissionInfo));
constexpr int kGameEnd2Size = static_cast<int>(sizeof(CMD_S_GameEnd2));
// Serves as both the shortest length accepted and the number of tiles raised, at one byte per
// tile, so the tiles asked for lie within the payload.
constexpr int kHuanSZCount = 3;
constexpr int SUB_C_REQ_HU_LOG = 69;
constexpr float kHuanSZShownSeconds = 1.5f;

// Accepts messages longer than the minimum; a shorter one is logged with its length and the caller
// drops it before copying anything.
bool long_enough(const char* what, int size, int minimum) {
    if (size >= minimum) return true;
    engine::log("%s被丢弃: 长度%d", what, size);
    return false;
}

} // namespace

void GameLayer::ShowFanType() {}

void GameLayer::PlayHuaZhuAnim(int chair) {
    const int direction = g_GameData.GetDirectionFromChair(chair);
    if (direction < 0 || !animate_layer_) return;
    animate_layer_->PlayCommonAnimate(head_position(direction), "chahuazhu");
}

void GameLayer::PlayDaJiaoAnim(int chair) {
    const int direction = g_GameData.GetDirectionFromChair(chair);
    if (direction < 0 || !animate_layer_) return;
    animate_layer_->PlayCommonAnimate(head_position(direction), "chadajiao");
}

void GameLayer::ActionDingQue(int) {}
void GameLayer::SendGift2User(int, int) {}
void GameLayer::SendGift2Table(int) {}
void GameLayer::OnGiftEnd() {}

// Redraws the hands from the state in g_GameData: the own hand by its tiles, the others by their
// count alone. If GetMyChair matches no chair, all hands are drawn by count.
void GameLayer::on_wfmah_timeout(float) {
    if (!mah_layer_) return;
    const int own = g_GameData.GetMyChair();
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        const int direction = g_GameData.GetDirectionFromChair(chair);
        if (direction < 0) continue;
        // Limits the stored count to the most tiles a hand holds. The int argument is spelled out
        // so that both operands of min have one type.
        const int count = std::min<int>(g_GameData.cbHandCount[chair], MAX_HAND_MAHS);
        if (chair == own) {
            mah_layer_->HandMahSet(g_GameData.cbHandMahs[chair], count);
        } else {
            mah_layer_->HandMahSet2(direction, count);
        }
    }
}

// Lowers the tiles that OnSubHuanSZ raised, once its timer has run out.
void GameLayer::on_hsz_timeout(float) {
    if (mah_layer_) mah_layer_->HandMahDownAll();
}

void GameLayer::OnSubHuLog(const unsigned char* data, int size) {
    if (!long_enough("牌局记录", size, kHuLogSize)) return;
    CMD_S_GameEnd record;
    // Copying avoids reading the record through a pointer that may not be aligned. The copy ends
    // with this call, so ShowWinLoseDetail must not keep the pointer it is given.
    std::memcpy(&record, data, sizeof(record));
    if (end_layer_) end_layer_->ShowWinLoseDetail(&record);
}

void GameLayer::OnSubHuLog2(const unsigned char* data, int size) { OnSubHuLog(data, size); }

void GameLayer::OnSubMissionInfo(const unsigned char* data, int size) {
    if (!long_enough("任务信息", size, kMissionInfoSize)) return;
    // The record is kept in g_GameData, so the pointer passed on below outlives this call, and the
    // data is stored even when there is no mission node.
    std::memcpy(&g_GameData.stMissionInfo, data, sizeof(g_GameData.stMissionInfo));
    if (mission_node_) {
        mission_node_->SetMissionInfo(&g_GameData.stMissionInfo);
        mission_node_->ShowLayer(true);
    }
    if (button_mission_) button_mission_->set_visible(true);
}

void GameLayer::OnSubGameEnd2(const unsigned char* data, int size) {
    if (!long_enough("结算", size, kGameEnd2Size)) return;
    std::memcpy(&g_GameData.stGameEnd2, data, sizeof(g_GameData.stGameEnd2));
    g_GameData.bGameEnd2 = 1;
    const int own = g_GameData.GetMyChair();
    // The own chair can lie outside the table's range, and then no flag is cleared. This comes
    // before UpdateButton so the buttons are refreshed with auto-play already off.
    if (own >= 0 && own < GAME_PLAYER) g_GameData.cbTuoGuan[own] = 0;
    set_game_status(kGameStatusFree);
    UpdateButton();
    ShowWinLose(g_GameData.stGameEnd2.llScore, 5);
    engine::Director::instance().audio().stop_music();
    ActionReqHuLog();
}

void GameLayer::OnSubHuanSZ(const unsigned char* data, int size) {
    if (!long_enough("换三张", size, kHuanSZCount) || !mah_layer_) return;
    // Several tiles stay raised together only in select mode.
    const bool was_select = mah_layer_->IsSelectMode();
    mah_layer_->SetSelectMode(true);
    mah_layer_->HandMahUp(data, kHuanSZCount);
    // The earlier mode is put back once the tiles are up, so the player's own way of selecting is
    // unchanged.
    mah_layer_->SetSelectMode(was_select);
    // The tiles stay raised for 1.5 seconds, then on_hsz_timeout lowers them.
    schedule_once([this](float dt) { on_hsz_timeout(dt); }, kHuanSZShownSeconds, "GameLayer.hsz");
}

// Sends a single byte, 2, under sub 69; OnSubGameEnd2 calls it as its last step.
void GameLayer::ActionReqHuLog() {
    const std::uint8_t kind = 2;
    wire_payload payload;
    payload.append(&kind, 1);
    send_game(SUB_C_REQ_HU_LOG, payload);
}

} // namespace Game207

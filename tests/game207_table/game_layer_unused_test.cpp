// The table's subs that nothing dispatches and its uncalled helpers, fed literal payloads directly.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game207/game_layer.h"
#include "Game207/tiles/action_node.h"
#include "Game207/tiles/mah_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "panel_scene.h"

namespace Game207 {
namespace {

// Runs a GameLayer inside a scene on a test panel, with the own chair at 0. The handlers write to
// the global g_GameData, so the tests check that global as well as the layer's nodes.
class GameLayerUnusedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(panel.open({.temp_prefix = "wlqp-game207-unused-"}));
        scene = panel.run_backdrop_scene();
        layer = GameLayer::create_from_file(GameLayer::kLayout);
        ASSERT_TRUE(layer);
        scene->add_child(layer.get());
        panel.step();
        // g_GameData outlives a single test. It is reset after the layer's first step, so neither
        // an earlier test nor that step leaves values behind for the checks.
        g_GameData.Reset();
        g_GameData.SetMyChair(0);
    }
    void TearDown() override {
        // The references to the layer and the scene are dropped before the panel they ran on is
        // closed.
        layer.reset();
        scene.reset();
        panel.close();
    }
    // GetUpMahs fills the buffer and sets count; the first count tiles are returned in the order
    // it reports them, so an empty vector means nothing is raised.
    std::vector<std::uint8_t> raised_tiles() const {
        std::uint8_t up[kHandSlots] = {};
        int count = 0;
        layer->mah_layer()->GetUpMahs(up, count);
        return {up, up + count};
    }

    testing_support::PanelScene panel;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<GameLayer> layer;
};

TEST_F(GameLayerUnusedTest, ThreeExchangeTilesRiseAndAllFallAfterASecondAndAHalf) {
    const std::uint8_t hand[] = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x21, 0x22, 0x23, 0x24};
    ASSERT_TRUE(layer->mah_layer());
    layer->mah_layer()->HandMahSet(hand, 13);
    const unsigned char payload[] = {0x12, 0x16, 0x23};
    layer->OnSubHuanSZ(payload, sizeof(payload));
    EXPECT_EQ(raised_tiles(), (std::vector<std::uint8_t>{0x12, 0x16, 0x23}));
    // The two waits bracket the fall: the tiles are still up at 1.2 s and down at 1.2 + 0.5 = 1.7
    // s.
    panel.run_for(1.2f);
    EXPECT_EQ(raised_tiles().size(), 3u);
    panel.run_for(0.5f);
    EXPECT_TRUE(raised_tiles().empty());

    // Two tiles are one short of three, so not even these two, which are in the hand, may rise.
    const unsigned char short_payload[] = {0x12, 0x16};
    layer->OnSubHuanSZ(short_payload, sizeof(short_payload));
    EXPECT_TRUE(raised_tiles().empty());

    layer->OnSubHuanSZ(payload, sizeof(payload));
    ASSERT_EQ(raised_tiles().size(), 3u);
    // Calling the timeout directly lowers the tiles at once, without the clock moving.
    layer->on_hsz_timeout(0);
    EXPECT_TRUE(raised_tiles().empty());
}

TEST_F(GameLayerUnusedTest, TheWaitTimeoutRedrawsEveryHandFromTheTableState) {
    // Four different counts, so a hand drawn at another chair's place would give a wrong number
    // there.
    const int counts[GAME_PLAYER] = {13, 10, 4, 7};
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        g_GameData.cbHandCount[chair] = static_cast<std::uint8_t>(counts[chair]);
        // Tiles run from 0x11 to 0x19 and start again: k = 9 gives 0x11 + 0, so a 13-tile hand
        // stays within nine values.
        for (int k = 0; k < counts[chair]; ++k)
            g_GameData.cbHandMahs[chair][k] = static_cast<std::uint8_t>(0x11 + k % 9);
    }
    layer->on_wfmah_timeout(0);
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        SCOPED_TRACE(chair);
        // Slots are addressed by place on the screen, not by chair.
        const int place = g_GameData.GetDirectionFromChair(chair);
        int shown = 0;
        for (int i = 0; i < kHandSlots; ++i) {
            const engine::ImageView* slot = layer->mah_layer()->hand_slot(place, i);
            if (slot && slot->visible()) ++shown;
        }
        EXPECT_EQ(shown, counts[chair]);
    }
}

TEST_F(GameLayerUnusedTest, AMissionRecordOfThirteenBytesFillsTheMissionAndShowsItsButton) {
    auto* button = dynamic_cast<engine::Node*>(layer->find("ButtonMission"));
    ASSERT_TRUE(button);
    std::vector<unsigned char> record = {0x01, 0, 0, 0, 0, 0, 0, 0, 5, 0, 7, 0, 9};
    // One byte short: the button stays hidden, and byte 8, which is 5 in the record, is still 0 in
    // the state.
    layer->OnSubMissionInfo(record.data(), 12);
    EXPECT_FALSE(button->visible());
    EXPECT_EQ(g_GameData.stMissionInfo.cbData[8], 0);

    layer->OnSubMissionInfo(record.data(), static_cast<int>(record.size()));
    EXPECT_TRUE(button->visible());
    EXPECT_EQ(std::memcmp(g_GameData.stMissionInfo.cbData, record.data(), 13), 0);
}

TEST_F(GameLayerUnusedTest, ASecondHandEndOfSixtyFourBytesIsStoredAndEndsTheHand) {
    // Scores are 64-bit little-endian from offset 0, eight bytes a chair, so four chairs fill 32
    // bytes and the fan masks start at 32.
    std::vector<unsigned char> record(64, 0);
    record[0] = 0x64; // chair 0 scores 100
    record[8] = 0x9C; // chair 1 scores -100
    // 0x9C followed by seven 0xFF bytes is 0xFFFFFFFFFFFFFF9C, which is -100 as a signed 64-bit
    // number.
    std::memset(&record[9], 0xFF, 7);
    record[32] = 0x02; // chair 0's fan mask
    // Set beforehand, like the playing status below, so that the full record's change to it can be
    // seen.
    g_GameData.cbTuoGuan[0] = 1;
    static_cast<class_game_frame&>(*layer).set_game_status(kGameStatusPlaying);

    layer->OnSubGameEnd2(record.data(), 63);
    EXPECT_EQ(g_GameData.bGameEnd2, 0);
    EXPECT_EQ(layer->get_game_status(), kGameStatusPlaying);

    layer->OnSubGameEnd2(record.data(), static_cast<int>(record.size()));
    EXPECT_EQ(g_GameData.bGameEnd2, 1);
    EXPECT_EQ(g_GameData.stGameEnd2.llScore[0], 100);
    EXPECT_EQ(g_GameData.stGameEnd2.llScore[1], -100);
    EXPECT_EQ(g_GameData.stGameEnd2.llFanMask[0], 2u);
    EXPECT_EQ(g_GameData.cbTuoGuan[0], 0);
    EXPECT_EQ(layer->get_game_status(), kGameStatusFree);
}

TEST_F(GameLayerUnusedTest, AHandLogShorterThanItsRecordChangesNothingAndTheStubsStayQuiet) {
    std::vector<unsigned char> record(103, 0);
    layer->OnSubHuLog(record.data(), static_cast<int>(record.size()));
    // From here on only the two returned flags are compared. For the rest the test is that the
    // calls return, even with a null payload or with 7 and -1, which lie outside chairs 0 to 3,
    // and that a step still runs afterwards.
    layer->OnSubHuLog2(nullptr, 0);
    EXPECT_FALSE(layer->IsHuaZhu(0));
    EXPECT_FALSE(layer->IsDaJiao(0));
    layer->ShowFanType();
    layer->ActionDingQue(1);
    layer->SendGift2User(1, 1);
    layer->SendGift2Table(1);
    layer->OnGiftEnd();
    layer->PlayHuaZhuAnim(7);
    layer->PlayDaJiaoAnim(-1);
    panel.step();
}

TEST_F(GameLayerUnusedTest, TheLackingSuitHintBlinksOnlyTheButtonOfItsSuit) {
    ActionNode* bar = layer->action_node();
    ASSERT_TRUE(bar);
    struct Case {
        int type;
        int index; // the button that dims, or -1
    };
    for (const Case c : {Case{1, ActionNode::kTong},
                         Case{2, ActionNode::kWan},
                         Case{3, ActionNode::kTiao},
                         Case{0, -1},
                         Case{4, -1}}) {
        SCOPED_TRACE(c.type);
        for (int i : {ActionNode::kTong, ActionNode::kWan, ActionNode::kTiao}) {
            ASSERT_TRUE(bar->button(i));
            // The previous case's blink may still be running; stopping it and restoring full
            // opacity keeps it from being taken for this case's.
            bar->button(i)->stop_all_actions();
            bar->button(i)->set_opacity(255);
        }
        bar->HintQue(c.type);
        panel.run_for(0.8f);
        for (int i : {ActionNode::kTong, ActionNode::kWan, ActionNode::kTiao}) {
            // An index of -1 equals no button, so for types 0 and 4 all three must still be at
            // 255.
            if (i == c.index) {
                EXPECT_LE(bar->button(i)->opacity(), 170);
            } else {
                EXPECT_EQ(bar->button(i)->opacity(), 255);
            }
        }
    }
}

} // namespace
} // namespace Game207

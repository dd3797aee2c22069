// The result panel: a hand won on a discard, a self-drawn one, a drawn hand, two winners; the rows' fan names,
// "冲", scores, lose-three marks, seals and tiles; the series totals with the big winner and the series line;
// the buttons of a gold room and of a friend room; and a screenshot of a filled panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Game207/rules/fan_table.h"
#include "Game207/rules/game_data.h"
#include "Game207/widgets/end_layer.h"
#include "Game207/widgets/end_node.h"
#include "Game207/widgets/head_node.h"
#include "Game207/widgets/win_lose_node.h"
#include "core/data/global_data.h"
#include "core/net/game_user_data.h"
#include "engine/render/renderer.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "screen_regions.h"
#include "widgets_fixture.h"

namespace {

using namespace Game207;
using game207_widgets_test::WidgetsTest;

// A direction that is no place at the table. The rows of the panel are not seated around it, so
// their tile setters are called with this value.
constexpr auto kNone = static_cast<enumDirection>(-1);

// Compares two places to within half a unit on each axis, since laid-out positions are floats.
bool near_equal(engine::Vec2 a, engine::Vec2 b) { return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f; }

// Builds the panel over a filled g_GameData. The players and their tiles are seated before a test
// starts, and a test changes what it needs before calling the panel, which reads those globals
// when it shows a result.
class EndLayerTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        seat_players();
    }
    // Called by each test itself, because the room must be entered first: the places of the
    // buttons are expected to fit the room right after building. The panel starts hidden, so a
    // test that finds it visible knows that the show call did it. The host records what the
    // buttons ask for.
    void build() {
        engine::RefPtr<EndLayer> built = EndLayer::CreateSelf();
        ASSERT_TRUE(built);
        built->set_host(&host);
        built->set_visible(false);
        scene->add_child(built.get(), 2);
        panel = built.get();
    }
    /// Four players at the table, the own one at chair 0, each with a hand of its own.
    void seat_players() {
        const char* names[] = {"山间客", "南山", "清风", "听雨"};
        for (int chair = 0; chair < 4; ++chair) {
            // User ids run from 1001 for chair 0 to 1004 for chair 3. Tests name a room's owner by
            // such an id, so 1003 means chair 2.
            g_GameData.stUsers[chair] = user(1001 + chair, names[chair], 86000 + 10000 * chair, chair + 1);
            // Each chair gets the direction of its own number, so the expected wind picture is
            // dir_ with the chair number.
            g_GameData.cbDirection[chair] = static_cast<std::uint8_t>(chair);
        }
        g_GameData.SetMyChair(0);
        g_GameData.cbFanPaiMah = 0x25;
        // Chair 1: a pung of 3 dots and a concealed kong of red dragons, and seven concealed tiles with the win.
        g_GameData.stComboMahs[1][0] = {COMBO_PENG, 3, {0x13, 0x13, 0x13, 0}, 2};
        // The melds take their tile count from the second member: the pung above says 3, so its
        // fourth byte is not a tile; the kong says 4.
        g_GameData.stComboMahs[1][1] = {COMBO_AN_GANG, 4, {0x45, 0x45, 0x45, 0x45}, 1};
        g_GameData.cbComboCount[1] = 2;
        // Eight tiles beside two melds: 2 x 3 + 8 = 14, a full hand with the winning tile in it.
        const std::uint8_t hand1[] = {0x11, 0x12, 0x14, 0x15, 0x16, 0x17, 0x17, 0x17};
        std::memcpy(g_GameData.cbHandMahs[1], hand1, sizeof hand1);
        // The count goes with the copied bytes: memcpy fills the front of the array alone, and the
        // count tells where the hand ends.
        g_GameData.cbHandCount[1] = sizeof hand1;
        const std::uint8_t flowers1[] = {0x51, 0x53};
        std::memcpy(g_GameData.cbHuaMahs[1], flowers1, sizeof flowers1);
        g_GameData.cbHuaCount[1] = 2;
        // The other chairs hold 13 tiles, a hand without a drawn one, so their last slot stays
        // empty.
        for (int chair : {0, 2, 3}) {
            const std::uint8_t hand[] = {0x21, 0x22, 0x23, 0x24, 0x26, 0x27, 0x28, 0x31, 0x32, 0x33, 0x41, 0x41, 0x42};
            std::memcpy(g_GameData.cbHandMahs[chair], hand, sizeof hand);
            g_GameData.cbHandCount[chair] = sizeof hand;
        }
    }
    // Rows are asked for by chair: row i shows chair i.
    EndNode* row(int chair) const { return panel->row(chair); }
    engine::Text* text(int chair, const std::string& name) const {
        return dynamic_cast<engine::Text*>(row(chair)->find(name));
    }
    engine::ImageView* image(int chair, const std::string& name) const {
        return dynamic_cast<engine::ImageView*>(row(chair)->find(name));
    }
    // Returns a plain node, which is enough to ask for its visibility and place and to tap it.
    engine::Node* button(const std::string& name) const { return panel->find(name); }
    // The big picture of the whole panel. The rows have an ImageLogo of their own, reached through
    // image(chair, ...).
    std::string logo() const { return panel->widget<engine::ImageView>("ImageLogo")->picture(); }

    EndLayer* panel = nullptr;
};

// A result record with scores in chair order and chair 2 as banker. All the rest is zero: no fans,
// no chong, no lose-three marks and no draw flags, so a test sets just what it is about.
CMD_S_GameEnd hand_end(std::int64_t s0, std::int64_t s1, std::int64_t s2, std::int64_t s3) {
    CMD_S_GameEnd end{};
    end.llScore[0] = s0;
    end.llScore[1] = s1;
    end.llScore[2] = s2;
    end.llScore[3] = s3;
    end.cbBanker = 2;
    return end;
}

TEST_F(EndLayerTest, AWinOnADiscardShowsTheWinnersFansChongSealAndFlippedTile) {
    build();
    CMD_S_GameEnd end = hand_end(-8, 24, -8, -8);
    // The fan mask makes chair 1 the winner and gives the names in the row's list; nChong gives
    // the number in TextFanNum.
    end.llFanMask[1] = FAN_HU | FAN_QING_YI_SE;
    end.nChong[1] = 8;
    // Chairs 0 and 1 both carry the flag, though the mark is expected on chair 0 alone.
    end.cbLoseFlag[0] = 1;
    end.cbLoseFlag[1] = 1; // a winner never shows the mark
    panel->ShowWinLoseDetail(&end);

    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(logo(), "res/rvmj/winlose/lost.png") << "the own chair 0 lost";
    EXPECT_EQ(text(1, "TextFanType")->text(), "胡,清一色 8冲");
    EXPECT_TRUE(text(1, "TextFanNum")->visible());
    EXPECT_EQ(text(1, "TextFanNum")->text(), "8冲");
    EXPECT_EQ(text(1, "TextWinLose")->text(), "+24");
    EXPECT_EQ(text(0, "TextWinLose")->text(), "-8");
    EXPECT_TRUE(image(1, "ImageLogo")->visible());
    EXPECT_EQ(image(1, "ImageLogo")->picture(), "res/rvmj/winlose/rehu.png");
    // The seal of a hand is drawn at half size. The same image node carries the big winner's
    // picture after a series at full size, so both forms have to set the scale.
    EXPECT_FLOAT_EQ(image(1, "ImageLogo")->scale_x(), 0.5f);
    EXPECT_TRUE(image(1, "ImageFanPaiMah")->visible());
    // The file name holds the tile's code in hex: the flipped tile set in seat_players is 0x25,
    // hence mingmah_25.
    EXPECT_EQ(image(1, "ImageFanPaiMah")->picture(), "res/rvmj/2/mingmah_25.png");

    const bool lose_three[] = {true, false, false, false};
    for (int chair = 0; chair < 4; ++chair) {
        EXPECT_EQ(text(chair, "TextLoseThree")->visible(), lose_three[chair]) << "chair " << chair;
        EXPECT_TRUE(text(chair, "TextFanType")->visible());
        EXPECT_FALSE(text(chair, "TextEndWinLose")->visible());
        EXPECT_EQ(row(chair)->head()->user_id(), 1001 + chair) << "row i shows chair i";
        auto* wind = dynamic_cast<engine::ImageView*>(row(chair)->head()->find("ImageDir"));
        EXPECT_EQ(wind->picture(), "res/rvmj/room/dir/dir_" + std::to_string(chair) + ".png");
        EXPECT_EQ(row(chair)->head()->find("ImageBanker")->visible(), chair == 2) << "chair 2 is the banker";
        if (chair != 1) {
            EXPECT_FALSE(image(chair, "ImageLogo")->visible());
            EXPECT_FALSE(image(chair, "ImageFanPaiMah")->visible());
            EXPECT_EQ(text(chair, "TextFanType")->text(), "");
            EXPECT_FALSE(text(chair, "TextFanNum")->visible());
        }
    }
    auto* nick = dynamic_cast<engine::Text*>(row(1)->head()->find("TextNick"));
    EXPECT_EQ(nick->text(), "南山");
    EXPECT_EQ(nick->text_color().r, 255);

    // A gold room after a hand offers ready and share; leaving and the bill belong to a series.
    EXPECT_FALSE(button("ButtonDiss")->visible());
    EXPECT_TRUE(button("ButtonReady")->visible());
    EXPECT_FALSE(button("ButtonBill")->visible());
    EXPECT_TRUE(button("ButtonShare")->visible());
}

TEST_F(EndLayerTest, ASelfDrawnWinShowsTheWinLogoAndTheSelfDrawnSeal) {
    build();
    CMD_S_GameEnd end = hand_end(36, -12, -12, -12);
    end.llFanMask[0] = FAN_HU | FAN_ZI_MO | FAN_HONG_ZHONG;
    // Chosen to differ from the sum in the fan list: TextFanType says 2冲 and TextFanNum 3冲, so the
    // two texts cannot be drawing on the same number.
    end.nChong[0] = 3;
    panel->ShowWinLoseDetail(&end);
    EXPECT_EQ(logo(), "res/rvmj/winlose/win.png");
    EXPECT_EQ(image(0, "ImageLogo")->picture(), "res/rvmj/winlose/rezimo.png");
    EXPECT_TRUE(image(0, "ImageLogo")->has_picture());
    EXPECT_EQ(text(0, "TextFanType")->text(), "自摸,红中 2冲") << "a self-drawn win leaves out 胡";
    EXPECT_EQ(text(0, "TextFanNum")->text(), "3冲");
}

TEST_F(EndLayerTest, ADrawnHandShowsNoWinnerNoFlippedTileAndTheDrawLogo) {
    build();
    CMD_S_GameEnd end = hand_end(0, 0, 0, 0);
    // Every chair is flagged, yet no mark may show, because all scores are 0.
    std::memset(end.cbLoseFlag, 1, sizeof end.cbLoseFlag);
    // One chair's flag is enough to make the hand a draw.
    end.cbLiuJu[0] = 1;
    panel->ShowWinLoseDetail(&end);
    EXPECT_EQ(logo(), "res/rvmj/winlose/draw.png") << "nobody lost a drawn hand";
    EXPECT_TRUE(panel->widget<engine::ImageView>("ImageLogo")->has_picture());
    for (int chair = 0; chair < 4; ++chair) {
        EXPECT_FALSE(image(chair, "ImageLogo")->visible()) << chair;
        EXPECT_FALSE(image(chair, "ImageFanPaiMah")->visible()) << chair;
        EXPECT_TRUE(text(chair, "TextFanType")->visible());
        EXPECT_EQ(text(chair, "TextFanType")->text(), "");
        // Zero is printed with a plus sign.
        EXPECT_EQ(text(chair, "TextWinLose")->text(), "+0");
        EXPECT_FALSE(text(chair, "TextLoseThree")->visible()) << "a player at 0 never shows it";
    }
}

TEST_F(EndLayerTest, TheLogoIsADrawOnlyWhenNobodyWonAndALossAtZeroWhenAnotherWon) {
    build();
    struct logo_case {
        std::int64_t own_score;
        std::int32_t winner_chong; // chair 1's
        std::uint8_t draw_flag_0, draw_flag_1;
        const char* logo;
    };
    // The order of the questions matters. First the draw: any flag, or no chong at all. Then the
    // own score: above 0 is a win, anything else a loss. With own score 0 and chong 4, a flag on
    // chair 1 gives the draw picture; without the flag the same numbers give the loss picture.
    const logo_case cases[] = {
        {0, 0, 0, 0, "res/rvmj/winlose/draw.png"}, // no chong anywhere: the table shows its draw image too
        {0, 0, 1, 0, "res/rvmj/winlose/draw.png"},
        {0, 0, 0, 1, "res/rvmj/winlose/draw.png"},
        {0, 4, 0, 1, "res/rvmj/winlose/draw.png"}, // a draw flag wins over a chong
        {0, 4, 0, 0, "res/rvmj/winlose/lost.png"}, // another chair won; the own 0 is no win
        {-12, 4, 0, 0, "res/rvmj/winlose/lost.png"},
        {12, 4, 0, 0, "res/rvmj/winlose/win.png"},
    };
    for (const logo_case& c : cases) {
        CMD_S_GameEnd end = hand_end(c.own_score, 0, 0, 0);
        end.nChong[1] = c.winner_chong;
        end.cbLiuJu[0] = c.draw_flag_0;
        end.cbLiuJu[1] = c.draw_flag_1;
        // One panel shows all the cases in turn, so each call also has to replace the picture left
        // by the one before.
        panel->ShowWinLoseDetail(&end);
        EXPECT_EQ(logo(), c.logo) << c.own_score << " " << c.winner_chong << " " << +c.draw_flag_0 << "/"
                                  << +c.draw_flag_1;
        // The free function must agree with the picture in every case; both answer the same
        // question about the record.
        EXPECT_EQ(is_drawn_hand(end), std::string(c.logo) == "res/rvmj/winlose/draw.png");
    }
}

TEST_F(EndLayerTest, TwoWinnersBothShowTheirSealButOnlyTheLowerChairTheFlippedTile) {
    build();
    // The two winners are known by their fan masks alone here: nChong stays 0 for both. Chair 1 is
    // the lower of them, so the flipped tile belongs to its row.
    CMD_S_GameEnd end = hand_end(-20, 10, -0, 10);
    end.llFanMask[1] = FAN_HU;
    end.llFanMask[3] = FAN_HU | FAN_HUN_YI_SE;
    panel->ShowWinLoseDetail(&end);
    EXPECT_TRUE(image(1, "ImageLogo")->visible());
    EXPECT_TRUE(image(3, "ImageLogo")->visible());
    EXPECT_TRUE(image(1, "ImageFanPaiMah")->visible());
    EXPECT_FALSE(image(3, "ImageFanPaiMah")->visible());
}

TEST_F(EndLayerTest, AnUnknownOwnChairShowsTheLossLogo) {
    build();
    // Chair 0 wins this hand, but without a known own chair there is no own score to look up, and
    // the panel falls back to the loss picture.
    g_GameData.SetMyChair(INVALID_CHAIR);
    CMD_S_GameEnd end = hand_end(10, -10, 0, 0);
    end.llFanMask[0] = FAN_HU;
    end.nChong[0] = 1;
    panel->ShowWinLoseDetail(&end);
    EXPECT_EQ(logo(), "res/rvmj/winlose/lost.png");
}

TEST_F(EndLayerTest, TheRowsDrawMeldsConcealedTilesAndFlowersInTheirSlots) {
    build();
    CMD_S_GameEnd end = hand_end(-8, 24, -8, -8);
    panel->ShowWinLoseDetail(&end);
    EndNode* r = row(1);
    // The pung draws three tiles, the concealed kong four.
    EXPECT_TRUE(image(1, "ComboMah2_0_2")->visible());
    // Slots are named by meld and then by tile, both from 0. Meld 0 has three tiles, so its fourth
    // slot stays hidden.
    EXPECT_FALSE(image(1, "ComboMah2_0_3")->visible());
    EXPECT_TRUE(image(1, "ComboMah2_1_3")->visible());
    // The last tile of the concealed kong shows its face, not a back.
    EXPECT_EQ(image(1, "ComboMah2_1_3")->picture(), "res/rvmj/2/mingmah_45.png");
    EXPECT_FALSE(image(1, "ComboMah2_2_0")->visible());
    // Eight concealed tiles hold the drawn one: slots 6 to 13.
    EXPECT_FALSE(image(1, "MingMah2_5")->visible());
    // The hand is pushed to the right: 8 leaves a remainder of 2 when divided by 3, so the last
    // tile goes to the separate slot 13 and the other seven fill slots 6 to 12.
    EXPECT_TRUE(image(1, "MingMah2_6")->visible());
    // The tiles keep their order: the first, 0x11, is in slot 6 and the last, 0x17, in slot 13.
    EXPECT_EQ(image(1, "MingMah2_6")->picture(), "res/rvmj/2/mingmah_11.png");
    EXPECT_EQ(image(1, "MingMah2_13")->picture(), "res/rvmj/2/mingmah_17.png");
    EXPECT_TRUE(image(1, "HuaMah2_1")->visible());
    EXPECT_FALSE(image(1, "HuaMah2_2")->visible());
    EXPECT_EQ(image(1, "HuaMah2_1")->picture(), "res/rvmj/2/mingmah_53.png");
    // Melds and hand start from the same point. The six slots the hand leaves free, 0 to 5, are as
    // many as two melds of three count for.
    EXPECT_TRUE(near_equal(r->find("MingMah2Node")->position(), r->find("ComboMah2Node")->position()));

    // An empty hand is written as first 1, last 0, a range that no slot lies in.
    struct hand_case {
        int count, first, last; // slots filled; first > last: none
    };
    // A remainder of 2 on division by 3 means a drawn tile in slot 13; otherwise the hand ends at
    // slot 12. So 10 fills 3 to 12, and 11 adds slot 13 to that. Zero and negative counts show
    // nothing, and 16, more than a hand can hold, is cut to 13 tiles.
    const hand_case cases[] = {{13, 0, 12},
                               {14, 0, 13},
                               {10, 3, 12},
                               {11, 3, 13},
                               {1, 12, 12},
                               {2, 12, 13},
                               {0, 1, 0},
                               {-3, 1, 0},
                               {16, 0, 12}};
    // Longer than the largest count tried, 16, so the setter has real bytes to read for each case.
    std::uint8_t tiles[20];
    std::memset(tiles, 0x19, sizeof tiles);
    for (const hand_case& c : cases) {
        // All cases use the same row without clearing it, so a call must also hide what the last
        // one showed: going from 14 to 10 has to empty slots 0 to 2 and 13.
        r->MingMahSet(kNone, tiles, c.count);
        for (int slot = 0; slot < 14; ++slot)
            EXPECT_EQ(image(1, "MingMah2_" + std::to_string(slot))->visible(), slot >= c.first && slot <= c.last)
                << "count " << c.count << " slot " << slot;
    }

    // More melds than the four looked up below, and then nine flowers: the setters must fill what
    // they have and pass over what finds no slot.
    tagComboMahjong melds[6];
    for (auto& m : melds) m = {COMBO_MING_GANG, 4, {0x31, 0x31, 0x31, 0x31}, 0};
    r->ComboMahSet(kNone, melds, 6);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(image(1, "ComboMah2_" + std::to_string(k) + "_3")->visible()) << k;
    r->HuaMahSet(kNone, tiles, 9);
    EXPECT_TRUE(image(1, "HuaMah2_7")->visible());
    r->Clear();
    for (const char* name : {"ComboMah2Node", "MingMah2Node", "HuaMah2Node"}) EXPECT_FALSE(r->find(name)->visible());
}

// The record that closes a series: the totals in chair order and the series number printed in the
// information line.
CMD_S_GameEnd3 series_end(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t number) {
    CMD_S_GameEnd3 end{};
    end.nTotalScore[0] = a;
    end.nTotalScore[1] = b;
    end.nTotalScore[2] = c;
    end.nTotalScore[3] = d;
    end.nRoundNum = number;
    end.nShow = 1;
    return end;
}

TEST_F(EndLayerTest, TheBigWinnerIsTheFirstChairAboveZeroAndAboveEveryEarlierOne) {
    struct winner_case {
        std::int32_t totals[4];
        int winner;
    };
    // The search starts from 0 and moves on for a strictly greater total. In {-10, 5, 20, -15} the
    // 5 takes the lead at chair 1, 20 takes it at chair 2, and -15 changes nothing. With 30 and 30
    // the second is not greater, so chair 0 stays. When no total is above 0 the answer is -1.
    const winner_case cases[] = {{{30, 30, -20, -40}, 0},
                                 {{0, 0, 0, 0}, -1},
                                 {{-5, -1, -2, -3}, -1},
                                 {{-10, 5, 20, -15}, 2},
                                 {{0, 12, 12, -24}, 1}};
    for (const winner_case& c : cases) EXPECT_EQ(big_winner_chair(c.totals), c.winner);
}

TEST_F(EndLayerTest, ASeriesPlayedToItsEndShowsTotalsBigWinnerOwnerAndItsLine) {
    // Games played, games in the series, the owner's id and the table number. Played equals the
    // length here, so the line below leaves the number of games out.
    enter_friend_room(8, 8, 1003, "802417");
    build();
    CMD_S_GameEnd3 end = series_end(30, 30, -20, -40, 5566);
    panel->ShowRoundEnd(&end);
    EXPECT_EQ(logo(), "res/rvmj/friend/roundEnd.png");
    const char* totals[] = {"+30", "+30", "-20", "-40"};
    for (int chair = 0; chair < 4; ++chair) {
        EXPECT_TRUE(text(chair, "TextEndWinLose")->visible());
        EXPECT_EQ(text(chair, "TextEndWinLose")->text(), totals[chair]);
        EXPECT_FALSE(text(chair, "TextWinLose")->visible());
        EXPECT_EQ(image(chair, "ImageLogo")->visible(), chair == 0) << "ties keep the lower chair";
        EXPECT_FLOAT_EQ(image(chair, "ImageLogo")->scale_x(), 1.0f);
        // The owner's id 1003 is chair 2, which is the one to carry a badge, and exactly one.
        EXPECT_EQ(row(chair)->head()->room_master_badges(), chair == 2 ? 1 : 0);
    }
    EXPECT_EQ(image(0, "ImageLogo")->picture(), "res/rvmj/friend/Z_dayingjia.png");
    // The user copies were taken before the last hand; the heads show the totals all the same.
    const char* head_scores[] = {"30", "30", "-20", "-40"};
    // The scores seated for the players begin at 86000, so these numbers can come from nothing but
    // the totals.
    for (int chair = 0; chair < 4; ++chair)
        EXPECT_EQ(row(chair)->head()->widget<engine::BitmapText>("BitmapFontLabel_Gold")->text(), head_scores[chair]);
    auto* info = panel->widget<engine::Text>("TextInfo");
    EXPECT_TRUE(info->visible());
    EXPECT_EQ(info->text(), "房号:802417, 局号:5566");
    EXPECT_TRUE(button("ButtonShare")->visible()) << "shown after the series even in a friend room";
    EXPECT_TRUE(button("ButtonDiss")->visible());
    EXPECT_FALSE(button("ButtonReady")->visible());
    EXPECT_FALSE(button("ButtonBill")->visible());

    tap(button("ButtonDiss"));
    // The button asks the host to leave; the panel does not leave by itself.
    EXPECT_EQ(host.calls, std::vector<std::string>{"leave_table"});
}

TEST_F(EndLayerTest, ASeriesDismissedEarlyNamesTheGamesPlayed) {
    enter_friend_room(3, 8, 1001, "802417");
    build();
    // Three of eight games were played, so the line names that number between the table and the
    // series.
    CMD_S_GameEnd3 end = series_end(-1, -2, -3, 6, 77);
    panel->ShowRoundEnd(&end);
    EXPECT_EQ(panel->widget<engine::Text>("TextInfo")->text(), "房号:802417, 局数:3, 局号:77");
    EXPECT_TRUE(image(3, "ImageLogo")->visible());
    // The highest total is 0, which makes no big winner, so the badge that chair 3 got from the
    // first call must be taken away again.
    CMD_S_GameEnd3 none = series_end(0, -2, 0, 0, 78);
    panel->ShowRoundEnd(&none);
    for (int chair = 0; chair < 4; ++chair) EXPECT_FALSE(image(chair, "ImageLogo")->visible()) << chair;
}

TEST_F(EndLayerTest, AFriendRoomCentresReadyAndHidesShareAfterAHand) {
    enter_friend_room(2, 4, 1001, "100001");
    build();
    const float middle = engine::Director::instance().visible_size().width / 2;
    EXPECT_FALSE(button("ButtonShare")->visible());
    // Ready and bill share the middle, because one of them takes the other's place: ready between
    // hands, bill after the last one.
    EXPECT_FLOAT_EQ(button("ButtonReady")->position().x, middle);
    EXPECT_FLOAT_EQ(button("ButtonBill")->position().x, middle);
    CMD_S_GameEnd end = hand_end(5, -5, 0, 0);
    end.llFanMask[0] = FAN_HU;
    panel->ShowWinLoseDetail(&end);
    EXPECT_FALSE(button("ButtonShare")->visible());
    EXPECT_TRUE(button("ButtonReady")->visible());
}

TEST_F(EndLayerTest, TheLastHandOfASeriesOffersTheTotalsWhichTheBillButtonReopens) {
    enter_friend_room(4, 4, 1001, "100001");
    build();
    // The closing record is stored before the last hand is shown. The panel shows that hand first,
    // and the bill button fetches the totals from here.
    g_GameData.stRoundEnd = series_end(12, -4, -4, -4, 901);
    // Four of four games are played, which is what swaps ready for bill.
    CMD_S_GameEnd end = hand_end(5, -5, 0, 0);
    end.llFanMask[0] = FAN_HU;
    panel->ShowWinLoseDetail(&end);
    EXPECT_FALSE(button("ButtonReady")->visible());
    EXPECT_TRUE(button("ButtonBill")->visible());
    tap(button("ButtonBill"));
    EXPECT_EQ(logo(), "res/rvmj/friend/roundEnd.png");
    EXPECT_EQ(text(0, "TextEndWinLose")->text(), "+12");
    EXPECT_EQ(panel->widget<engine::Text>("TextInfo")->text(), "房号:100001, 局号:901");

    enter_friend_room(2, 4, 1001, "100001");
    // Just two of four games are played now, so the count alone would still offer ready; this flag
    // is enough to offer the bill.
    g_GameData.bRoundEnd = 1; // the series ended early: its record came before this hand's
    panel->ShowWinLoseDetail(&end);
    EXPECT_FALSE(button("ButtonReady")->visible());
    EXPECT_TRUE(button("ButtonBill")->visible());
}

/// Three hands of a series: chair 1 wins on chair 0's discard with a concealed kong laid, chair 3 draws its
/// own win, and a drawn hand.
void play_three_hands(EndLayer& panel) {
    // Chair 0 alone pays for this win, and chair 1 still has the concealed kong given by
    // seat_players.
    CMD_S_GameEnd fed = hand_end(-24, 24, 0, 0);
    fed.llFanMask[1] = FAN_HU;
    fed.nChong[1] = 8;
    fed.cbLoseFlag[0] = 1;
    panel.ShowWinLoseDetail(&fed);
    // The melds are read again at each result. Left in place, chair 1's kong would be counted in
    // all three hands.
    g_GameData.cbComboCount[1] = 0;
    g_GameData.stComboMahs[3][0] = {COMBO_MING_GANG, 4, {0x31, 0x31, 0x31, 0x31}, 2};
    // A kong of a second kind: both this and the one before count under 明杠, which gives chair 3
    // its two.
    g_GameData.stComboMahs[3][1] = {COMBO_BU_GANG, 4, {0x22, 0x22, 0x22, 0x22}, 0};
    g_GameData.cbComboCount[3] = 2;
    CMD_S_GameEnd self_drawn = hand_end(-3, -3, -3, 9);
    self_drawn.llFanMask[3] = FAN_HU | FAN_ZI_MO;
    self_drawn.nChong[3] = 3;
    panel.ShowWinLoseDetail(&self_drawn);
    g_GameData.cbComboCount[3] = 0;
    // A drawn hand adds no win, but it is still a hand, with a +0 for every chair.
    const CMD_S_GameEnd drawn = hand_end(0, 0, 0, 0);
    panel.ShowWinLoseDetail(&drawn);
}

TEST_F(EndLayerTest, TheSeriesTotalsTellEachChairsWinsFedDiscardsKongsAndEveryHandsScore) {
    // Three games played and three results shown to the panel: the numbers agree, so the account
    // may appear.
    enter_friend_room(3, 4, 1001, "100001");
    build();
    play_three_hands(*panel);
    // The totals match the hands: chair 0 has -24 - 3 + 0 = -27, chair 1 has 24 - 3 + 0 = 21,
    // chair 2 has -3 and chair 3 has -3 of its own turned round by the win, 0 + 9 + 0 = 9.
    CMD_S_GameEnd3 end = series_end(-27, 21, -3, 9, 42);
    panel->ShowRoundEnd(&end);
    const struct {
        const char* counts;
        const char* scores;
    } rows[] = {
        {"自摸0次  接炮0次  点炮1次  明杠0次  暗杠0次", "每局:  -24  -3  +0"},
        {"自摸0次  接炮1次  点炮0次  明杠0次  暗杠1次", "每局:  +24  -3  +0"},
        {"自摸0次  接炮0次  点炮0次  明杠0次  暗杠0次", "每局:  +0  -3  +0"},
        {"自摸1次  接炮0次  点炮0次  明杠2次  暗杠0次", "每局:  +0  +9  +0"},
    };
    for (int chair = 0; chair < 4; ++chair) {
        EXPECT_TRUE(text(chair, "TextFanType")->visible()) << chair;
        EXPECT_EQ(text(chair, "TextFanType")->text(), rows[chair].counts) << chair;
        EXPECT_TRUE(text(chair, "TextFanNum")->visible()) << chair;
        EXPECT_EQ(text(chair, "TextFanNum")->text(), rows[chair].scores) << chair;
        EXPECT_FALSE(row(chair)->find("MingMah2Node")->visible()) << "no tiles over the account";
    }
    // Reopened by the bill button, the account is the same.
    g_GameData.stRoundEnd = end;
    // Showing the totals must not add to the tally, or the second showing would count differently
    // from the first.
    panel->ShowRoundEnd(&g_GameData.stRoundEnd);
    EXPECT_EQ(text(3, "TextFanType")->text(), rows[3].counts);
}

TEST_F(EndLayerTest, TheNextHandAfterASeriesStartsANewAccountAndPutsTheRowTextsBack) {
    enter_friend_room(3, 4, 1001, "100001");
    build();
    // Lets some frames pass before the places are noted that the texts must return to.
    run_for(0.05f);
    const engine::Vec2 fan_type_place = text(1, "TextFanType")->position();
    const float fan_type_font = text(1, "TextFanType")->font_size();
    const engine::Vec2 fan_num_place = text(1, "TextFanNum")->position();
    play_three_hands(*panel);
    CMD_S_GameEnd3 end = series_end(-27, 21, -3, 9, 42);
    panel->ShowRoundEnd(&end);
    // The account uses the two fan texts for its own lines and moves them, so the next hand has to
    // restore place and font size.
    EXPECT_FALSE(near_equal(text(1, "TextFanType")->position(), fan_type_place)) << "the account moved it";

    CMD_S_GameEnd next = hand_end(-8, 24, -8, -8);
    next.llFanMask[1] = FAN_HU;
    next.nChong[1] = 8;
    panel->ShowWinLoseDetail(&next);
    EXPECT_TRUE(near_equal(text(1, "TextFanType")->position(), fan_type_place));
    EXPECT_FLOAT_EQ(text(1, "TextFanType")->font_size(), fan_type_font);
    EXPECT_TRUE(near_equal(text(1, "TextFanNum")->position(), fan_num_place));
    EXPECT_EQ(text(1, "TextFanNum")->text(), "8冲");
    // The first result after the closing record starts the tally over: one hand, not four.
    EXPECT_EQ(panel->tally().hands(), 1);
    // One game played now agrees with the one hand in the tally, so the account shows again, with
    // that hand's score alone.
    enter_friend_room(1, 4, 1001, "100001");
    panel->ShowRoundEnd(&end);
    EXPECT_EQ(text(1, "TextFanType")->text(), "自摸0次  接炮1次  点炮0次  明杠0次  暗杠0次");
    EXPECT_EQ(text(1, "TextFanNum")->text(), "每局:  +24");
}

TEST_F(EndLayerTest, APanelThatMissedHandsOfTheSeriesShowsTheTotalsAlone) {
    enter_friend_room(4, 4, 1001, "100001");
    build();
    CMD_S_GameEnd last = hand_end(5, -5, 0, 0);
    last.llFanMask[0] = FAN_HU;
    last.nChong[0] = 1;
    // The tally has one hand while the room counts four. An account from it would be incomplete,
    // so it is left out, and the totals, which come from the record itself, still show.
    panel->ShowWinLoseDetail(&last); // back at the table for the last of four hands only
    CMD_S_GameEnd3 end = series_end(12, -4, -4, -4, 901);
    panel->ShowRoundEnd(&end);
    for (int chair = 0; chair < 4; ++chair) {
        EXPECT_FALSE(text(chair, "TextFanType")->visible()) << chair;
        EXPECT_FALSE(text(chair, "TextFanNum")->visible()) << chair;
        EXPECT_TRUE(text(chair, "TextEndWinLose")->visible()) << chair;
    }
}

TEST_F(EndLayerTest, AGameDismissedBeforeItsResultCountsAmongTheGamesOfTheAccount) {
    struct dismiss_case {
        int played;           // the games the room counts, the dismissed one included
        bool started_another; // a hand began after the last result
        bool account_shown;
    };
    // The account shows when the results seen, plus one for a hand begun after the last result,
    // equal the games the room counts. Three results and a started hand make 4: shown for 4,
    // hidden for 5. Three results alone are shown for 3 and hidden for 4.
    for (const dismiss_case c : {dismiss_case{4, true, true},
                                 dismiss_case{4, false, false},
                                 dismiss_case{3, false, true},
                                 dismiss_case{5, true, false}}) {
        enter_friend_room(c.played, 8, 1001, "100001");
        build();
        // This start is answered by the results that follow, so it must not count as a further
        // game.
        panel->HandStarted();
        play_three_hands(*panel);
        if (c.started_another) panel->HandStarted();
        CMD_S_GameEnd3 end = series_end(-27, 21, -3, 9, 42);
        panel->ShowRoundEnd(&end);
        EXPECT_EQ(text(3, "TextFanType")->visible(), c.account_shown) << c.played << " " << c.started_another;
        // Reopened, the series counts the dismissed game once.
        panel->ShowRoundEnd(&end);
        EXPECT_EQ(text(3, "TextFanType")->visible(), c.account_shown) << c.played << " " << c.started_another;
        // The next case builds a new panel in the same scene. `panel` must not be used between
        // here and that build.
        panel->remove_from_parent();
    }
}

TEST_F(EndLayerTest, ReadyHidesThePanelAndAsksTheTable) {
    build();
    CMD_S_GameEnd end = hand_end(5, -5, 0, 0);
    panel->ShowWinLoseDetail(&end);
    ASSERT_TRUE(button("ButtonReady")->visible()) << "a gold room has no series to end";
    EXPECT_FALSE(button("ButtonBill")->visible());
    tap(button("ButtonReady"));
    EXPECT_FALSE(panel->visible());
    EXPECT_FALSE(panel->find("Image_Diamond_Cost")->visible());
    // The panel hides itself and leaves the rest to the host, which is asked exactly once.
    EXPECT_EQ(host.calls, std::vector<std::string>{"ready"});
}

TEST_F(EndLayerTest, ShareCapturesTheScreenAndKeepsTheLogonWhileAway) {
    build();
    CMD_S_GameEnd end = hand_end(5, -5, 0, 0);
    panel->ShowWinLoseDetail(&end);
    // Set to 1 beforehand, so that the 0 expected later must come from the share.
    g_the_global_data.need_tick = 1;
    tap(button("ButtonShare"));
    // The capture is looked for after a few frames, not straight after the tap.
    run_for(0.05f);
    const std::filesystem::path file =
        std::filesystem::path(engine::Director::instance().files().writable_path()) / kShareFile;
    ASSERT_TRUE(std::filesystem::exists(file));
    engine::Pixels picture;
    ASSERT_TRUE(engine::decode_image_file(file.string(), picture));
    const engine::Size visible = engine::Director::instance().visible_size();
    EXPECT_EQ(picture.width, static_cast<int>(visible.width)) << "the whole visible screen";
    EXPECT_EQ(picture.height, static_cast<int>(visible.height));
    std::ifstream in(file, std::ios::binary);
    // Every JPEG file starts with the bytes FF D8, so this tells the real format apart from the
    // name.
    const int b0 = in.get(), b1 = in.get();
    EXPECT_EQ(b0, 0xFF) << "a JPEG, as its name says";
    EXPECT_EQ(b1, 0xD8);
    EXPECT_EQ(g_the_global_data.need_tick, 0);
    EXPECT_TRUE(host.calls.empty());
    // The value is global and outlives the test, so it goes back to 1 for those that follow.
    g_the_global_data.need_tick = 1;
}

TEST_F(EndLayerTest, AFailedCaptureSharesNothingAndSaysSoOnTheToast) {
    build();
    CMD_S_GameEnd end = hand_end(5, -5, 0, 0);
    panel->ShowWinLoseDetail(&end);
    auto& files = engine::Director::instance().files();
    const std::string writable = files.writable_path();
    // A folder that does not exist makes writing the picture fail while the capture is otherwise
    // the usual one.
    files.set_writable_path(writable + "no-such-folder/");
    g_the_global_data.need_tick = 1;
    tap(button("ButtonShare"));
    run_for(0.05f);
    // The file access belongs to the shared Director, so the old path must return before another
    // test writes.
    files.set_writable_path(writable);
    EXPECT_EQ(host.calls, std::vector<std::string>{"toast:截图失败:5"});
    EXPECT_EQ(g_the_global_data.need_tick, 1) << "the logon is kept only for a share that happens";
}

TEST_F(EndLayerTest, TheDiamondFeeBadgeShowsOneOrTwoAmounts) {
    build();
    // Two equal amounts are shown as one, with the second number hidden; 3 and 5 differ, so both
    // are needed.
    const CMD_GF_DiamondFee same{3, 3};
    panel->ShowDiamondFee(&same);
    EXPECT_TRUE(panel->find("Image_Diamond_Cost")->visible());
    EXPECT_FALSE(panel->find("Image_4")->visible());
    EXPECT_FALSE(panel->find("BitmapFontLabel_number1")->visible());
    const CMD_GF_DiamondFee two{3, 5};
    panel->ShowDiamondFee(&two);
    EXPECT_TRUE(panel->find("BitmapFontLabel_number1")->visible());
}

} // namespace

namespace {

using testing_support::drawn_within_its_box;

TEST_F(EndLayerTest, ScreenshotOfAHandWonOnADiscard) {
    build();
    const std::uint8_t flowers0[] = {0x52};
    std::memcpy(g_GameData.cbHuaMahs[0], flowers0, sizeof flowers0);
    g_GameData.cbHuaCount[0] = 1;
    // Chair 3 gets a chow and gives up three concealed tiles: 3 + 10 = 13, still a hand without a
    // drawn tile.
    g_GameData.stComboMahs[3][0] = {COMBO_CHI_LEFT, 3, {0x31, 0x32, 0x33, 0}, 2};
    g_GameData.cbComboCount[3] = 1;
    g_GameData.cbHandCount[3] = 10;
    CMD_S_GameEnd end = hand_end(-8, 24, -8, -8);
    end.llFanMask[1] = FAN_HU | FAN_QING_YI_SE;
    end.nChong[1] = 8;
    end.cbLoseFlag[0] = 1;
    panel->ShowWinLoseDetail(&end);
    run_for(0.1f);
    const std::string path = shot("end_layer_hand");
    EXPECT_TRUE(std::filesystem::exists(path));

    // What the picture shows: the loss logo, the winner's seal, score, fans and tiles, the loser's lose-three
    // mark, each drawn uncovered where the panel put it.
    EXPECT_TRUE(drawn_within_its_box(*panel->widget<engine::ImageView>("ImageLogo")));
    EXPECT_TRUE(drawn_within_its_box(*image(1, "ImageLogo")));
    EXPECT_TRUE(drawn_within_its_box(*text(1, "TextWinLose")));
    EXPECT_TRUE(drawn_within_its_box(*text(1, "TextFanType")));
    EXPECT_TRUE(drawn_within_its_box(*text(1, "TextFanNum")));
    EXPECT_TRUE(drawn_within_its_box(*image(1, "ComboMah2_1_3")));
    EXPECT_TRUE(drawn_within_its_box(*image(1, "MingMah2_13")));
    EXPECT_TRUE(drawn_within_its_box(*image(1, "ImageFanPaiMah")));
    EXPECT_TRUE(drawn_within_its_box(*image(0, "HuaMah2_0")));
    EXPECT_TRUE(drawn_within_its_box(*text(0, "TextLoseThree")));
    EXPECT_TRUE(drawn_within_its_box(*text(3, "TextWinLose")));
    EXPECT_TRUE(drawn_within_its_box(*button("ButtonReady")));
    EXPECT_TRUE(drawn_within_its_box(*button("ButtonShare")));
    const engine::Pixels frame = testing_support::draw_screen();
    const auto logo_box = testing_support::screen_box(*panel->widget<engine::ImageView>("ImageLogo"));
    EXPECT_GT(logo_box.y, 0) << "the logo lies inside the screen";
    // Row 3 is the lowest, so keeping it off the buttons keeps all four off. The boxes may overlap
    // by just under 30 pixels.
    const auto row3 = testing_support::screen_box(*row(3)->find("ImageBack"));
    EXPECT_LT(row3.y + row3.h, testing_support::screen_box(*button("ButtonReady")).y + 30)
        << "the last row ends above the buttons";
    // Samples a corner of the screen, away from the rows' contents.
    EXPECT_GT(testing_support::luma(testing_support::mean_colour(frame, {4, 4, 40, 40})), 180) << "the panel is paper";
}

TEST_F(EndLayerTest, ScreenshotOfTheSeriesTotals) {
    enter_friend_room(3, 3, 1003, "802417");
    build();
    play_three_hands(*panel);
    CMD_S_GameEnd3 end = series_end(46, 30, -20, -56, 5566);
    // The copies lag one hand behind the totals, and a bot has a face number without a stock picture.
    for (int chair = 0; chair < 4; ++chair) g_GameData.stUsers[chair].score = end.nTotalScore[chair] - 15;
    // The head must still find some picture to show for a number like this.
    g_GameData.stUsers[3].face_id = 20;
    panel->ShowRoundEnd(&end);
    run_for(0.1f);
    shot("end_layer_series");
    const char* head_scores[] = {"46", "30", "-20", "-56"};
    for (int chair = 0; chair < 4; ++chair) {
        EXPECT_EQ(row(chair)->head()->widget<engine::BitmapText>("BitmapFontLabel_Gold")->text(), head_scores[chair]);
        EXPECT_TRUE(row(chair)->head()->widget<engine::ImageView>("ImageHead")->has_picture()) << chair;
    }
    EXPECT_TRUE(drawn_within_its_box(*panel->widget<engine::Text>("TextInfo")));
    EXPECT_TRUE(drawn_within_its_box(*image(0, "ImageLogo")));
    for (int chair = 0; chair < 4; ++chair) {
        EXPECT_TRUE(drawn_within_its_box(*text(chair, "TextEndWinLose")));
        EXPECT_TRUE(drawn_within_its_box(*text(chair, "TextFanType"))) << chair;
        EXPECT_TRUE(drawn_within_its_box(*text(chair, "TextFanNum"))) << chair;
        const auto band = testing_support::screen_box(*row(chair)->find("ImageBack"));
        const auto counts = testing_support::screen_box(*text(chair, "TextFanType"));
        const auto scores = testing_support::screen_box(*text(chair, "TextFanNum"));
        // The account has to fit in the row's band: counts above, scores below, with one pixel for
        // rounding, and the counts ending left of the total.
        EXPECT_GE(counts.y, band.y) << chair;
        EXPECT_LE(scores.y + scores.h, band.y + band.h) << chair;
        EXPECT_LE(counts.y + counts.h, scores.y + 1) << "the counts stand over the scores " << chair;
        EXPECT_LT(counts.x + counts.w, testing_support::screen_box(*text(chair, "TextEndWinLose")).x) << chair;
    }
    EXPECT_TRUE(drawn_within_its_box(*button("ButtonDiss")));
    EXPECT_TRUE(drawn_within_its_box(*button("ButtonShare")));
}

} // namespace

namespace {

TEST_F(WidgetsTest, TheOlderResultPanelShowsStarsOfAWinAndClosesOnATap) {
    engine::RefPtr<Game207::WinLoseNode> panel = Game207::WinLoseNode::CreateSelf();
    ASSERT_TRUE(panel);
    scene->add_child(panel.get());
    auto* stars = dynamic_cast<engine::ImageView*>(panel->find("ImageScore"));
    const char* pictures[] = {
        "res/rvmj/winlose/onestar.png", "res/rvmj/winlose/twostar.png", "res/rvmj/winlose/threestar.png"};
    // One panel shows one, two and three stars in turn. Each call must put the scale back to 0
    // before the stars grow again; 1.05 s is just past the end of that growth.
    for (int n = 1; n <= 3; ++n) {
        panel->ShowWinLose(true, n);
        EXPECT_EQ(stars->picture(), pictures[n - 1]);
        EXPECT_TRUE(stars->has_picture());
        EXPECT_FLOAT_EQ(stars->scale_x(), 0.0f);
        run_for(1.05f);
        EXPECT_FLOAT_EQ(stars->scale_x(), 1.0f);
    }
    // A star count is given here too, but a loss shows no stars.
    panel->ShowWinLose(false, 2);
    EXPECT_FALSE(stars->visible());
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(panel->find("ImageWinLose"))->picture(), "res/rvmj/winlose/lost.png");
    tap(panel->find("ImageBack"));
    EXPECT_FALSE(panel->visible());
}

} // namespace

namespace {

struct window_shape {
    const char* name;
    int width, height;
};

/// The result panel in windows of 4:3 and 20:9: every row's score, seal and tiles, the logo and the buttons lie
/// inside the screen, the rows span it, and nothing of a row runs into the next one.
class EndLayerShapeTest : public EndLayerTest, public testing::WithParamInterface<window_shape> {
protected:
    // Hands the window size of the case to the fixture, so the whole scene is built in that shape
    // and not resized later.
    testing_support::PanelSceneOptions scene_options() const override {
        return {.temp_prefix = "wlqp-game207-widgets-", .width = GetParam().width, .height = GetParam().height};
    }
};

TEST_P(EndLayerShapeTest, EverythingStaysOnTheScreen) {
    build();
    CMD_S_GameEnd end = hand_end(-8, 24, -8, -8);
    end.llFanMask[1] = FAN_HU | FAN_QING_YI_SE;
    end.nChong[1] = 8;
    end.cbLoseFlag[0] = 1;
    panel->ShowWinLoseDetail(&end);
    run_for(0.1f);
    shot(std::string("end_layer_hand_") + GetParam().name);
    const testing_support::ScreenBox screen{0, 0, GetParam().width, GetParam().height};
    for (engine::Node* node : {panel->find("ImageLogo"), button("ButtonReady"), button("ButtonShare")})
        EXPECT_TRUE(testing_support::screen_box(*node).inside(screen)) << node->name();
    for (int chair = 0; chair < 4; ++chair) {
        const auto strip = testing_support::screen_box(*row(chair)->find("ImageBack"));
        EXPECT_LE(strip.x, 1);
        EXPECT_GE(strip.x + strip.w, GetParam().width - 1) << "the row spans the screen";
        // Rows 0, 2 and 3 have neither a fourteenth tile nor flowers. For them this checks where
        // the slots lie, not something drawn, so a fuller hand would fit as well.
        for (const char* name : {"TextWinLose", "MingMah2_13", "HuaMah2_1", "TextFanType"}) {
            const auto box = testing_support::screen_box(*row(chair)->find(name));
            EXPECT_TRUE(box.inside(strip.grown(2))) << name << " of row " << chair;
        }
    }
    // Only chair 1 has a seal in this hand. Its row is the fullest, with flowers to the left of
    // the seal and the score to bound it on the right.
    const auto seal = testing_support::screen_box(*image(1, "ImageLogo"));
    const auto flowers = testing_support::screen_box(*image(1, "HuaMah2_1"));
    const auto score = testing_support::screen_box(*text(1, "TextWinLose"));
    EXPECT_GT(seal.x, flowers.x + flowers.w) << "the seal stands right of the flowers";
    EXPECT_TRUE(drawn_within_its_box(*text(1, "TextWinLose")));
    EXPECT_LE(seal.x + seal.w, score.x + score.w);
}

// The names go into the test names, where letters, digits and underscores are allowed, hence 4_3
// for 4:3. Both windows are 720 high: 960 / 720 is 4:3 and 1600 / 720 is 20:9.
INSTANTIATE_TEST_SUITE_P(Shapes, EndLayerShapeTest,
                         testing::Values(window_shape{"4_3", 960, 720}, window_shape{"20_9", 1600, 720}),
                         [](const testing::TestParamInfo<window_shape>& info) { return std::string(info.param.name); });

} // namespace

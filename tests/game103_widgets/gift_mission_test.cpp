// The gift pop-up over a seat and the mission panel: rows from the record, opening centred over a dark backdrop,
// closing by the button, a tap outside or after five seconds, back to the place the table gave it.
#include <gtest/gtest.h>

#include <cmath>

#include "Game103/game_records.h"
#include "Game103/widgets/get_gift_node.h"
#include "Game103/widgets/mission_node.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"
#include "widgets_fixture.h"

namespace {

using namespace Game103;
using game103_widgets_test::WidgetsTest;

// Steps the scene's time and checks two widgets that animate and then put themselves away. The
// gift tests start a gift, start another over it and check that the second runs its full length.
// The mission tests set the place to return to, open the panel and follow it to the centre and
// back, using half-unit position comparisons to tell open from closed. Sounds are drained between
// steps, so each check sees only what was played since the last one.
bool near(engine::Vec2 a, engine::Vec2 b) { return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f; }

class GiftTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::RefPtr<GetGiftNode> built = GetGiftNode::CreateSelf();
        ASSERT_TRUE(built);
        built->set_position(400, 400);
        // Hidden from the outset, so a visible gift can only be the work of ShowGetGift.
        built->set_visible(false);
        scene->add_child(built.get(), 3);
        gift = built.get();
        count = gift->widget<engine::BitmapText>("BMFontGift");
        box = gift->widget<engine::ImageView>("ImageGift");
    }
    GetGiftNode* gift = nullptr;
    engine::BitmapText* count = nullptr;
    engine::ImageView* box = nullptr;
};

TEST_F(GiftTest, ACountBelowOneShowsNothing) {
    // Covers zero, a negative count and the lowest int, which is written as a subtraction because
    // its magnitude does not fit an int.
    for (int n : {0, -1, -2147483647 - 1}) {
        gift->ShowGetGift(n);
        EXPECT_FALSE(gift->visible()) << n;
        // Being hidden now is not enough: an action left running could still show the node later.
        EXPECT_EQ(gift->running_actions(), 0u) << n;
    }
}

TEST_F(GiftTest, PlaysItsFourSecondsAndASecondGiftRestartsThem) {
    gift->ShowGetGift(3);
    EXPECT_TRUE(gift->visible());
    EXPECT_EQ(count->text(), "+3");
    EXPECT_EQ(count->opacity(), 0);
    EXPECT_FLOAT_EQ(box->scale_x(), 0.0f);
    // By now the count has faded in and the gift has grown to full size, so the second call has
    // finished values to reset.
    run_for(2.5f);
    EXPECT_EQ(count->opacity(), 255);
    EXPECT_FLOAT_EQ(box->scale_x(), 1.0f);

    gift->ShowGetGift(12);
    EXPECT_EQ(count->text(), "+12");
    EXPECT_EQ(count->opacity(), 0) << "the count fades in from the start";
    EXPECT_FLOAT_EQ(box->scale_x(), 0.0f) << "the gift grows from the start";
    // The node itself is opaque from the start; only the count and the gift picture begin unseen.
    EXPECT_EQ(gift->opacity(), 255);
    // The first gift would have ended 1.5 seconds after the restart. Still being visible at 3.5
    // shows that its ending was cancelled, and the wait below allows up to 4.2 seconds for the new
    // one.
    run_for(3.5f);
    EXPECT_TRUE(gift->visible()) << "the restart has its own four seconds";
    EXPECT_TRUE(run_until([&] { return !gift->visible(); }, 0.7f));
}

class MissionTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::RefPtr<MissionNode> built = MissionNode::CreateMissionNode();
        ASSERT_TRUE(built);
        // Has to come before set_hidden_position below, which records the node's position at that
        // moment as the place to return to.
        built->set_position(1700, 900);
        scene->add_child(built.get());
        mission = built.get();
        // What the controller does when it builds the table.
        mission->set_visible(false);
        mission->set_hidden_position(mission->position());
        black = mission->widget<engine::ImageView>("Image_black");
    }
    // Row numbers start at 0 and are formatted into the part names, so row 2 reads ImageMBack2.
    bool row_shown(int row) const { return mission->widget<engine::ImageView>("ImageMBack%d", row)->visible(); }
    std::string counter(int row) const { return mission->widget<engine::BitmapText>("TextFontGift%d", row)->text(); }
    // Scale is compared exactly while position has some slack, so a panel still growing near its
    // goal does not count as open.
    bool open() const { return near(mission->position(), mission->shown_position()) && mission->scale_x() == 1.0f; }
    // Closed means scale 0 at the hidden place. The visible flag cannot tell, because it stays
    // true after a close.
    bool closed() const { return near(mission->position(), mission->hidden_position()) && mission->scale_x() == 0.0f; }

    MissionNode* mission = nullptr;
    engine::ImageView* black = nullptr;
};

TEST_F(MissionTest, EntersWithTheBackdropHiddenAndCoveringTheScreenAroundTheCentre) {
    const engine::Size visible = engine::Director::instance().visible_size();
    EXPECT_FALSE(black->visible());
    EXPECT_FLOAT_EQ(black->content_size().width, visible.width);
    EXPECT_FLOAT_EQ(black->content_size().height, visible.height);
    EXPECT_TRUE(near(mission->shown_position(), {visible.width / 2, visible.height / 2}));
    EXPECT_TRUE(near(mission->hidden_position(), {1700, 900}));
}

TEST_F(MissionTest, RowsShowTheRecordsBytesLastFirstAndHideTheZeros) {
    // Both arrays are indexed by row, while the record's bytes run the other way: row r shows byte
    // 2 - r.
    struct record_case {
        CMD_S_MissionInfo info;
        bool shown[3];
        const char* counters[3];
    };
    // Each record follows the one before: a hidden row keeps its last counter.
    const record_case cases[] = {
        {{{1, 2, 3}}, {true, true, true}, {"3", "2", "1"}},
        {{{0, 7, 0}}, {false, true, false}, {"3", "7", "1"}},
        {{{0, 0, 0}}, {false, false, false}, {"3", "7", "1"}},
        {{{255, 0, 9}}, {true, false, true}, {"9", "7", "255"}},
    };
    // The record 1, 2, 3 gives rows 3, 2, 1. Then 0, 7, 0 rewrites only row 1, so hidden row 0
    // still holds "3". The byte 255 must read as 255, which a signed reading would turn into -1.
    for (const record_case& c : cases) {
        mission->SetMissionInfo(c.info);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(row_shown(row), c.shown[row]) << "row " << row;
            EXPECT_EQ(counter(row), c.counters[row]) << "row " << row;
        }
    }
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(mission->widget<engine::ImageView>("ImageMission%d", row)->has_picture()) << row;
}

TEST_F(MissionTest, OpensCentredAndClosesByItselfAfterFiveSeconds) {
    mission->ShowLayer(true);
    EXPECT_TRUE(mission->visible());
    EXPECT_TRUE(black->visible());
    // Taking the opening sound here also empties the list, so the check at the end proves that
    // closing by itself makes no sound.
    EXPECT_EQ(take_effects(), std::vector<std::string>{"sound/Effect/slide_open.mp3"});
    run_for(0.25f);
    EXPECT_TRUE(open());
    // Brings the total to 4.85 seconds, just short of the timer. The wait that follows leaves half
    // a second for the timer to fire and the panel to move back.
    run_for(4.6f);
    EXPECT_TRUE(open()) << "still open before five seconds";
    EXPECT_TRUE(run_until([&] { return closed(); }, 0.5f));
    EXPECT_FALSE(black->visible());
    EXPECT_TRUE(mission->visible()) << "closed, the node stays visible at scale 0";
    EXPECT_TRUE(take_effects().empty());
}

TEST_F(MissionTest, TheCloseButtonAndATapOutsideCloseItAndCancelTheTimer) {
    // Pairs a way of closing with its sounds: the button is heard, the tap on the backdrop is
    // silent.
    struct close_case {
        const char* handler;
        std::vector<std::string> sounds;
    };
    for (const close_case& c :
         {close_case{"OnClickClose", {"sound/Effect/button.mp3"}}, close_case{"OnClickSpace", {}}}) {
        mission->ShowLayer(true);
        run_for(0.3f);
        // Drops the opening sound so that only the close is compared below.
        take_effects();
        // Compared through std::string because == on two char pointers would compare addresses,
        // not text.
        if (c.handler == std::string("OnClickSpace")) {
            // A tap on the backdrop beside the panel.
            const engine::Size visible = engine::Director::instance().visible_size();
            tap_at({visible.width * 0.1f, visible.height * 0.1f});
        } else {
            tap(testing_support::PanelScene::by_handler(mission, c.handler));
        }
        // The backdrop goes at once, before the panel has finished moving back.
        EXPECT_FALSE(black->visible()) << c.handler;
        EXPECT_EQ(take_effects(), c.sounds) << c.handler;
        run_for(0.3f);
        EXPECT_TRUE(closed()) << c.handler;

        mission->ShowLayer(true);
        run_for(4.0f); // the first opening's timer would have closed it by now
        EXPECT_TRUE(open()) << c.handler;
        // Leaves the panel closed, so the next way of closing starts from the same state.
        mission->ShowLayer(false);
        run_for(0.3f);
    }
}

TEST_F(MissionTest, ClosingWhileItMovesInStopsTheMoveAndSendsItBack) {
    mission->ShowLayer(true);
    // Stops partway through the move in; the two checks below make sure the panel is at neither
    // end before it is sent back.
    run_for(0.1f);
    const engine::Vec2 halfway = mission->position();
    EXPECT_FALSE(near(halfway, mission->shown_position()));
    EXPECT_FALSE(near(halfway, mission->hidden_position()));
    mission->ShowLayer(false);
    run_for(0.1f);
    // The hidden place lies to the right of the centre, so a growing x means the panel is
    // returning.
    EXPECT_GT(mission->position().x, halfway.x) << "on its way back";
    run_for(0.15f);
    EXPECT_TRUE(closed());
    // Runs past the five seconds an opening allows, so a timer that outlived the close would have
    // fired by now.
    run_for(5.0f);
    EXPECT_TRUE(closed()) << "no timer left to close it again";
}

TEST_F(WidgetsTest, TheMahjongPictureLookUpsOfTheMissionPanel) {
    EXPECT_EQ(MissionNode::GetFanCountRes(8), "res/rvmj/mission/8.png");
    EXPECT_EQ(MissionNode::GetFanCountRes(32), "res/rvmj/mission/32.png");
    EXPECT_EQ(MissionNode::GetFanCountRes(64), "res/rvmj/mission/64.png");
    // The look-up goes by exact value and not by range: 16 lies between 8 and 32, yet it gets an
    // empty path like any other number without a picture.
    for (int other : {0, 7, 16, 128, 255}) EXPECT_EQ(MissionNode::GetFanCountRes(other), "") << other;
    EXPECT_EQ(MissionNode::GetMahTypeRes(1), "");
    EXPECT_EQ(MissionNode::GetFanTypeRes(~0ull), "");
}

} // namespace

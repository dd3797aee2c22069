// What the tile area shows for each display call: which slots a hand fills, the pictures of every area, the meld
// arrows toward their providers, the discard scales, the win marks, and the played and flipped tiles' flights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game207/rules/combo_mahjong.h"
#include "Game207/rules/game_data.h"
#include "Game207/rules/mah_tile.h"
#include "Game207/tiles/mah_pictures.h"
#include "engine/ui/image_view.h"
#include "engine/ui/picture.h"
#include "tiles_fixture.h"

namespace {

using namespace Game207;
using game207_tiles_test::TilesTest;

// Helpers shared by the tests below. They read only what the layer exposes: slot visibility,
// pictures and positions.
class MahLayerDisplayTest : public TilesTest {
protected:
    // Collects the visible slot indexes in ascending order, so one comparison with range() checks
    // both which slots are filled and that there is no gap between them.
    std::vector<int> shown_slots(int place) const {
        std::vector<int> shown;
        for (int i = 0; i < kHandSlots; ++i)
            if (mah->hand_slot(place, i)->visible()) shown.push_back(i);
        return shown;
    }
    // Both ends are included: range(0, 12) gives thirteen slots and range(12, 12) gives one. A
    // last below first gives an empty list.
    static std::vector<int> range(int first, int last) {
        std::vector<int> r;
        for (int i = first; i <= last; ++i) r.push_back(i);
        return r;
    }
    // Compares each axis on its own with a tolerance below one unit, which absorbs float rounding
    // from coordinate conversions. A difference of exactly 1 already counts as apart.
    static bool near(engine::Vec2 a, engine::Vec2 b) { return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1; }
};

TEST_F(MahLayerDisplayTest, EveryAreaStartsHiddenAndTheTwoHorizontalHandsAreCentred) {
    for (int d = 0; d < kMahPlaces; ++d) {
        EXPECT_FALSE(mah->hand_area(d)->visible()) << d;
        EXPECT_FALSE(mah->combo_area(d)->visible()) << d;
        EXPECT_FALSE(mah->shown_area(d)->visible()) << d;
        EXPECT_FALSE(mah->played_area(d)->visible()) << d;
        EXPECT_FALSE(mah->hua_area(d)->visible()) << d;
        EXPECT_FALSE(mah->playing_image(d)->visible()) << d;
        EXPECT_FALSE(mah->hu_mark(d)->visible()) << d;
    }
    const float width = engine::Director::instance().visible_size().width;
    const engine::Size own = mah->hand_extent(DIRECTION_BOTTOM);
    // Slots advance by 96, so thirteen of them take 1248. The last tile starts at 1272, 24 further
    // on, and its own 96 brings the hand to 1368.
    EXPECT_FLOAT_EQ(own.width, 1272 + 96);
    // Half of the free width is left on each side: a visible width of 1920 would give (1920 -
    // 1368) / 2 = 276.
    EXPECT_FLOAT_EQ(mah->hand_origin(DIRECTION_BOTTOM).x, (width - own.width) * 0.5f);
    // The top hand's origin is measured from the right edge of the screen, so its margin is
    // subtracted from the full width instead of being the x itself.
    EXPECT_FLOAT_EQ(mah->hand_origin(DIRECTION_TOP).x, width - (width - mah->hand_extent(DIRECTION_TOP).width) * 0.5f);
    EXPECT_EQ(mah->hand_area(DIRECTION_BOTTOM)->local_z(), 1);
    // The melds and the face-up hand lie over their hand.
    for (int d = 0; d < kMahPlaces; ++d) {
        EXPECT_TRUE(near(mah->combo_area(d)->position(), mah->hand_origin(d))) << d;
        EXPECT_TRUE(near(mah->shown_area(d)->position(), mah->hand_origin(d))) << d;
    }
}

// One row of the slot table: n tiles are expected to fill the slots first to last, both included.
struct hand_case {
    int n;
    int first, last;
};

// WithParamInterface only adds GetParam(). The fixture base already brings in testing::Test, and
// TestWithParam would bring in a second one.
class OwnHandSlotsTest : public MahLayerDisplayTest, public testing::WithParamInterface<hand_case> {};

// The count alone decides the alignment. When n % 3 is 2 the hand ends in slot 13, otherwise in
// slot 12, and the first slot is last - n + 1. Eleven tiles give 13 - 11 + 1 = 3, and ten give 12
// - 10 + 1 = 3.
TEST_P(OwnHandSlotsTest, AHandEndsInTheDrawnTileSlotOnlyWhenItHoldsADrawnTile) {
    const hand_case& c = GetParam();
    // The fourteen values all differ, so the pictures in the first and last slot also prove that
    // the tiles keep their order and that none is skipped.
    const std::uint8_t all[14] = {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x45, 0x46, 0x47, 0x19};
    mah->HandMahSet(all, c.n);
    EXPECT_TRUE(mah->hand_area(DIRECTION_BOTTOM)->visible());
    EXPECT_EQ(shown_slots(DIRECTION_BOTTOM), range(c.first, c.last));
    EXPECT_EQ(mah->first_own_slot(), c.first);
    char expected[40];
    // A tile byte is named by its two hex digits, high half first: 0x45 becomes handmah_45.png.
    std::snprintf(expected, sizeof expected, "res/rvmj/2/handmah_%x%x.png", all[0] >> 4, all[0] & 0xF);
    EXPECT_EQ(own_slot(c.first)->picture(), expected);
    std::snprintf(expected, sizeof expected, "res/rvmj/2/handmah_%x%x.png", all[c.n - 1] >> 4, all[c.n - 1] & 0xF);
    EXPECT_EQ(own_slot(c.last)->picture(), expected);

    // The other places show as many backs by the same rule, and their pictures are never touched.
    mah->HandMahSet2(DIRECTION_LEFT, c.n);
    EXPECT_EQ(shown_slots(DIRECTION_LEFT), range(c.first, c.last));
    EXPECT_EQ(mah->hand_slot(DIRECTION_LEFT, c.first)->picture(), "res/rvmj/3/handmah_back.png");
}

// The rows pair a count that ends in slot 12 with one that ends in slot 13, for full hands, for
// hands shortened by three, and for the smallest hands.
INSTANTIATE_TEST_SUITE_P(Counts, OwnHandSlotsTest,
                         testing::Values(hand_case{13, 0, 12}, hand_case{14, 0, 13}, hand_case{11, 3, 13},
                                         hand_case{10, 3, 12}, hand_case{2, 12, 13}, hand_case{1, 12, 12}));

TEST_F(MahLayerDisplayTest, TheGapOfAJustDiscardedTileShowsAndOtherStrangeBytesShowTheGapToo) {
    const std::uint8_t hand[] = {0x11, 0xFF, 0x13, 0x6A};
    mah->HandMahSet(hand, 4);
    // The hand keeps the bytes exactly as given. Only the picture falls back, so code that reads
    // own_hand() still sees 0x6A and not 0xFF.
    EXPECT_EQ(mah->own_hand(), (std::vector<std::uint8_t>{0x11, 0xFF, 0x13, 0x6A}));
    // Four tiles leave a remainder of 1 when divided by 3, so they end in slot 12 and begin in
    // slot 9. The 0xFF lands in slot 10 and the 0x6A in slot 12.
    EXPECT_EQ(own_slot(9)->picture(), "res/rvmj/2/handmah_11.png");
    EXPECT_EQ(own_slot(10)->picture(), "res/rvmj/2/handmah_ff.png");
    EXPECT_EQ(own_slot(12)->picture(), "res/rvmj/2/handmah_ff.png");
    EXPECT_TRUE(own_slot(12)->visible());
}

// The picture paths are built from place and tile, so a missing file would otherwise show up only
// when that tile is displayed. The failure message prints the path.
TEST_F(MahLayerDisplayTest, EveryTileOfTheSetHasItsPictureForEveryPlace) {
    for (std::uint8_t tile : g_pAllMahs) {
        EXPECT_TRUE(engine::picture_exists(HandMahPicture(tile))) << HandMahPicture(tile);
        for (int d = 0; d < kMahPlaces; ++d)
            EXPECT_TRUE(engine::picture_exists(MingMahPicture(d, tile))) << MingMahPicture(d, tile);
    }
    for (const char* picture :
         {"res/rvmj/2/handmah_ff.png", kMahBackPicture, kMahMaskPicture, kHuSelfDrawnPicture, kHuOnDiscardPicture})
        EXPECT_TRUE(engine::picture_exists(picture)) << picture;
    for (int d = 0; d < kMahPlaces; ++d) {
        EXPECT_TRUE(engine::picture_exists(ArrowPicture(d))) << d;
        EXPECT_TRUE(engine::picture_exists(HuArrowPicture(d))) << d;
    }
}

// A refused call must leave the earlier state alone: after the count of 15 the thirteen backs are
// still there. Places 4 and -1 lie just outside the valid range, and the right hand shows that
// neither call spilled onto a neighbour.
TEST_F(MahLayerDisplayTest, OtherHandsRefuseAPlaceOrCountOutOfRange) {
    mah->HandMahSet2(DIRECTION_TOP, 13);
    mah->HandMahSet2(DIRECTION_TOP, 15);
    mah->HandMahSet2(4, 10);
    mah->HandMahSet2(-1, 10);
    EXPECT_EQ(shown_slots(DIRECTION_TOP), range(0, 12));
    EXPECT_FALSE(mah->hand_area(DIRECTION_RIGHT)->visible());
}

TEST_F(MahLayerDisplayTest, ShownHandsAreRightAlignedFaceUpWithThePicturesOfTheirPlace) {
    const std::uint8_t tiles[] = {0x11, 0x22, 0x33, 0x47};
    // Indexed by place: 0 and 2 share one picture folder, while right (1) and left (3) have their
    // own.
    const char* folder[] = {"2", "1", "2", "3"};
    for (int d = 0; d < kMahPlaces; ++d) {
        mah->MingMahSet(d, tiles, 4);
        EXPECT_TRUE(mah->shown_area(d)->visible());
        // Face-up hands end in slot 13 whatever their count, so four tiles take 10 to 13. The same
        // four in the own concealed hand would take 9 to 12.
        for (int i = 0; i < 10; ++i) EXPECT_FALSE(mah->shown_slot(d, i)->visible()) << d << " " << i;
        EXPECT_EQ(mah->shown_slot(d, 10)->picture(), std::string("res/rvmj/") + folder[d] + "/mingmah_11.png");
        EXPECT_EQ(mah->shown_slot(d, 13)->picture(), std::string("res/rvmj/") + folder[d] + "/mingmah_47.png");
        EXPECT_TRUE(mah->shown_slot(d, 13)->visible());
    }
}

TEST_F(MahLayerDisplayTest, DiscardsFillFromSlotZeroAndTheAreaShrinksPastTwenty) {
    std::vector<std::uint8_t> discards(30, 0x29);
    // The side places start from 0.96 and the top and bottom from 0.68. From 21 tiles on the scale
    // is multiplied by 0.85: 0.96 becomes 0.816 and 0.68 becomes 0.578.
    struct {
        int place, n;
        float scale;
    } cases[] = {{DIRECTION_RIGHT, 20, 0.96f},
                 {DIRECTION_RIGHT, 21, 0.816f},
                 {DIRECTION_LEFT, 1, 0.96f},
                 {DIRECTION_TOP, 20, 0.68f},
                 {DIRECTION_BOTTOM, 30, 0.578f},
                 {DIRECTION_BOTTOM, 0, 0.68f}};
    // The cases share their areas, so their order matters. The right area shrinks when it goes
    // from 20 to 21 tiles, and the bottom one must return to full scale and hide its thirty tiles
    // when the count drops to zero.
    for (const auto& c : cases) {
        mah->PlayedMahSet(c.place, discards.data(), c.n);
        // The area itself is visible even with no discards; only its slots are hidden.
        EXPECT_TRUE(mah->played_area(c.place)->visible());
        EXPECT_NEAR(mah->played_area(c.place)->scale_x(), c.scale, 1e-5) << c.place << " " << c.n;
        for (int i = 0; i < kPlayedSlots; ++i)
            EXPECT_EQ(mah->played_slot(c.place, i)->visible(), i < c.n) << c.place << " " << c.n << " " << i;
    }
    EXPECT_EQ(mah->played_slot(DIRECTION_RIGHT, 0)->picture(), "res/rvmj/1/mingmah_29.png");
    EXPECT_EQ(mah->played_slot(DIRECTION_TOP, 0)->picture(), "res/rvmj/2/mingmah_29.png");
}

TEST_F(MahLayerDisplayTest, FlowersFillTheirSlotsInOrder) {
    const std::uint8_t flowers[] = {0x51, 0x56, 0x58};
    mah->HuaMahSet(DIRECTION_LEFT, flowers, 3);
    EXPECT_TRUE(mah->hua_area(DIRECTION_LEFT)->visible());
    EXPECT_EQ(mah->hua_slot(DIRECTION_LEFT, 0)->picture(), "res/rvmj/3/mingmah_51.png");
    EXPECT_EQ(mah->hua_slot(DIRECTION_LEFT, 2)->picture(), "res/rvmj/3/mingmah_58.png");
    EXPECT_FALSE(mah->hua_slot(DIRECTION_LEFT, 3)->visible());
    // A shorter list must also hide what the longer one left behind, here slots 1 and 2.
    mah->HuaMahSet(DIRECTION_LEFT, flowers, 1);
    EXPECT_FALSE(mah->hua_slot(DIRECTION_LEFT, 1)->visible());
}

TEST_F(MahLayerDisplayTest, MeldsShowThreeOrFourTilesWithAnArrowTowardAnotherProvider) {
    // Chair 3 sits at the right, chair 2 at the top, chair 1 at the left, the own chair 0 at the bottom.
    tagComboMahjong melds[4] = {
        {COMBO_BU_GANG, 4, {0x25, 0x25, 0x25, 0x25}, 3},
        {COMBO_AN_GANG, 4, {0x46, 0x46, 0x46, 0x46}, 0},
        {COMBO_CHI_LEFT, 3, {0x13, 0x14, 0x15, 0xFF}, 1},
        {COMBO_PENG, 3, {0x31, 0x31, 0x31, 0xFF}, 2},
    };
    mah->ComboMahSet(DIRECTION_BOTTOM, melds, 4);
    EXPECT_TRUE(mah->combo_area(DIRECTION_BOTTOM)->visible());
    // Meld 1 names chair 0, the meld's own chair, as its provider, so it has no arrow. The others
    // point to where the provider sits: chair 3 right, chair 1 left, chair 2 up.
    struct {
        int meld, tiles;
        const char* arrow; // null: hidden
    } expected[] = {{0, 4, "res/rvmj/common/arrow_right.png"},
                    {1, 4, nullptr},
                    {2, 3, "res/rvmj/common/arrow_left.png"},
                    {3, 3, "res/rvmj/common/arrow_up.png"}};
    for (const auto& e : expected) {
        // Each meld owns four slots. A meld of three leaves the fourth hidden, so the 0xFF filler
        // in its tiles is not shown.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(mah->combo_slot(DIRECTION_BOTTOM, e.meld, i)->visible(), i < e.tiles) << e.meld << " " << i;
        engine::ImageView* arrow = mah->combo_arrow(DIRECTION_BOTTOM, e.meld);
        EXPECT_EQ(arrow->visible(), e.arrow != nullptr) << e.meld;
        // A hidden arrow may keep whatever picture it had, so only a visible one is compared.
        if (e.arrow) {
            EXPECT_EQ(arrow->picture(), e.arrow) << e.meld;
        }
    }
    EXPECT_EQ(mah->combo_slot(DIRECTION_BOTTOM, 1, 0)->picture(), "res/rvmj/2/mingmah_46.png");

    // Fewer melds later hide the rest; the right place's melds lie across with its own pictures, and a meld it
    // took from the own chair points down.
    tagComboMahjong one = {COMBO_PENG, 3, {0x17, 0x17, 0x17, 0xFF}, 0};
    mah->ComboMahSet(DIRECTION_RIGHT, &one, 1);
    EXPECT_EQ(mah->combo_slot(DIRECTION_RIGHT, 0, 0)->picture(), "res/rvmj/1/mingmah_17.png");
    // The same provider, chair 0, gave no arrow at the bottom place but gives one here: what
    // counts is whether the provider is the meld's owner, and the direction is that of the
    // provider's seat on the screen.
    EXPECT_EQ(mah->combo_arrow(DIRECTION_RIGHT, 0)->picture(), "res/rvmj/common/arrow_down.png");
    mah->ComboMahSet(DIRECTION_BOTTOM, melds, 1);
    EXPECT_FALSE(mah->combo_slot(DIRECTION_BOTTOM, 1, 0)->visible());
    EXPECT_FALSE(mah->combo_arrow(DIRECTION_BOTTOM, 2)->visible());
}

TEST_F(MahLayerDisplayTest, WinMarksTellSelfDrawnFromWonOnADiscardAndPointToTheDiscarder) {
    // Indexed by chair. Zero means no win, 0xFF a self-drawn win, and any other value is the
    // discarder's chair plus one, since zero is taken. The 2 for chair 2 therefore names chair 1
    // as discarder.
    const std::uint8_t states[4] = {0xFF, 0, 2, 0};
    mah->ShowHu(states);
    EXPECT_TRUE(mah->hu_mark(DIRECTION_BOTTOM)->visible());
    EXPECT_EQ(mah->hu_mark(DIRECTION_BOTTOM)->picture(), "res/rvmj/winlose/rezimo.png");
    EXPECT_FALSE(mah->hu_arrow(DIRECTION_BOTTOM)->visible());
    EXPECT_TRUE(mah->hu_mark(DIRECTION_TOP)->visible()); // chair 2
    EXPECT_EQ(mah->hu_mark(DIRECTION_TOP)->picture(), "res/rvmj/winlose/rehu.png");
    EXPECT_TRUE(mah->hu_arrow(DIRECTION_TOP)->visible());
    EXPECT_EQ(mah->hu_arrow(DIRECTION_TOP)->picture(), "res/rvmj/winlose/Arrows3.png"); // chair 1 sits left
    EXPECT_FALSE(mah->hu_mark(DIRECTION_LEFT)->visible());
    EXPECT_FALSE(mah->hu_mark(DIRECTION_RIGHT)->visible());
    EXPECT_EQ(mah->hu_mark(DIRECTION_BOTTOM)->local_z(), 1);

    // A discarder that is no chair shows the mark without an arrow; zeros hide everything again.
    const std::uint8_t odd[4] = {0, 0, 9, 0};
    mah->ShowHu(odd);
    EXPECT_TRUE(mah->hu_mark(DIRECTION_TOP)->visible());
    EXPECT_FALSE(mah->hu_arrow(DIRECTION_TOP)->visible());
    const std::uint8_t none[4] = {};
    mah->ShowHu(none);
    for (int d = 0; d < kMahPlaces; ++d) EXPECT_FALSE(mah->hu_mark(d)->visible()) << d;
}

TEST_F(MahLayerDisplayTest, OnlyADisplayableTileIsShownEnlarged) {
    mah->PlayingMahSet(DIRECTION_LEFT, 0x37);
    EXPECT_TRUE(mah->playing_image(DIRECTION_LEFT)->visible());
    // The enlarged tile uses folder 2 at the left place too, unlike the discards and flowers
    // there.
    EXPECT_EQ(mah->playing_image(DIRECTION_LEFT)->picture(), "res/rvmj/2/mingmah_37.png");
    // 0x48 and 0x59 lie just past 0x47 and 0x58, which other tests display. Each call must also
    // hide the image left over from the previous one, so all places are checked, including the
    // left one set above.
    for (std::uint8_t tile : {0x48, 0x59, 0x0A, 0xFF}) {
        mah->PlayingMahSet(DIRECTION_TOP, tile);
        for (int d = 0; d < kMahPlaces; ++d) EXPECT_FALSE(mah->playing_image(d)->visible()) << int(tile) << " " << d;
        // and the undisplayable tile does not fly
        mah->PlayingMahAction(DIRECTION_TOP, 0, 1);
        EXPECT_FALSE(mah->flying_image()->visible()) << int(tile);
    }
}

TEST_F(MahLayerDisplayTest, ADiscardWaitsASecondBeforeItFliesToItsSlot) {
    mah->PlayingMahSet(DIRECTION_RIGHT, 0x15);
    // position() is relative to the parent, so the enlarged tile's centre is converted into the
    // space of the flying image's parent before the two are compared.
    const engine::Vec2 start = mah->flying_image()->parent()->world_to_node(centre_of(mah->playing_image(1)));
    // Mask 0 means a plain discard, and 3 is the number of discards including this one, so the
    // flight ends at slot 2.
    mah->PlayingMahAction(DIRECTION_RIGHT, 0, 3);
    engine::ImageView* flying = mah->flying_image();
    EXPECT_TRUE(flying->visible());
    EXPECT_FALSE(mah->playing_image(DIRECTION_RIGHT)->visible());
    EXPECT_EQ(flying->picture(), "res/rvmj/2/mingmah_15.png");
    EXPECT_TRUE(near(flying->position(), start));
    run_for(0.9f);
    EXPECT_TRUE(near(flying->position(), start)) << "it flew before its second";
    EXPECT_FLOAT_EQ(flying->scale_x(), 1.0f);
    // This reaches 1.25 seconds, in the middle of the flight, where the tile has moved and begun
    // to shrink. The next step reaches 1.65, after its end.
    run_for(0.35f);
    EXPECT_FALSE(near(flying->position(), start));
    EXPECT_LT(flying->scale_x(), 1.0f);
    run_for(0.4f);
    EXPECT_FALSE(flying->visible());
    // The image keeps its last position when it is hidden, so the landing point can still be
    // checked.
    const engine::Vec2 target = flying->parent()->world_to_node(centre_of(mah->played_slot(DIRECTION_RIGHT, 2)));
    EXPECT_TRUE(near(flying->position(), target));
}

TEST_F(MahLayerDisplayTest, AClaimedTileFliesAtOnceToTheNewestMeld) {
    mah->PlayingMahSet(DIRECTION_TOP, 0x26);
    mah->PlayingMahAction(DIRECTION_BOTTOM, 0x8, 2);
    engine::ImageView* flying = mah->flying_image();
    // No frame has run since the action, so this is still the starting point.
    const engine::Vec2 start = flying->position();
    run_for(0.2f);
    EXPECT_FALSE(near(flying->position(), start)) << "a claim does not wait";
    run_for(0.4f);
    EXPECT_FALSE(flying->visible());
    // Two melds including the new one make index 1 the newest. Its first slot has a position even
    // though no meld was ever set.
    const engine::Vec2 target = flying->parent()->world_to_node(centre_of(mah->combo_slot(DIRECTION_BOTTOM, 1, 0)));
    EXPECT_TRUE(near(flying->position(), target));

    // A win flies to the last slot of the winner's face-up hand.
    mah->PlayingMahSet(DIRECTION_LEFT, 0x33);
    mah->PlayingMahAction(DIRECTION_RIGHT, 0x80, 0);
    run_for(0.6f);
    EXPECT_TRUE(
        near(flying->position(), flying->parent()->world_to_node(centre_of(mah->shown_slot(DIRECTION_RIGHT, 13)))));
}

TEST_F(MahLayerDisplayTest, EveryClaimHidesTheEnlargedDiscardAtOnceAndItsFlightWithinHalfASecond) {
    struct claim_case {
        int mask;
        int melds; // the claimer's melds with the new one
    };
    // The meld counts 1 to 4 make each meld position a landing place once. The type is spelled out
    // in each element because a bare braced list gives the loop nothing to deduce from.
    for (const claim_case c : {claim_case{0x1, 1}, claim_case{0x4, 2}, claim_case{0x8, 3}, claim_case{0x10, 4}}) {
        mah->PlayingMahSet(DIRECTION_RIGHT, 0x27);
        ASSERT_TRUE(mah->playing_image(DIRECTION_RIGHT)->visible());
        mah->PlayingMahAction(DIRECTION_BOTTOM, c.mask, c.melds);
        // Checked before any frame runs, so hiding must happen inside the call and not in an
        // animation step.
        for (int d = 0; d < kMahPlaces; ++d)
            EXPECT_FALSE(mah->playing_image(d)->visible()) << "mask " << c.mask << " place " << d;
        run_for(0.55f);
        engine::ImageView* flying = mah->flying_image();
        EXPECT_FALSE(flying->visible()) << "mask " << c.mask;
        const engine::Vec2 target =
            flying->parent()->world_to_node(centre_of(mah->combo_slot(DIRECTION_BOTTOM, c.melds - 1, 0)));
        EXPECT_TRUE(near(flying->position(), target)) << "mask " << c.mask;
        for (int d = 0; d < kMahPlaces; ++d) EXPECT_FALSE(mah->playing_image(d)->visible()) << c.mask << " " << d;
    }
}

TEST_F(MahLayerDisplayTest, TheFlippedTileSpinsInFaceDownAndThenShowsItsFace) {
    engine::ImageView* flipped = mah->fan_pai_image();
    // Read before the call, because the flip starts by moving the image to the place's enlarged
    // tile and then brings it back here.
    const engine::Vec2 rest = flipped->position();
    mah->FanPaiMahSet(DIRECTION_RIGHT, 0x45);
    EXPECT_TRUE(flipped->visible());
    EXPECT_EQ(flipped->picture(), "res/rvmj/2/mingmah_00.png");
    EXPECT_TRUE(near(flipped->position(), mah->playing_image(DIRECTION_RIGHT)->position()));
    run_for(0.5f);
    EXPECT_TRUE(near(flipped->position(), rest));
    EXPECT_EQ(flipped->picture(), "res/rvmj/2/mingmah_00.png");
    // Whole turns look like no rotation, so the angle is reduced modulo 360 before it is compared
    // with zero.
    EXPECT_NE(std::fmod(flipped->rotation(), 360.0f), 0.0f) << "it spins";
    run_for(1.0f);
    EXPECT_EQ(flipped->picture(), "res/rvmj/2/mingmah_45.png");
    EXPECT_FLOAT_EQ(flipped->rotation(), 0);
    EXPECT_TRUE(flipped->visible());

    mah->FanPaiMahSet(7, 0x11); // no place: nothing changes
    EXPECT_EQ(flipped->picture(), "res/rvmj/2/mingmah_45.png");
    mah->Clear();
    EXPECT_FALSE(flipped->visible());
}

TEST_F(MahLayerDisplayTest, ClearHidesEveryAreaAndForgetsThePlayedTile) {
    // Two tiles start at slot 12, so the zero expected from first_own_slot() after Clear() shows a
    // real reset.
    set_own_hand({0x11, 0x12});
    mah->HandMahSet2(DIRECTION_TOP, 13);
    const std::uint8_t tiles[] = {0x11};
    mah->PlayedMahSet(DIRECTION_LEFT, tiles, 1);
    mah->HuaMahSet(DIRECTION_TOP, tiles, 1);
    mah->MingMahSet(DIRECTION_RIGHT, tiles, 1);
    mah->PlayingMahSet(DIRECTION_RIGHT, 0x11);
    mah->Clear();
    for (int d = 0; d < kMahPlaces; ++d) {
        EXPECT_FALSE(mah->hand_area(d)->visible()) << d;
        EXPECT_FALSE(mah->played_area(d)->visible()) << d;
        EXPECT_FALSE(mah->hua_area(d)->visible()) << d;
        EXPECT_FALSE(mah->shown_area(d)->visible()) << d;
        EXPECT_FALSE(mah->playing_image(d)->visible()) << d;
    }
    EXPECT_EQ(mah->first_own_slot(), 0);
    // A remembered tile would make the flying image visible at once, as it does for an ordinary
    // discard, so no time needs to pass here.
    mah->PlayingMahAction(DIRECTION_RIGHT, 0, 1);
    EXPECT_FALSE(mah->flying_image()->visible()) << "the played tile was forgotten";
}

TEST_F(MahLayerDisplayTest, CountsPastTheSlotsAreCutToThem) {
    std::vector<std::uint8_t> many(40, 0x12);
    mah->PlayedMahSet(DIRECTION_TOP, many.data(), 40);
    EXPECT_TRUE(mah->played_slot(DIRECTION_TOP, 29)->visible());
    mah->HuaMahSet(DIRECTION_TOP, many.data(), 9);
    EXPECT_TRUE(mah->hua_slot(DIRECTION_TOP, 7)->visible());
    // The own hand cuts 20 tiles to 14, whereas HandMahSet2 refuses a count that is too large.
    mah->HandMahSet(many.data(), 20);
    EXPECT_EQ(mah->own_hand().size(), 14u);
    // A negative count shows nothing. Slot 13 is the one to check, because a single face-up tile
    // would go there.
    mah->MingMahSet(DIRECTION_TOP, many.data(), -3);
    EXPECT_FALSE(mah->shown_slot(DIRECTION_TOP, 13)->visible());
}

} // namespace

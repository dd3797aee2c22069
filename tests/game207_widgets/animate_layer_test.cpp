// The operation banners and the dice roll: each runs in a node of its own that removes itself at its end and
// calls its requester back then; Clear removes them at once without calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game207/widgets/animate_layer.h"
#include "engine/ui/image_view.h"
#include "widgets_fixture.h"

namespace {

using namespace Game207;
using game207_widgets_test::WidgetsTest;

/// The requester of an animation: records the pictures the finished node showed.
class Requester final : public engine::Ref {
public:
    // Copies what the node shows at the moment of the call, because the node takes itself out of
    // the layer at its end and a test could not ask it afterwards.
    void OnEnd(AnimateNode* node) {
        ++calls;
        last_picture = node->picture();
        last_scale = node->scale_x();
        last_position = node->position();
    }
    int calls = 0;
    std::string last_picture;
    float last_scale = 0;
    engine::Vec2 last_position;
};

// The scene keeps the layer alive and `layer` is a plain pointer into it. The requester is held
// here by reference, so a test can drop it while an animation still runs.
class AnimateLayerTest : public WidgetsTest {
protected:
    // The base set-up must come first, since the scene the layer is added to comes from it.
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::RefPtr<AnimateLayer> built = AnimateLayer::create();
        scene->add_child(built.get(), 1);
        layer = built.get();
        requester = engine::make_ref<Requester>();
    }
    // Index 0 is the animation that has been running longest; when it removes itself, the next one
    // moves down to 0. The cast gives null for a child of another type.
    AnimateNode* node(int i) const { return dynamic_cast<AnimateNode*>(layer->children().at(i).get()); }
    // The cast turns a member of Requester into the general selector type, so the result may be
    // called on nothing but a Requester.
    static AnimateSelector on_end() { return static_cast<AnimateSelector>(&Requester::OnEnd); }
    // The closing false asks for frame numbers without a leading zero.
    void roll_dice() {
        layer->PlayAnimate(
            {960, 540}, kDiceFolder, kDiceName, kDiceFrames, kDiceFrameSeconds, 0, 1, requester.get(), on_end(), false);
    }

    AnimateLayer* layer = nullptr;
    engine::RefPtr<Requester> requester;
};

class EveryBannerTest : public AnimateLayerTest, public testing::WithParamInterface<const char*> {};

TEST_P(EveryBannerTest, ShowsBackWordAndFlashThenRemovesItselfAfterFiveSeconds) {
    const std::string name = GetParam();
    // This form passes no requester, so the banner has to end by itself.
    layer->PlayCommonAnimate({400, 300}, name);
    ASSERT_EQ(layer->running(), 1);
    AnimateNode* banner = node(0);
    EXPECT_FLOAT_EQ(banner->position().x, 400);
    ASSERT_EQ(banner->children().size(), 3u);
    auto picture = [&](int i) { return dynamic_cast<engine::ImageView*>(banner->children()[i].get()); };
    EXPECT_EQ(picture(0)->picture(), "res/rvmj/anim/aniback.png");
    EXPECT_EQ(picture(1)->picture(), "res/rvmj/anim/" + name + ".png");
    EXPECT_EQ(picture(2)->picture(), "res/rvmj/anim/" + name + ".png");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(picture(i)->has_picture()) << i;
    // Read before a frame has run, so these are the values the call itself sets: the back three
    // times its size and transparent, the word shrunk to nothing, the flash hidden.
    EXPECT_FLOAT_EQ(picture(0)->scale_x(), 3.0f);
    EXPECT_EQ(picture(0)->opacity(), 0);
    EXPECT_FLOAT_EQ(picture(1)->scale_x(), 0.0f);
    EXPECT_FALSE(picture(2)->visible());

    // 0.45 s lies just after the flash's start at 0.4 s, by which time back and word have reached
    // their full size.
    run_for(0.45f);
    EXPECT_FLOAT_EQ(picture(0)->scale_x(), 1.0f);
    EXPECT_FLOAT_EQ(picture(1)->scale_x(), 1.0f);
    EXPECT_TRUE(picture(2)->visible()) << "the flash starts at 0.4 s";
    // Now at 1.55 s: all three pictures have faded, yet the node still counts as running.
    run_for(1.1f);
    EXPECT_EQ(picture(0)->opacity(), 0);
    EXPECT_EQ(picture(1)->opacity(), 0);
    EXPECT_EQ(picture(2)->opacity(), 0);
    EXPECT_EQ(layer->running(), 1) << "the empty node stays until 5 s";
    // 1.55 s and 3.6 s make 5.15 s, a small margin over the 5 s life.
    EXPECT_TRUE(run_until([&] { return layer->running() == 0; }, 3.6f));
}

INSTANTIATE_TEST_SUITE_P(Operations, EveryBannerTest,
                         testing::Values("chi", "peng", "gang", "hu", "zimo", "chahuazhu", "chadajiao"));

TEST_F(AnimateLayerTest, TwoBannersOverOneSeatOverlapAndEachRemovesOnlyItself) {
    layer->PlayCommonAnimate({400, 300}, "peng");
    run_for(1.0f);
    layer->PlayCommonAnimate({400, 300}, "gang");
    EXPECT_EQ(layer->running(), 2);
    // The first banner has 4 s left and the second 5 s, so a limit of 4.5 s falls between the two
    // ends.
    EXPECT_TRUE(run_until([&] { return layer->running() == 1; }, 4.5f));
    auto* word = dynamic_cast<engine::ImageView*>(node(0)->children().at(1).get());
    EXPECT_EQ(word->picture(), "res/rvmj/anim/gang.png");
    EXPECT_TRUE(run_until([&] { return layer->running() == 0; }, 1.5f));
}

TEST_F(AnimateLayerTest, TheDiceRollShowsElevenOneDigitFramesAndCallsBackOnceAtTheEnd) {
    roll_dice();
    AnimateNode* dice = node(0);
    std::vector<std::string> frames;
    // Steps of 0.01 s note a picture when it differs from the last one noted. The running count is
    // asked again after the step, because the node may have gone during it and `dice` must not be
    // read then.
    while (layer->running() == 1 && frames.size() < 40) {
        run_for(0.01f);
        if (layer->running() == 1 && (frames.empty() || frames.back() != dice->picture()) && !dice->picture().empty())
            frames.push_back(dice->picture());
    }
    ASSERT_EQ(frames.size(), 11u);
    EXPECT_EQ(frames.front(), "res/rvmj/shaiziAnim/shaizi_anmi1.png");
    // Index 8 is file 9: the file numbers start at 1.
    EXPECT_EQ(frames[8], "res/rvmj/shaiziAnim/shaizi_anmi9.png");
    EXPECT_EQ(frames.back(), "res/rvmj/shaiziAnim/shaizi_anmi11.png");
    EXPECT_EQ(layer->running(), 0);
    EXPECT_EQ(requester->calls, 1);
    EXPECT_EQ(requester->last_picture, "res/rvmj/shaiziAnim/shaizi_anmi11.png")
        << "the roll ends on its last frame, not its first";
}

TEST_F(AnimateLayerTest, TwoDigitFramesHaveALeadingZero) {
    layer->PlayAnimate({0, 0}, kDiceFolder, kDiceName, 2, 0.1f, 0, 1, nullptr, nullptr, true);
    run_for(0.05f);
    EXPECT_EQ(node(0)->picture(), "res/rvmj/shaiziAnim/shaizi_anmi01.png");
}

TEST_F(AnimateLayerTest, ClearDuringTheDiceRemovesItWithoutTheCallback) {
    roll_dice();
    layer->PlayCommonAnimate({400, 300}, "hu");
    // Both a roll with a callback and a banner without one are under way when Clear comes. The 2 s
    // that follow give a leftover timer time to call.
    run_for(0.5f);
    layer->Clear();
    EXPECT_EQ(layer->running(), 0);
    run_for(2.0f);
    EXPECT_EQ(requester->calls, 0);
}

// Three ways to have nobody to call: a target without a selector, a selector without a target, and
// a target released before the end. The 6 s limit covers the 5 s banner.
TEST_F(AnimateLayerTest, AnEndWithoutTargetOrSelectorOrWithAGoneTargetCallsNothing) {
    layer->PlayCommonAnimate({0, 0}, "chi", requester.get(), nullptr);
    layer->PlayAnimate({0, 0}, kDiceFolder, kDiceName, 1, 0.1f, 0, 1, nullptr, on_end(), false);
    roll_dice();
    requester.reset();
    EXPECT_TRUE(run_until([&] { return layer->running() == 0; }, 6));
}

TEST_F(AnimateLayerTest, TheOtherFormsEndWhereTheyShould) {
    auto probe = engine::make_ref<Requester>();
    // Moves from (0, 0) to (100, 50) while growing from 0.5 to 1.5; the requester must see the
    // final values, not the starting ones.
    layer->PlayMoveAnimate({0, 0}, {100, 50}, "res/rvmj/anim/hu.png", 0.5f, 1.5f, 0.2f, 0.3f, probe.get(), on_end());
    EXPECT_TRUE(run_until([&] { return probe->calls == 1; }, 1));
    EXPECT_FLOAT_EQ(probe->last_scale, 1.5f);
    EXPECT_FLOAT_EQ(probe->last_position.x, 100);
    EXPECT_FLOAT_EQ(probe->last_position.y, 50);
    layer->PlayFadeOutAnimate({10, 10}, 2.0f, "res/rvmj/anim/peng.png", 0.1f, 0.2f, probe.get(), on_end());
    layer->PlayAnimate2({10, 10}, "res/rvmj/anim/gang.png", 3, 0.1f, 0.1f, 2, probe.get(), on_end());
    EXPECT_TRUE(run_until([&] { return layer->running() == 0; }, 2));
    // One call from the move and one from each of the two animations after it.
    EXPECT_EQ(probe->calls, 3);
    EXPECT_FLOAT_EQ(probe->last_position.x, 10);
}

} // namespace

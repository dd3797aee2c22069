// The prop animation layer: each prop plays at the sender's head, reaches the target's head (the machine gun
// jumps there), sounds as it goes, and removes itself; the layer hides when the last prop in flight has ended.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "panels_fixture.h"
#include "table/game_animation_layer.h"
#include "table/prop_armature.h"

namespace {

using table_panels_test::PanelsTest;

// The start lies below the target in both coordinates, and strictly_between depends on that.
constexpr engine::Vec2 kFrom{300, 300};
constexpr engine::Vec2 kTo{1500, 800};

class PropAnimationTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        engine::RefPtr<GameAnimationLayer> built = GameAnimationLayer::CreateSelf();
        ASSERT_TRUE(built);
        scene->add_child(built.get(), 1);
        layer = built.get();
        ASSERT_NE(layer->container(), nullptr);
    }
    std::vector<PropArmature*> armatures() const {
        std::vector<PropArmature*> found;
        // The container may hold other kinds of nodes, which the cast leaves out. The order is
        // that of the children, so with two throws the first is at index 0.
        for (const auto& child : layer->container()->children())
            if (auto* a = dynamic_cast<PropArmature*>(child.get())) found.push_back(a);
        return found;
    }
    static bool at(engine::Vec2 p, engine::Vec2 q) {
        // Half a unit of tolerance, as positions are computed in floating point.
        return std::fabs(p.x - q.x) < 0.5f && std::fabs(p.y - q.y) < 0.5f;
    }
    static bool strictly_between(engine::Vec2 p) {
        // Tests a rectangle and not the straight line: a point counts when it is more than one
        // unit inside both corners. (900, 550) is between, while (300, 300) and (1500, 800) are
        // not.
        return p.x > kFrom.x + 1 && p.x < kTo.x - 1 && p.y > kFrom.y + 1 && p.y < kTo.y - 1;
    }

    GameAnimationLayer* layer = nullptr;
};

struct prop_case {
    int prop;
    const char* name;
    bool flies; // the machine gun jumps instead
    // The full list in playing order; a repeated or extra sound fails the test too.
    std::vector<std::string> sounds;
};

class EveryPropTest : public PropAnimationTest, public testing::WithParamInterface<prop_case> {};

TEST_P(EveryPropTest, FliesFromTheSendersHeadToTheTargetsAndRemovesItself) {
    const prop_case& c = GetParam();
    // Hidden first, so that the next check shows that PlayAnim itself makes the layer visible.
    layer->set_visible(false);
    layer->PlayAnim(kFrom, kTo, c.prop);
    EXPECT_TRUE(layer->visible());
    EXPECT_EQ(layer->starting_prop(), c.prop);
    ASSERT_EQ(armatures().size(), 1u);
    PropArmature* armature = armatures()[0];
    EXPECT_EQ(armature->name(), c.name);
    EXPECT_FLOAT_EQ(armature->scale_x(), 0.8f);
    // The armature removes itself while the engine steps, which would leave the plain pointer
    // dangling. From here on the test asks the weak pointer, which turns null when the armature is
    // gone.
    engine::WeakPtr<PropArmature> alive(armature);

    bool seen_between = false, seen_at_sender = false;
    int steps = 0;
    // The position is read before each step, so the place where the prop starts is seen as well.
    // The limit of 1000 turns a prop that gets stuck into a failure and not an endless loop.
    while (alive.get() && steps < 1000) {
        const engine::Vec2 p = alive.get()->position();
        seen_between |= strictly_between(p);
        seen_at_sender |= at(p, kFrom);
        if (at(p, kTo)) break;
        engine::Director::instance().step();
        ++steps;
    }
    ASSERT_TRUE(alive.get()) << "the prop ended before it reached its target";
    EXPECT_TRUE(seen_at_sender);
    // An equality, so it works both ways: a flying prop must be seen on its way, and the jumping
    // machine gun must not be.
    EXPECT_EQ(seen_between, c.flies);

    // A prop goes on playing at its target, so a second bounded loop waits for it to end.
    for (int i = 0; alive.get() && i < 1000; ++i) engine::Director::instance().step();
    EXPECT_FALSE(alive.get()) << "the prop never removed itself";
    EXPECT_TRUE(armatures().empty());
    EXPECT_FALSE(layer->visible());
    // -1 means that no prop is starting; 0 would be a real prop.
    EXPECT_EQ(layer->starting_prop(), -1);
    EXPECT_EQ(layer->props_in_flight(), 0u);
    EXPECT_EQ(take_effects(), c.sounds);
}

// Stands above the suite because the expected paths below are built from it.
const std::string kProp = "res/scene_room/friend/Prop/";
INSTANTIATE_TEST_SUITE_P(
    Props, EveryPropTest,
    testing::Values(prop_case{0, "qiubite", true, {kProp + "qiubite/qiubite_1.mp3", kProp + "qiubite/qiubite.mp3"}},
                    prop_case{1, "qian", true, {kProp + "qian/money.mp3"}},
                    prop_case{2, "hua", true, {kProp + "hua/hua.mp3"}},
                    prop_case{3, "dian", true, {kProp + "dian/dianji_1.mp3", kProp + "dian/dianji.mp3"}},
                    prop_case{4, "jiqiang", false, {kProp + "jiqiang/jiqiang.mp3"}},
                    prop_case{5, "poshui", true, {kProp + "poshui/poshui.mp3"}},
                    prop_case{6, "tuoxie", true, {kProp + "tuoxie/tuoxie.mp3"}},
                    prop_case{7, "ji", true, {kProp + "ji/jijiao.mp3"}}),
    [](const testing::TestParamInfo<prop_case>& info) { return std::string(info.param.name); });

// Its clear container covers the whole screen: shown, it would be blended into every frame of the table.
TEST_F(PropAnimationTest, TheLayerStaysHiddenUntilAPropStarts) {
    // A frame has to run first, so that the layer is seen to stay hidden in a running scene and
    // not just at creation.
    engine::Director::instance().step();
    EXPECT_FALSE(layer->visible());
    layer->PlayAnim(kFrom, kTo, 2);
    EXPECT_TRUE(layer->visible());
}

TEST_F(PropAnimationTest, APropOutsideTheTablePlaysNothing) {
    // The props are numbered 0 to 7, so -1 and 8 are the nearest values outside on either side.
    for (int prop : {-1, 8, 1000}) {
        layer->PlayAnim(kFrom, kTo, prop);
        EXPECT_TRUE(armatures().empty()) << prop;
    }
    EXPECT_TRUE(take_effects().empty());
}

TEST_F(PropAnimationTest, TwoPropsThrownAtOnceEachReachTheirOwnTargetAndTheLayerHidesAfterTheLast) {
    constexpr engine::Vec2 kOther{900, 200};
    layer->PlayAnim(kFrom, kTo, 2);  // the flower flies at once
    layer->PlayAnim(kTo, kOther, 0); // the Cupid winds up first
    ASSERT_EQ(armatures().size(), 2u);
    // Children keep the order of the throws, so index 0 is the flower and index 1 the Cupid.
    engine::WeakPtr<PropArmature> flower(armatures()[0]), cupid(armatures()[1]);
    bool flower_arrived = false, cupid_arrived = false;
    for (int i = 0; (flower.get() || cupid.get()) && i < 2000; ++i) {
        // Each arrival is remembered, since the two props get there at different times and are
        // gone by the end of the loop.
        if (flower.get()) flower_arrived |= at(flower.get()->position(), kTo);
        if (cupid.get()) cupid_arrived |= at(cupid.get()->position(), kOther);
        // Covers the steps after the flower has ended and before the Cupid has: a layer that hid
        // with the first prop to finish would fail here.
        if (!flower.get() && cupid.get()) {
            EXPECT_TRUE(layer->visible()) << "hidden while the Cupid still plays";
        }
        engine::Director::instance().step();
    }
    EXPECT_TRUE(flower_arrived);
    EXPECT_TRUE(cupid_arrived);
    EXPECT_FALSE(flower.get());
    EXPECT_FALSE(cupid.get());
    EXPECT_FALSE(layer->visible());
}

TEST_F(PropAnimationTest, TheCupidLeansIntoItsFlight) {
    layer->PlayAnim(kFrom, kTo, 0);
    ASSERT_EQ(armatures().size(), 1u);
    const PropMovement* flight = armatures()[0]->animation().movement("qiubite1");
    ASSERT_NE(flight, nullptr);
    const PropBone& bone = flight->bones.at(0);
    ASSERT_GE(bone.frames.size(), 2u);
    // The lean grows during the flight: the last frame is skewed by 30, while the first stays at
    // 0.
    EXPECT_FLOAT_EQ(bone.frames.back().skew_y, 30);
    EXPECT_FLOAT_EQ(bone.frames.front().skew_y, 0);
    // The data every armature starts from is untouched.
    const PropAnimationData* file = prop_animation_file(GameAnimationLayer::prop_file("qiubite"));
    ASSERT_NE(file, nullptr);
    // Each throw needs its own copy of the movement. A lean written into the shared file data
    // would show up in later throws as well.
    EXPECT_FLOAT_EQ(file->movement("qiubite1")->bones.at(0).frames.back().skew_y, 0);
}

TEST_F(PropAnimationTest, EveryPropFileNamesItsOwnAnimationAndNoOther) {
    for (int prop = 0; prop < GameAnimationLayer::kPropCount; ++prop) {
        const std::string name = GameAnimationLayer::prop_name(prop);
        const PropAnimationData* data = prop_animation_file(GameAnimationLayer::prop_file(name));
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(data->name, name);
    }
    // Near misses that must find nothing: one prop's folder with another's file name, a folder
    // alone, a prop that does not exist, and a proper file name without the leading folders.
    for (const char* path : {"res/scene_room/friend/Prop/qian/hua.ExportJson",
                             "res/scene_room/friend/Prop/qian",
                             "res/scene_room/friend/Prop/x/x.ExportJson",
                             "qian/qian.ExportJson"}) {
        EXPECT_EQ(prop_animation_file(path), nullptr) << path;
    }
}

TEST_F(PropAnimationTest, ASlipperMidFlight) {
    layer->PlayAnim({400, 300}, {1500, 780}, 6);
    // Thrown the opposite way, so that the picture holds two props at once.
    layer->PlayAnim({1500, 780}, {400, 300}, 3);
    ASSERT_EQ(armatures().size(), 2u);
    engine::WeakPtr<PropArmature> slipper(armatures()[0]);
    // This flight starts at (400, 300), and y must exceed 301 to count as between, so the loop
    // does not stop at the sender's head.
    for (int i = 0; slipper.get() && !strictly_between(slipper.get()->position()) && i < 500; ++i)
        engine::Director::instance().step();
    run_for(0.1f);
    // The picture is worth taking just while the slipper is still there after the extra tenth of a
    // second.
    ASSERT_TRUE(slipper.get());
    const std::string path = shot("prop_mid_flight");
    std::printf("mid-flight: %s\n", path.c_str());
}

} // namespace

/*
 * Runs actions on nodes placed in the fixture's scene, advances time in steps of 10 ms and then
 * reads the state of the node. The first test takes single interval actions to their end values.
 * The others cover actions that overlap, follow one another, repeat, or destroy their own node.
 * Expected counts and positions depend on the step length, so changing it means working out the
 * step counts again.
 */
#include "engine/actions/action.h"
#include "engine_fixture.h"

using namespace engine;

using ActionTest = EngineTest;

namespace {
RefPtr<Node> running_node(Scene* scene) {
    auto n = Node::create();
    scene->add_child(n.get());
    return n;
}
} // namespace

TEST_F(ActionTest, EveryIntervalActionEndsOnItsExactValue) {
    // 0.07 s over 10-ms steps leaves float residue on the way; the end values must be exact.
    struct Case {
        // The action is built by a factory, so it comes into being only when its case runs, after
        // the node has been placed.
        const char* name;
        std::function<RefPtr<Action>()> make;
        std::function<void(Node*)> check;
    };
    std::vector<Case> cases = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.07f, {333.3f, -71.7f});
         },
         [](Node* n) {
             EXPECT_EQ(n->position(), (Vec2{333.3f, -71.7f}));
         }},
        {"MoveBy",
         [] {
             return MoveBy::create(0.07f, {0.1f, 0.2f});
         },
         [](Node* n) {
             EXPECT_EQ(n->position(), (Vec2{10 + 0.1f, 20 + 0.2f}));
         }},
        {"ScaleTo", [] { return ScaleTo::create(0.07f, 1.37f); }, [](Node* n) { EXPECT_EQ(n->scale_x(), 1.37f); }},
        {"ScaleBy", [] { return ScaleBy::create(0.07f, 3, 3); }, [](Node* n) { EXPECT_EQ(n->scale_y(), 3.0f); }},
        {"FadeTo", [] { return FadeTo::create(0.07f, 13); }, [](Node* n) { EXPECT_EQ(n->opacity(), 13); }},
        {"FadeOut", [] { return FadeOut::create(0.07f); }, [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
        {"RotateBy", [] { return RotateBy::create(0.07f, 720); }, [](Node* n) { EXPECT_EQ(n->rotation(), 720.0f); }},
        {"RotateTo", [] { return RotateTo::create(0.07f, 45); }, [](Node* n) { EXPECT_EQ(n->rotation(), 45.0f); }},
        {"Blink", [] { return Blink::create(0.07f, 3); }, [](Node* n) { EXPECT_TRUE(n->visible()); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = running_node(scene.get());
        // The start is away from the origin so that a relative move cannot pass for an absolute
        // one: MoveBy must end at 10 + 0.1, not at 0.1.
        n->set_position(10, 20);
        n->run_action(c.make());
        // Nine steps make 90 ms, two more than the 70 ms need, so rounding in the summed time
        // cannot leave an action unfinished.
        steps(9);
        EXPECT_EQ(n->running_actions(), 0u);
        c.check(n.get());
    }
}

TEST_F(ActionTest, SimultaneousRelativeMovesAddUp) {
    auto n = running_node(scene.get());
    n->run_action(MoveBy::create(0.1f, {100, 0}));
    n->run_action(MoveBy::create(0.1f, {0, 50}));
    n->run_action(MoveBy::create(0.05f, {10, 10}));
    steps(11);
    // Each move has to add its own share to the current position: x is 100 + 10 and y is 50 + 10.
    // If each wrote its start plus its offset, the last writer would erase the others.
    EXPECT_EQ(n->position(), (Vec2{110, 60}));
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeAndSpawnRunsTogether) {
    auto n = running_node(scene.get());
    int called = 0;
    n->run_action(Sequence::create({MoveTo::create(0.015f, {10, 0}),
                                    CallFunc::create([&] { ++called; }),
                                    Spawn::create({MoveTo::create(0.02f, {20, 0}), FadeTo::create(0.04f, 0)})}));
    steps(2); // 20 ms: the move ended at 15 ms and the call ran in the same step
    EXPECT_EQ(called, 1);
    // Six steps make 60 ms in all. The sequence needs 15 ms for the move and 40 ms for the longer
    // half of the spawn, 55 ms together.
    steps(4);
    EXPECT_EQ(n->position(), (Vec2{20, 0}));
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_EQ(n->running_actions(), 0u);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    auto n = running_node(scene.get());
    int calls = 0;
    n->run_action(Repeat::create(Sequence::create({DelayTime::create(0.02f), CallFunc::create([&] { ++calls; })}), 3));
    // Three rounds take 60 ms, and the 200 ms run here leave room for a surplus round to show up
    // in the count.
    steps(20);
    EXPECT_EQ(calls, 3);
    auto m = running_node(scene.get());
    int forever = 0;
    m->run_action(Repeat::forever(Sequence::create({DelayTime::create(0.01f), CallFunc::create([&] { ++forever; })})));
    steps(50);
    EXPECT_EQ(forever, 50);
    EXPECT_EQ(m->running_actions(), 1u);
}

TEST_F(ActionTest, ANodeMayRemoveItselfAndStopItsActionsInsideItsOwnCallback) {
    auto holder = running_node(scene.get());
    auto child = Node::create();
    holder->add_child(child.get());
    WeakPtr<Node> weak(child.get());
    int after = 0;
    // The callback captures a raw pointer because a RefPtr would be one more owner, held by the
    // node's own action.
    Node* raw = child.get();
    child->run_action(Sequence::create({CallFunc::create([raw] {
                                            raw->stop_all_actions();
                                            raw->remove_from_parent();
                                        }),
                                        CallFunc::create([&] { ++after; })}));
    child.reset(); // only the parent holds it now
    steps(2);
    EXPECT_FALSE(weak.alive());
    // The second call would be due in the same step, so a count of 0 shows that stopping takes
    // effect in the middle of a sequence.
    EXPECT_EQ(after, 0);
}

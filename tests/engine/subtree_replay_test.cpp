// A frame recording puts in the last recording's marks for every subtree in which nothing changed: whatever
// changes, it notes exactly what a recording that visits every node notes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/frame_recorder.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/scene/director.h"
#include "engine/ui/color_layer.h"
#include "engine/ui/image_view.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 180; // a sixth of the design size
const PixelRect kScreen{0, 0, kWidth, kHeight};

// A backdrop; a clipping panel holding a row of two pieces and a chain three nodes deep; a side piece.
class SubtreeReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        screen = std::make_unique<OffscreenRenderer>(kWidth, kHeight);
        ASSERT_TRUE(screen->ok());
        renderer = Director::instance().renderer();
        // Six design units make one window pixel here: the 1920×1080 backdrop fills the 320×180
        // screen, and a node moved by 60 units moves by 10 pixels.
        renderer->set_view_mapping(1.0f / 6, 0, 0, 1080);
        scene = Scene::create();
        scene->add_child(ColorLayer::create({20, 60, 90, 255}, {1920, 1080}).get());
        panel = ColorLayer::create({20, 120, 60, 200}, {900, 600});
        panel->set_position(300, 240);
        panel->set_clips_children(true);
        scene->add_child(panel.get());
        row = Node::create();
        row->set_position(30, 30);
        panel->add_child(row.get());
        // 20×10 pixels of four bytes each; shown at a content size of 120×60 design units, the
        // picture takes up 20×10 window pixels, one for each of its own.
        Pixels px{20, 10, std::vector<uint8_t>(20 * 10 * 4, 200)};
        picture = ImageView::create();
        picture->set_texture(renderer->texture_from_pixels(px, "piece"));
        picture->set_anchor({0, 0});
        picture->set_content_size({120, 60});
        row->add_child(picture.get());
        piece = ColorLayer::create({250, 220, 30, 255}, {120, 60});
        piece->set_position(200, 0);
        row->add_child(piece.get());
        auto outer = Node::create(), inner = Node::create();
        outer->set_position(400, 300);
        inner->set_position(20, 20);
        tip = ColorLayer::create({200, 30, 30, 255}, {60, 60});
        inner->add_child(tip.get());
        outer->add_child(inner.get());
        panel->add_child(outer.get());
        side = ColorLayer::create({90, 90, 200, 255}, {200, 200});
        side->set_position(1500, 60);
        scene->add_child(side.get());
    }
    void TearDown() override {
        scene.reset();
        screen.reset();
    }

    /// Records as the director does, replaying from the last recording; `replayed`: subtrees put in.
    std::vector<NodeMark> record_replaying() {
        // The count goes up before it is passed on, so the first recording is number 1 and
        // `recording - 1` below names the one whose marks `last` holds.
        FrameRecorder recorder(*renderer, kScreen, last.size(), ++recording);
        if (recording > 1) recorder.replay_from(last, recording - 1);
        scene->visit(recorder, Affine{}, 1.0f);
        replayed = recorder.replayed();
        // The marks become the source of the next replay, so `last` and `recording` must move on
        // together.
        last = recorder.take_marks();
        return last;
    }
    /// Records by visiting every node, leaving the nodes' records and change marks alone.
    std::vector<NodeMark> record_whole() {
        // With no recording number and no replay source, this may run between two replaying
        // recordings: the next one still finds the changes it would have found.
        FrameRecorder recorder(*renderer, kScreen);
        scene->visit(recorder, Affine{}, 1.0f);
        return recorder.take_marks();
    }

public:
    // Public because the steps of the table below reach these fields through a SubtreeReplayTest&,
    // which a test's own derived class may not do with protected members.
    std::unique_ptr<OffscreenRenderer> screen;
    Renderer* renderer = nullptr;
    RefPtr<Scene> scene;
    RefPtr<ColorLayer> panel, piece, tip, side;
    RefPtr<Node> row;
    RefPtr<ImageView> picture;
    std::vector<NodeMark> last;
    uint64_t recording = 0;
    size_t replayed = 0;
};

} // namespace

TEST_F(SubtreeReplayTest, NothingChangedPutsInTheWholeScene) {
    record_replaying();
    EXPECT_EQ(replayed, 0u); // the first recording has nothing to replay
    // A copy, since each replaying recording overwrites `last`.
    const std::vector<NodeMark> first = last;
    EXPECT_EQ(record_replaying(), first);
    // An unchanged root is put in once for everything under it, so the count is 1 however many
    // nodes the scene holds.
    EXPECT_EQ(replayed, 1u); // the scene's own subtree
    EXPECT_EQ(record_replaying(), first);
    EXPECT_EQ(replayed, 1u);
}

TEST_F(SubtreeReplayTest, AChangeThreeLevelsDownReachesTheRoot) {
    record_replaying();
    const std::vector<NodeMark> before = record_replaying();
    // 60 units are 10 whole pixels, enough for the tip's mark to differ.
    tip->set_position_x(tip->position().x + 60);
    const std::vector<NodeMark> marks = record_replaying();
    EXPECT_NE(marks, before); // replaying the scene whole would have kept the tip where it was
    EXPECT_EQ(marks, record_whole());
    // The scene, the panel and the chain down to the tip are visited again; what hangs beside that
    // path is put in. The row counts once, with its picture and piece inside it.
    EXPECT_EQ(replayed, 3u); // the backdrop, the row beside the chain and the side piece
}

TEST_F(SubtreeReplayTest, EveryKindOfChangeIsRecordedAsAWholeVisitRecordsIt) {
    struct Step {
        std::string what;
        std::function<void(SubtreeReplayTest&)> apply;
    };
    // The steps build on each other, so their order matters: the tip moves while the panel is
    // still hidden, and the change has to show once the panel is back. At six units a pixel, the
    // picture's x of 60 is 10 pixels and 61.5 is 10.25.
    const Step steps[] = {
        {"nothing", [](SubtreeReplayTest&) {}},
        {"a picture moved by whole pixels", [](SubtreeReplayTest& t) { t.picture->set_position_x(60); }},
        {"a picture moved by a fraction of a pixel", [](SubtreeReplayTest& t) { t.picture->set_position_x(61.5f); }},
        {"a piece recoloured",
         [](SubtreeReplayTest& t) {
             t.piece->set_fill({10, 10, 240, 255});
         }},
        {"the row moved", [](SubtreeReplayTest& t) { t.row->set_position_y(90); }},
        {"the panel faded", [](SubtreeReplayTest& t) { t.panel->set_opacity(90); }},
        {"the panel's clip narrowed",
         [](SubtreeReplayTest& t) {
             // The chain starts at x 400 in the panel, so a width of 300 leaves it outside the
             // clip although none of its own nodes changed.
             t.panel->set_content_size({300, 600});
         }},
        {"the panel hidden", [](SubtreeReplayTest& t) { t.panel->set_visible(false); }},
        {"the tip moved while hidden", [](SubtreeReplayTest& t) { t.tip->set_position_y(80); }},
        {"the panel shown again", [](SubtreeReplayTest& t) { t.panel->set_visible(true); }},
        {"the side piece sent behind the backdrop", [](SubtreeReplayTest& t) { t.side->set_local_z(-1); }},
        {"a child added three levels down",
         [](SubtreeReplayTest& t) {
             t.tip->add_child(ColorLayer::create({1, 2, 3, 255}, {30, 30}).get());
         }},
        {"the piece moved to the tip",
         [](SubtreeReplayTest& t) {
             RefPtr<ColorLayer> keep = t.piece;
             // One step changes two places: the row loses a child and the tip gains one, so
             // neither subtree may be put in from the old marks.
             t.piece->remove_from_parent();
             t.tip->add_child(keep.get());
         }},
        {"the tip's children removed", [](SubtreeReplayTest& t) { t.tip->remove_all_children(); }},
        {"the picture's texture replaced",
         [](SubtreeReplayTest& t) {
             // The same 20×10 size as the first texture; the bytes and the name are what differ.
             Pixels px{20, 10, std::vector<uint8_t>(20 * 10 * 4, 90)};
             t.picture->set_texture(t.renderer->texture_from_pixels(px, "other"));
         }},
        {"nothing again", [](SubtreeReplayTest&) {}},
    };
    // Gives the first step something to replay from; without it `replayed` would be 0 there and
    // the last check would fail.
    record_replaying();
    for (const Step& step : steps) {
        step.apply(*this);
        // The two recordings may be evaluated in either order, which does no harm because the
        // whole visit leaves the change marks alone.
        EXPECT_EQ(record_replaying(), record_whole()) << step.what;
        // No step touches the backdrop, so at least that subtree can be put in; a recorder that
        // simply visited everything would pass the comparison above but fail here.
        EXPECT_GT(replayed, 0u) << step.what;
    }
}

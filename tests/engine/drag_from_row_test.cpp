// A touch that begins on a tappable row of a list is the row's press until the finger travels along the list's
// axis; then the list takes the touch over and scrolls with the finger.
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

constexpr float kRowHeight = 100;
constexpr float kViewHeight = 300;

class DragFromRowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        list = ListView::create();
        list->set_content_size({400, kViewHeight});
        list->set_position(100, 100);
        scene->add_child(list.get());
        for (int i = 0; i < 10; ++i) {
            auto row = Button::create();
            row->set_content_size({400, kRowHeight});
            row->set_click_callback([this, i](Ref*) { clicks.push_back(i); });
            row->set_touch_callback([this, i](Ref*, TouchEventType t) {
                if (t == TouchEventType::Canceled) cancelled.push_back(i);
            });
            rows.push_back(row);
            list->push_back_item(row.get());
        }
        list->jump_to_top();
    }

    // Touches in design coordinates, sent through the host's window-pixel road.
    void touch(InputEvent::Kind kind, Vec2 design) {
        director().queue_input({kind, director().view()->to_window(design), {}});
        steps(1);
    }
    void begin(Vec2 at) { touch(InputEvent::Kind::TouchBegan, at); }
    void move(Vec2 to) { touch(InputEvent::Kind::TouchMoved, to); }
    void end(Vec2 at) { touch(InputEvent::Kind::TouchEnded, at); }
    /// A finger that goes from `from` to `to` in `moves` even steps and lifts there.
    void drag(Vec2 from, Vec2 to, int moves = 10) {
        begin(from);
        for (int i = 1; i <= moves; ++i) {
            float k = static_cast<float>(i) / static_cast<float>(moves);
            move({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
        }
        end(to);
    }
    /// The centre of a row while the list rests at its top: row 0 is the top one.
    static Vec2 row_centre(int i) { return {300, 100 + kViewHeight - kRowHeight * (static_cast<float>(i) + 0.5f)}; }
    float inner_y() const { return list->inner()->position().y; }

    RefPtr<ListView> list;
    std::vector<RefPtr<Button>> rows;
    std::vector<int> clicks, cancelled;
};

} // namespace

TEST_F(DragFromRowTest, ATapOrAWobbleBelowTheSlopClicksTheRowAndLeavesTheListStill) {
    float top = inner_y();
    struct Case {
        const char* what;
        Vec2 offset;
    };
    const Case cases[] = {
        {"a plain tap", {0, 0}},
        {"a wobble along the axis", {0, Director::kDragSlop - 2}},
        {"a wobble across the axis", {Director::kDragSlop + 20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        Vec2 at = row_centre(1);
        drag(at, {at.x + c.offset.x, at.y + c.offset.y}, 3);
        EXPECT_EQ(clicks, std::vector<int>{1});
        EXPECT_FLOAT_EQ(inner_y(), top);
    }
    EXPECT_TRUE(cancelled.empty());
}

TEST_F(DragFromRowTest, ADragFromARowScrollsWithTheFingerAndClicksNothing) {
    float top = inner_y();
    ASSERT_FLOAT_EQ(top, kViewHeight - 10 * kRowHeight);
    drag(row_centre(2), {row_centre(2).x, row_centre(2).y + 150});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(cancelled, std::vector<int>{2});
    // The content moved the whole way the finger did, the slop included.
    EXPECT_FLOAT_EQ(inner_y(), top + 150);

    // The list stops at its ends, whatever the finger does.
    drag(row_centre(0), {row_centre(0).x, row_centre(0).y - 600}, 1);
    EXPECT_FLOAT_EQ(inner_y(), top);
    EXPECT_TRUE(clicks.empty());

    // After the scroll a tap hits the row that is under the finger now.
    drag(row_centre(2), {row_centre(2).x, row_centre(2).y + 200}, 1);
    drag(row_centre(0), row_centre(0), 0);
    EXPECT_EQ(clicks, std::vector<int>{2});
}

TEST_F(DragFromRowTest, TheRowsPressedLookEndsWhenTheListTakesOver) {
    Vec2 at = row_centre(1);
    begin(at);
    move({at.x, at.y + Director::kDragSlop / 2});
    EXPECT_TRUE(rows[1]->highlighted());
    move({at.x, at.y + Director::kDragSlop + 1});
    EXPECT_FALSE(rows[1]->highlighted());
    EXPECT_EQ(cancelled, std::vector<int>{1});
    // Back over the row, still held: the touch belongs to the list now.
    move(at);
    EXPECT_FALSE(rows[1]->highlighted());
    end(at);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(cancelled, std::vector<int>{1});
}

TEST_F(DragFromRowTest, AHandlerThatRemovesTheListOnCancelEndsTheTouchQuietly) {
    ListView* raw = list.get();
    rows[1]->set_touch_callback([raw](Ref*, TouchEventType t) {
        if (t == TouchEventType::Canceled) raw->remove_from_parent();
    });
    WeakPtr<ListView> weak(list.get());
    list = nullptr;
    drag(row_centre(1), {row_centre(1).x, row_centre(1).y + 100});
    EXPECT_FALSE(weak.alive());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(DragFromRowTest, InNestedListsTheInnermostOneAlongTheDragWins) {
    // Row 1 becomes a horizontal strip of five 200-wide cells, two in sight.
    auto strip = ListView::create();
    strip->set_direction(ScrollView::Direction::Horizontal);
    strip->set_content_size({400, kRowHeight});
    std::vector<int> cell_clicks;
    for (int i = 0; i < 5; ++i) {
        auto cell = Button::create();
        cell->set_content_size({200, kRowHeight});
        cell->set_click_callback([&cell_clicks, i](Ref*) { cell_clicks.push_back(i); });
        strip->push_back_item(cell.get());
    }
    strip->refresh();
    list->remove_item(1);
    list->insert_item(strip.get(), 1);
    list->jump_to_top();
    float top = inner_y();
    float left = strip->inner()->position().x;

    Vec2 cell0 = {200, row_centre(1).y};
    struct Case {
        const char* what;
        Vec2 from, by;
        bool cells_take_touch;
        float strip_moved, list_moved;
    };
    const Case cases[] = {
        {"sideways from a cell scrolls the strip", cell0, {-150, 8}, true, -150, 0},
        {"up from a cell scrolls the list", cell0, {6, 120}, true, 0, 120},
        {"up from the strip itself scrolls the list", cell0, {0, 80}, false, 0, 80},
        {"sideways from a plain row scrolls nothing", row_centre(0), {-150, 0}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->jump_to_top();
        strip->jump_to_top();
        ASSERT_FLOAT_EQ(inner_y(), top);
        cell_clicks.clear();
        clicks.clear();
        for (auto& cell : strip->items()) static_cast<Widget*>(cell.get())->set_touch_enabled(c.cells_take_touch);
        drag(c.from, {c.from.x + c.by.x, c.from.y + c.by.y});
        EXPECT_FLOAT_EQ(strip->inner()->position().x, left + c.strip_moved);
        EXPECT_FLOAT_EQ(inner_y(), top + c.list_moved);
        EXPECT_TRUE(cell_clicks.empty());
    }
    // A sideways drag is no scroll for a vertical list: it stayed the row's press, and ended on the row.
    EXPECT_EQ(clicks, std::vector<int>{0});
}

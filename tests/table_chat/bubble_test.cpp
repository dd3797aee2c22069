// The speech bubble over a seat: sized to its wrapped text, shown on the side asked for, hidden after its
// seconds, and a new message at the same seat replaces it with a fresh time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Game207/chat/chat_node.h"
#include "chat_fixture.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "screen_regions.h"

namespace {

using table_chat_test::ChatTest;

class BubbleTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        node = Game207::ChatNode::CreateChatNode();
        ASSERT_TRUE(node);
        node->set_position(600, 400);
        node->set_visible(false);
        table->add_child(node.get(), 1);
        run_for(0.02f);
    }
    engine::RefPtr<Game207::ChatNode> node;
};

TEST_F(BubbleTest, TheBubbleIsTheWrappedTextPlusItsMarginAndNeverLowerThan200) {
    const struct {
        const char* text;
        bool wraps;
    } cases[] = {
        {"好", false},
        {"快点吧，我等到花儿都谢了！", true},
        {"这是一段很长很长的话，要在四百宽的区域里折成好几行，直到气泡比最小的高度还要高出许多，才能看出高度跟着文字走",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        node->SetChat(true, c.text, 5);
        engine::Text* text = node->text(true);
        engine::ImageView* bubble = node->bubble(true);
        ASSERT_TRUE(text && bubble);
        const engine::Size rendered = text->text_size();
        EXPECT_LE(rendered.width, 400);
        EXPECT_EQ(text->display_text().find('\n') != std::string::npos, c.wraps);
        // The text widget takes the size it renders; the bubble is that + (52, 10), at least 200 high.
        EXPECT_EQ(text->content_size().width, rendered.width);
        EXPECT_EQ(bubble->content_size().width, rendered.width + 52);
        EXPECT_EQ(bubble->content_size().height, std::max(200.0f, rendered.height + 10));
        EXPECT_EQ(text->text(), c.text);
    }
    // A line alone keeps the least height; ten lines are taller than it by their own height.
    node->SetChat(true, "好", 5);
    EXPECT_EQ(node->bubble(true)->content_size().height, 200);
    node->SetChat(true, std::string(30, 'x') + "\n2\n3\n4\n5\n6\n7\n8\n9\n10", 5);
    EXPECT_GT(node->bubble(true)->content_size().height, 400);
}

TEST_F(BubbleTest, OneSideShowsAndBothHideAfterTheSeconds) {
    node->SetChat(false, "不要走，决战到天亮！", 5);
    EXPECT_TRUE(node->visible());
    EXPECT_TRUE(node->bubble(false)->visible());
    EXPECT_FALSE(node->bubble(true)->visible());
    EXPECT_EQ(node->text(false)->text(), "不要走，决战到天亮！");

    run_for(4.9f);
    EXPECT_TRUE(node->bubble(false)->visible());
    run_for(0.2f);
    EXPECT_FALSE(node->bubble(false)->visible());
    EXPECT_FALSE(node->bubble(true)->visible());

    node->SetChat(true, "大家好", 5);
    EXPECT_TRUE(node->bubble(true)->visible());
    EXPECT_FALSE(node->bubble(false)->visible());
}

TEST_F(BubbleTest, ANewMessageReplacesTheBubbleAndStaysItsOwnFullTime) {
    node->SetChat(true, "第一句", 5);
    run_for(3);
    node->SetChat(true, "第二句", 5);
    EXPECT_EQ(node->text(true)->text(), "第二句");
    // The first message's time would end at 5 s; the second keeps its bubble until 8 s.
    run_for(4.8f);
    EXPECT_TRUE(node->bubble(true)->visible());
    run_for(0.3f);
    EXPECT_FALSE(node->bubble(true)->visible());
}

TEST_F(BubbleTest, ScreenshotOfALeftAndARightBubble) {
    node->set_position(360, 260);
    node->SetChat(true, "大家好，很高兴见到各位！", 5);
    auto right = Game207::ChatNode::CreateChatNode();
    ASSERT_TRUE(right);
    right->set_position(1560, 860);
    table->add_child(right.get(), 1);
    right->SetChat(false, "快点吧，我等到花儿都谢了！", 5);
    run_for(0.05f);
    shot("seat_bubbles");

    const engine::Pixels frame = testing_support::draw_screen();
    for (Game207::ChatNode* bubble_node : {node.get(), right.get()}) {
        const bool left = bubble_node == node.get();
        SCOPED_TRACE(left ? "left" : "right");
        const testing_support::ScreenBox box = testing_support::screen_box(*bubble_node->bubble(left));
        // Paper white around the text, the text drawn inside the paper and the paper inside the bubble's box.
        const testing_support::ScreenBox paper = testing_support::screen_box(*bubble_node->paper(left));
        EXPECT_TRUE(paper.inside(box));
        EXPECT_GT(
            testing_support::luma(testing_support::mean_colour(frame, {paper.x + 8, paper.y + paper.h / 2, 12, 12})),
            220);
        EXPECT_TRUE(testing_support::screen_box(*bubble_node->text(left)).inside(paper));
        EXPECT_TRUE(testing_support::drawn_within_its_box(*bubble_node->text(left), 0.02, 4));
    }
    // The left bubble opens up and to the right of its head, the right one down and to the left of its head.
    const testing_support::ScreenBox left_box = testing_support::screen_box(*node->bubble(true));
    const testing_support::ScreenBox right_box = testing_support::screen_box(*right->bubble(false));
    const testing_support::ScreenBox left_head = testing_support::screen_box(*node);
    const testing_support::ScreenBox right_head = testing_support::screen_box(*right);
    EXPECT_GT(left_box.x, left_head.x);
    EXPECT_LT(left_box.y + left_box.h, left_head.y);
    EXPECT_LT(right_box.x + right_box.w, right_head.x);
    EXPECT_GT(right_box.y, right_head.y);
}

} // namespace

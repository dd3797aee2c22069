// The bull table's speech bubbles and chat history: the least heights of a short text with the paper hugging it,
// a second message at a seat replacing the first for its own full time, and the history of 20 rows whose 21st
// reuses the oldest, the own rows at the right edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game103/chat/chat_layer.h"
#include "Game103/chat/chat_node.h"
#include "chat_fixture.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "screen_regions.h"

namespace {

using table_chat_test::ChatTest;
using table_chat_test::kOwnUserId;
using table_chat_test::table_user;

const std::string kLongText =
    "这一把我先抢庄，底分一百，谁有牛牛就快点亮出来，别磨磨蹭蹭的了，大家都等着看牌呢，输赢都是一把的事，"
    "下一把再来过，今天手气看起来还不错，庄家通杀的时候可别说我没提醒过你们，牛九牛八都不稀奇，"
    "五花牛五小牛才叫厉害，炸弹更是难得一见";

class BullBubbleTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        for (int seat = 0; seat < 2; ++seat) {
            seats[seat] = Game103::ChatNode::CreateChatNode();
            ASSERT_TRUE(seats[seat]);
            seats[seat]->set_position(seat == 0 ? 300 : 1600, seat == 0 ? 300 : 800);
            seats[seat]->set_visible(false);
            table->add_child(seats[seat].get(), 1);
        }
        run_for(0.02f);
    }
    engine::RefPtr<Game103::ChatNode> seats[2];
};

TEST_F(BullBubbleTest, AShortTextKeepsTheLeastHeightWhileItsPaperHugsIt) {
    const struct {
        bool left;
        std::string text;
    } cases[] = {
        {true, "好"}, {false, "好"}, {true, "牛牛！"}, {false, "快点吧，我等到花儿都谢了！"}, {true, kLongText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + (c.left ? " left" : " right"));
        Game103::ChatNode& node = *seats[c.left ? 0 : 1];
        node.SetChat(c.left, c.text, 5);
        const engine::Size text = node.text(c.left)->text_size();
        const engine::Size box = node.bubble(c.left)->content_size();
        const engine::Size paper = node.paper(c.left)->content_size();
        EXPECT_LE(text.width, 400);
        EXPECT_EQ(box.width, text.width + 52);
        EXPECT_EQ(box.height, std::max(200.0f, text.height + 10));
        EXPECT_EQ(paper.width, box.width);
        EXPECT_EQ(paper.height, std::min(box.height, std::max(96.0f, text.height + 40)));
        EXPECT_TRUE(node.bubble(c.left)->visible());
        EXPECT_FALSE(node.bubble(!c.left)->visible());

        // The paper keeps to the box's edge nearest the head: the bottom for the left bubble that opens upwards,
        // the top for the right one that opens downwards; the text stands inside it.
        const testing_support::ScreenBox box_seen = testing_support::screen_box(*node.bubble(c.left));
        const testing_support::ScreenBox paper_seen = testing_support::screen_box(*node.paper(c.left));
        EXPECT_TRUE(paper_seen.inside(box_seen.grown(1)));
        if (c.left) {
            EXPECT_NEAR(paper_seen.y + paper_seen.h, box_seen.y + box_seen.h, 1);
        } else {
            EXPECT_NEAR(paper_seen.y, box_seen.y, 1);
        }
        EXPECT_TRUE(testing_support::screen_box(*node.text(c.left)).inside(paper_seen.grown(1)));
    }
    // One line under a least height of 200: the paper is well below it.
    seats[0]->SetChat(true, "好", 5);
    EXPECT_LT(seats[0]->paper(true)->content_size().height * 2, seats[0]->bubble(true)->content_size().height);
}

TEST_F(BullBubbleTest, ASecondMessageWithinFiveSecondsReplacesTheFirstForItsOwnFullTime) {
    for (float gap : {0.5f, 3.0f, 4.9f}) {
        SCOPED_TRACE(gap);
        Game103::ChatNode& node = *seats[0];
        node.SetChat(true, "第一句", 5);
        run_for(gap);
        node.SetChat(true, "第二句", 5);
        EXPECT_EQ(node.text(true)->text(), "第二句");
        EXPECT_TRUE(node.bubble(true)->visible());
        // The first message's time would have ended at 5 s; the second keeps its bubble for 5 s from its own.
        run_for(4.9f);
        EXPECT_TRUE(node.bubble(true)->visible());
        EXPECT_EQ(node.text(true)->text(), "第二句");
        run_for(0.2f);
        EXPECT_FALSE(node.bubble(true)->visible());
        EXPECT_FALSE(node.bubble(false)->visible());
    }
    // A message on the other side replaces the bubble at once; the first side's time does not hide the new one.
    seats[1]->SetChat(true, "左边", 5);
    run_for(2);
    seats[1]->SetChat(false, "右边", 5);
    EXPECT_FALSE(seats[1]->bubble(true)->visible());
    EXPECT_TRUE(seats[1]->bubble(false)->visible());
    run_for(3.5f);
    EXPECT_TRUE(seats[1]->bubble(false)->visible());
    run_for(1.6f);
    EXPECT_FALSE(seats[1]->bubble(false)->visible());
    // The other seat's bubble never showed.
    EXPECT_FALSE(seats[0]->bubble(true)->visible());
}

TEST_F(BullBubbleTest, ScreenshotOfABubbleAtEverySeatOfTheBullTable) {
    // The heads' centres of the bull table, top, left, lower left and right; the right seat's bubble is the
    // "Right" one, opening down and to the left, the others open up and to the right.
    const engine::Vec2 heads[] = {{960, 945}, {99, 615}, {99, 225}, {1820, 615}};
    const char* texts[] = {"快点吧，我等到花儿都谢了！", "好", "牛牛来了，挡都挡不住！", "抢庄"};
    std::vector<engine::RefPtr<Game103::ChatNode>> bubbles;
    for (int seat = 0; seat < 4; ++seat) {
        auto node = Game103::ChatNode::CreateChatNode();
        ASSERT_TRUE(node);
        node->set_position(heads[seat].x, heads[seat].y);
        table->add_child(node.get(), 1);
        node->SetChat(seat != 3, texts[seat], 5);
        bubbles.push_back(node);
    }
    run_for(0.05f);
    shot("bull_seat_bubbles");

    const engine::Pixels frame = testing_support::draw_screen();
    const testing_support::ScreenBox screen{0, 0, options.width, options.height};
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        const bool left = seat != 3;
        Game103::ChatNode& node = *bubbles[seat];
        const testing_support::ScreenBox paper = testing_support::screen_box(*node.paper(left));
        const testing_support::ScreenBox head = testing_support::screen_box(node);
        // The paper stands whole on the screen, white, with the whole text on it, beside its head.
        EXPECT_TRUE(paper.inside(screen));
        EXPECT_GT(
            testing_support::luma(testing_support::mean_colour(frame, {paper.x + 8, paper.y + paper.h / 2, 10, 10})),
            220);
        EXPECT_TRUE(testing_support::screen_box(*node.text(left)).inside(paper));
        EXPECT_TRUE(testing_support::drawn_within_its_box(*node.text(left), 0.02, 4));
        EXPECT_EQ(node.text(left)->display_text().find("..."), std::string::npos);
        if (left) {
            EXPECT_GT(paper.x, head.x);
            EXPECT_LT(paper.y, head.y);
        } else {
            EXPECT_LT(paper.x + paper.w, head.x);
            EXPECT_GT(paper.y + paper.h, head.y);
        }
    }
    // The top seat's two lines were moved down to stay on the screen; a short text there stands where the
    // layout puts the bubble again.
    EXPECT_LT(bubbles[0]->bubble(true)->position().y, 20);
    bubbles[0]->SetChat(true, "好", 5);
    EXPECT_EQ(bubbles[0]->bubble(true)->position().x, 80);
    EXPECT_EQ(bubbles[0]->bubble(true)->position().y, 20);
    EXPECT_EQ(bubbles[1]->bubble(true)->position().y, 20);
}

class BullHistoryTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        room_knows(kOwnUserId, "望岚");
        room_knows(10002, "南山");
        room_knows(10003, "听雨");
        page = Game103::ChatLayer::CreateSelf();
        ASSERT_TRUE(page);
        table->add_child(page.get(), 1);
        run_for(0.02f);
        view = page->widget<engine::ScrollView>("ScrollViewChat");
        ASSERT_NE(view, nullptr);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> found;
        for (const auto& row : page->history()) found.push_back(row->text(row->own())->text());
        return found;
    }
    static std::vector<std::string> numbered(int from, int to) {
        std::vector<std::string> texts;
        for (int i = from; i <= to; ++i) texts.push_back("第" + std::to_string(i) + "句");
        return texts;
    }

    engine::RefPtr<Game103::ChatLayer> page;
    engine::ScrollView* view = nullptr;
    tagUserData own = table_user(kOwnUserId, 1, 1);
    tagUserData nanshan = table_user(10002, 2, 1);
    tagUserData tingyu = table_user(10003, 4, 0);
};

TEST_F(BullHistoryTest, TheOwnRowsStandAtTheRightEdgeEveryoneElsesAtTheLeft) {
    const struct {
        tagUserData* user;
        const char* text;
        bool own;
    } rows[] = {
        {&nanshan, "抢庄！", false},
        {&own, "我不抢", true},
        {&tingyu, kLongText.c_str(), false},
        {&own, "好", true},
        {&own, "再来一把", true},
    };
    for (const auto& r : rows) page->AddChat(r.user, r.text);
    ASSERT_EQ(page->history().size(), std::size(rows));

    const float width = view->content_size().width;
    float total = 0;
    for (const auto& row : page->history()) total += row->content_size().height + 10;
    EXPECT_EQ(view->inner_size().height, std::max(view->content_size().height, total));
    float y = view->inner_size().height;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].text);
        const auto& row = page->history()[i];
        EXPECT_EQ(row->own(), rows[i].own);
        EXPECT_EQ(row->position().x, rows[i].own ? width : 0);
        EXPECT_EQ(row->position().y, y);
        EXPECT_TRUE(row->bubble(rows[i].own)->visible());
        EXPECT_FALSE(row->bubble(!rows[i].own)->visible());
        EXPECT_TRUE(row->head(rows[i].own)->visible());
        EXPECT_FALSE(row->head(!rows[i].own)->visible());
        // A one-liner's row is 300 high; a long text's row grows with it.
        const float text_height = row->text(rows[i].own)->text_size().height;
        EXPECT_EQ(row->content_size().height, std::max(300.0f, text_height + 10));
        y -= row->content_size().height + 10;
    }
    EXPECT_GT(page->history()[2]->content_size().height, 300);
    EXPECT_EQ(view->inner()->position().y, 0);
}

TEST_F(BullHistoryTest, The21stMessageReusesTheOldestRowSoThatTheHistoryShows2To21) {
    const struct {
        int messages;
        int first_shown;
    } cases[] = {{19, 1}, {20, 1}, {21, 2}, {25, 6}, {41, 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messages);
        page = Game103::ChatLayer::CreateSelf();
        table->add_child(page.get(), 1);
        view = page->widget<engine::ScrollView>("ScrollViewChat");
        const Game103::ChatNode2* first_row = nullptr;
        for (int i = 1; i <= c.messages; ++i) {
            page->AddChat(i % 3 == 0 ? &own : &nanshan, "第" + std::to_string(i) + "句");
            if (i == 1) first_row = page->history().front().get();
        }
        EXPECT_EQ(texts(), numbered(c.first_shown, c.messages));
        // At most 20 rows, all children of the scroll view; the 21st message took the first row over.
        EXPECT_EQ(view->inner()->children().size(), static_cast<std::size_t>(std::min(c.messages, 20)));
        if (c.messages == 21) {
            EXPECT_EQ(page->history().back().get(), first_row);
        }
        const auto& newest = page->history().back();
        EXPECT_EQ(newest->position().y - newest->content_size().height - 10, 0);
        page->remove_from_parent();
    }
}

TEST_F(BullHistoryTest, AReusedRowOfAnUploaderWhosePictureIsNotHereKeepsThePictureItShowed) {
    for (int i = 1; i <= 20; ++i) page->AddChat(i == 1 ? &tingyu : &nanshan, "第" + std::to_string(i) + "句");
    ASSERT_EQ(page->history().front()->head(false)->picture(), "res/scene_room/userinfo/user2_04.png");

    // The uploaded-picture bit without a downloaded file: the reused row's head stays as the first message left it,
    // while its text and name are the uploader's.
    room_knows(10009, "远山");
    tagUserData uploader = table_user(10009, 7, 1, 0x1000000);
    page->AddChat(&uploader, "第21句");
    const auto& reused = page->history().back();
    EXPECT_EQ(reused->head(false)->picture(), "res/scene_room/userinfo/user2_04.png");
    EXPECT_TRUE(reused->head(false)->visible());
    EXPECT_EQ(reused->name(false)->text(), "远山");
    EXPECT_EQ(reused->text(false)->text(), "第21句");

    // A fresh row of the same uploader shows what the row's layout gave its head.
    page = Game103::ChatLayer::CreateSelf();
    table->add_child(page.get(), 1);
    page->AddChat(&uploader, "新的一句");
    EXPECT_EQ(page->history().back()->head(false)->picture(), "res/scene_room/man.png");
}

TEST_F(BullHistoryTest, AMessageWithoutAUserAddsNoRow) {
    page->AddChat(nullptr, "无人");
    EXPECT_TRUE(page->history().empty());
    EXPECT_TRUE(view->inner()->children().empty());
}

} // namespace

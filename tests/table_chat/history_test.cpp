// The chat history of the text page: rows stacked from the top, the own on the right edge and everyone else's on
// the left with their heads and names, at most 20 rows with the 21st reusing the oldest.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game207/chat/chat_layer.h"
#include "chat_fixture.h"
#include "core/channel/face_manager.h"
#include "engine/scene/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace {

using table_chat_test::ChatTest;
using table_chat_test::kOwnUserId;
using table_chat_test::table_user;

// Drives the text page alone, without the panel around it. Rows are made by calling AddChat
// directly, so no tap or server message is involved.
class HistoryTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        room_knows(kOwnUserId, "望岚");
        room_knows(10002, "岚岚");
        page = Game207::ChatLayer::CreateSelf();
        ASSERT_TRUE(page);
        table->add_child(page.get(), 1);
        run_for(0.02f);
        view = page->template widget<engine::ScrollView>("ScrollViewChat");
        ASSERT_NE(view, nullptr);
    }
    // Reads every row on the side it was filled for, since a row holds a text widget for each
    // side. The order is the history's own, oldest first.
    std::vector<std::string> texts() const {
        std::vector<std::string> found;
        for (const auto& row : page->history()) found.push_back(row->text(row->own())->text());
        return found;
    }

    engine::RefPtr<Game207::ChatLayer> page;
    // A raw pointer into the page, good only while the page above it is held.
    engine::ScrollView* view = nullptr;
    // The arguments after the id are face and gender, so these two get the stock heads user2_01
    // and user2_03.
    tagUserData own = table_user(kOwnUserId, 1, 1);
    tagUserData other = table_user(10002, 3, 0);
};

TEST_F(HistoryTest, OwnRowsStandAtTheRightEdgeOthersAtTheLeftStackedFromTheTop) {
    page->AddChat(&other, "大家好");
    page->AddChat(&own, "你好，一起来打牌吧，今天手气应该不错，输了也别走");
    page->AddChat(&other, "好");

    const auto& rows = page->history();
    ASSERT_EQ(rows.size(), 3u);
    const float width = view->content_size().width;
    float total = 0;
    // Each row takes its height plus a gap of 10, the last one included: three rows of 300 make
    // 930.
    for (const auto& row : rows) total += row->content_size().height + 10;
    EXPECT_EQ(view->inner_size().width, width);
    // The inner area is never lower than the view, so a few rows still start at the top edge
    // instead of at the foot.
    EXPECT_EQ(view->inner_size().height, std::max(view->content_size().height, total));

    // y counts upward from the foot of the inner area, so the walk starts at its full height and
    // goes down. With the anchor's y at 1, a row's position is its top edge.
    float y = view->inner_size().height;
    for (const auto& row : rows) {
        SCOPED_TRACE(row->text(row->own())->text());
        // An own row has its anchor at its right edge and so lies flush at the full width,
        // whatever its own width is.
        EXPECT_EQ(row->position().x, row->own() ? width : 0);
        EXPECT_EQ(row->position().y, y);
        EXPECT_EQ(row->anchor().x, row->own() ? 1 : 0);
        EXPECT_EQ(row->anchor().y, 1);
        y -= row->content_size().height + 10;
    }
    EXPECT_FALSE(rows[0]->own());
    EXPECT_TRUE(rows[1]->own());
    EXPECT_EQ(view->inner()->position().x, 0);
    EXPECT_EQ(view->inner()->position().y, 0);
}

TEST_F(HistoryTest, ARowShowsItsSidesHeadNameAndBubbleOnly) {
    page->AddChat(&other, "大家好");
    page->AddChat(&own, "来了");
    // Both references are taken after the last add, because adding a row may move the elements of
    // the history.
    auto& left = page->history()[0];
    auto& right = page->history()[1];

    // Each row carries the widgets of both sides, so the hidden side is checked as well as the
    // shown one.
    EXPECT_TRUE(left->bubble(false)->visible());
    EXPECT_TRUE(left->head(false)->visible());
    EXPECT_FALSE(left->bubble(true)->visible());
    EXPECT_FALSE(left->head(true)->visible());
    EXPECT_EQ(left->name(false)->text(), "岚岚");
    EXPECT_EQ(left->head(false)->picture(), "res/scene_room/userinfo/user2_03.png");
    EXPECT_EQ(left->text(false)->text(), "大家好");

    EXPECT_TRUE(right->bubble(true)->visible());
    EXPECT_TRUE(right->head(true)->visible());
    EXPECT_FALSE(right->bubble(false)->visible());
    EXPECT_FALSE(right->head(false)->visible());
    EXPECT_EQ(right->name(true)->text(), "望岚");
    EXPECT_EQ(right->head(true)->picture(), "res/scene_room/userinfo/user2_01.png");

    // One line still makes a bubble 300 high, and the row takes the bubble's size.
    EXPECT_EQ(left->bubble(false)->content_size().height, 300);
    EXPECT_EQ(left->content_size().height, 300);
    // The width follows the text: its drawn width plus a fixed 52.
    EXPECT_EQ(left->content_size().width, left->text(false)->text_size().width + 52);
}

// Faces 1 to 18 have numbered pictures, written with two digits. Face 0 and those from 19 up fall
// back on the gender, where zero gives the woman and any other value, such as 2, the man.
TEST_F(HistoryTest, StockHeadsFollowTheFaceOrTheGender) {
    const struct {
        int face;
        int gender;
        const char* picture;
    } cases[] = {
        {7, 1, "res/scene_room/userinfo/user2_07.png"},
        {12, 0, "res/scene_room/userinfo/user2_12.png"},
        {0, 1, "res/scene_room/man.png"},
        {0, 2, "res/scene_room/man.png"},
        {0, 0, "res/scene_room/woman.png"},
        {18, 0, "res/scene_room/userinfo/user2_18.png"},
        {19, 1, "res/scene_room/man.png"},
        {20, 0, "res/scene_room/woman.png"},
        {0xFFFF, 0, "res/scene_room/woman.png"},
    };
    // Nine messages stay under the limit of 20, so each case gets a fresh row and can't inherit a
    // picture from the case before.
    for (const auto& c : cases) {
        tagUserData user = table_user(10002, c.face, c.gender);
        page->AddChat(&user, "嗨");
        EXPECT_EQ(page->history().back()->head(false)->picture(), c.picture) << c.face << "/" << c.gender;
    }
}

TEST_F(HistoryTest, The21stMessageReusesTheOldestRow) {
    for (int i = 1; i <= 20; ++i) page->AddChat(&other, "消息" + std::to_string(i));
    ASSERT_EQ(page->history().size(), 20u);
    // Kept only to compare addresses: the reused row must be the same object, moved from the front
    // to the back.
    const Game207::ChatNode2* oldest = page->history().front().get();
    const std::size_t children = view->inner()->children().size();

    // An uploaded avatar that the avatar manager has not fetched yet leaves the reused row's picture as it was.
    tagUserData uploader = table_user(10002, 9, 1, 0x1000000);
    page->AddChat(&uploader, "消息21");
    ASSERT_EQ(page->history().size(), 20u);
    EXPECT_EQ(page->history().back().get(), oldest);
    EXPECT_EQ(view->inner()->children().size(), children);
    // The first message is gone with its old row, so the history now runs from 2 to 21.
    EXPECT_EQ(texts().front(), "消息2");
    EXPECT_EQ(texts().back(), "消息21");
    // The picture is the one the row got for the first message, from face 3. The uploader's own
    // face 9 isn't used in the meantime.
    EXPECT_EQ(page->history().back()->head(false)->picture(), "res/scene_room/userinfo/user2_03.png");

    // The newest row lies at the foot of the inner area, which the view shows.
    const auto& newest = page->history().back();
    // The position is the row's top, so taking off its height and the gap must reach 0: a row 300
    // high stands at 310.
    EXPECT_EQ(newest->position().y - newest->content_size().height - 10, 0);
    EXPECT_EQ(view->inner()->position().y, 0);
}

TEST_F(HistoryTest, AnUploadedAvatarThatArrivesLaterReplacesTheSendersHead) {
    tagUserData uploader = table_user(10005, 9, 1, 0x1000000);
    page->AddChat(&other, "大家好");
    page->AddChat(&uploader, "我的头像还在路上");
    auto& plain = page->history()[0];
    auto& row = page->history()[1];
    // Until the avatar manager has the file, the head shows what the row's layout gave it.
    const std::string before = row->head(false)->picture();
    EXPECT_EQ(before, "res/scene_room/man.png");

    // The files must be in place before the message is posted, since the row takes the picture as
    // soon as it hears of it.
    const std::filesystem::path faces = std::filesystem::path(panel_scene().writable_dir()) / "face";
    std::filesystem::create_directories(faces);
    std::filesystem::copy_file(panel_scene().assets() / "res/scene_room/userinfo/user2_02.png", faces / "10005_a.png");
    std::filesystem::copy_file(panel_scene().assets() / "res/scene_room/userinfo/user2_04.png", faces / "10002_b.png");
    // The name begins with the user's id. This one belongs to 10002, who has sent a row but
    // without an uploaded avatar, so neither row may change.
    class_face_file others(std::string("10002_b.png"));
    engine::Director::instance().notifications().post(kMsgUpdateFaceUrl, &others);
    // The stock head of a user without an uploaded avatar stays.
    EXPECT_EQ(plain->head(false)->picture(), "res/scene_room/userinfo/user2_03.png");
    EXPECT_EQ(row->head(false)->picture(), before);

    class_face_file arrived(std::string("10005_a.png"));
    engine::Director::instance().notifications().post(kMsgUpdateFaceUrl, &arrived);
    // Checked straight after the post, with no frame run between: the head is replaced within the
    // call.
    EXPECT_EQ(row->head(false)->picture(), (faces / "10005_a.png").string());
    EXPECT_TRUE(row->head(false)->has_picture());
}

// With no user there is no side, name or head to choose, so the call must leave the history as it
// was.
TEST_F(HistoryTest, AMessageWithoutAUserAddsNoRow) {
    page->AddChat(nullptr, "无人");
    EXPECT_TRUE(page->history().empty());
}

} // namespace

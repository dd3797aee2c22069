// The lobby's lists on the real client: a drag that starts on a row scrolls the list and opens nothing, and a
// tap on a row still opens it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "lobby_drive.h"

using namespace lobby_drive;
using namespace std::chrono_literals;

namespace {

const std::string kScenario = LIST_DRAG_SCENARIO;

class ListDragDriven : public ::testing::Test {
protected:
    void SetUp() override {
        lobby = std::make_unique<Lobby>(kScenario);
        ASSERT_TRUE(lobby->enter_lobby("lobbytest", "lobby123"));
    }
    bool drag(float x1, float y1, float x2, float y2) {
        return lobby->command("drag " + std::to_string(static_cast<int>(x1)) + " " +
                              std::to_string(static_cast<int>(y1)) + " " + std::to_string(static_cast<int>(x2)) + " " +
                              std::to_string(static_cast<int>(y2))) == "{}";
    }
    /// Notices 1..n stored as the client stores those it was handed, before this session's.
    bool keep_older_notices(int n) {
        const auto db = lobby->client().dir() / "client" / "database.db"; // the player who is logged on
        sqlite3* handle = nullptr;
        if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(handle);
            return false;
        }
        sqlite3_busy_timeout(handle, 5000);
        bool ok = true;
        for (int i = 1; i <= n && ok; ++i) {
            const std::string number = std::to_string(i);
            const std::string sql = "insert into notice2(id, type, title, content, date) values(" + number +
                                    ", 0, '第" + number + "条公告', '这是第" + number +
                                    "条公告的内容。', '2024-02-01');";
            ok = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        sqlite3_close(handle);
        return ok;
    }
    static float centre_x(const DrivenNode& n) { return n.x + n.w / 2; }
    static float centre_y(const DrivenNode& n) { return n.y + n.h / 2; }
    std::unique_ptr<Lobby> lobby;
};

} // namespace

TEST_F(ListDragDriven, TheRoomListScrollsFromACardAndATapStillOpensOne) {
    ASSERT_TRUE(lobby->tap(showing(Lobby::kGameIcon)));
    ASSERT_TRUE(lobby->settled(saying("金币场2")));
    const DrivenNode second = *lobby->first(saying("金币场2"));

    // Leftwards from the second card: the cards follow the finger, and no room refuses the player.
    ASSERT_TRUE(drag(centre_x(second), centre_y(second), centre_x(second) - 300, centre_y(second)));
    ASSERT_TRUE(lobby->settled(saying("金币场2")));
    const DrivenNode moved = *lobby->first(saying("金币场2"));
    EXPECT_NEAR(moved.x, second.x - 300, 2);
    EXPECT_EQ(moved.y, second.y);
    EXPECT_FALSE(lobby->wait_for(named("HostDialogText"), 1s));
    std::printf("screenshot: %s\n", lobby->shot("list_drag", "rooms_after_drag").c_str());

    // A tap on the card that the window's edge cut before the drag opens that room (its gold limit refuses).
    ASSERT_TRUE(lobby->tap(saying("金币场6")));
    EXPECT_EQ(lobby->dialog_text(), "您的金币少于5000，不能进入该房间，请明天来签到或马上充值");
}

TEST_F(ListDragDriven, TheNoticeListScrollsFromARowAndATapStillOpensOne) {
    // The client keeps the notices it was handed in the player's store; eleven older ones join this session's.
    ASSERT_TRUE(keep_older_notices(11));
    ASSERT_TRUE(lobby->tap(handled_by("OnClickNotice")));
    ASSERT_TRUE(lobby->wait_for(named("TextTitle")) && lobby->settled(named("TextTitle")));
    const std::vector<DrivenNode> before = top_down(lobby->all(named("TextTitle")));
    ASSERT_GE(before.size(), 4u);
    const DrivenNode row = before[1];

    // Upwards from the second row: the rows follow the finger, and no notice opens.
    ASSERT_TRUE(drag(centre_x(row), centre_y(row), centre_x(row), centre_y(row) - 250));
    ASSERT_TRUE(lobby->settled(saying(row.text)));
    const DrivenNode moved = *lobby->first(saying(row.text));
    EXPECT_NEAR(moved.y, row.y - 250, 2);
    EXPECT_EQ(moved.x, row.x);
    EXPECT_FALSE(lobby->wait_for(named("TextNotice"), 1s));
    std::printf("screenshot: %s\n", lobby->shot("list_drag", "notices_after_drag").c_str());

    // A tap on a row that the drag brought into sight opens that notice.
    const DrivenNode view = *lobby->first(named("ScrollViewNotice"));
    std::optional<DrivenNode> lower;
    for (const DrivenNode& title : top_down(lobby->all(named("TextTitle")))) {
        const bool seen_before =
            std::any_of(before.begin(), before.end(), [&](const DrivenNode& b) { return b.text == title.text; });
        if (!seen_before && title.y + title.h <= view.y + view.h) lower = title;
    }
    ASSERT_TRUE(lower);
    ASSERT_TRUE(lobby->tap(saying(lower->text)));
    ASSERT_TRUE(lobby->wait_for(named("TextNotice")));
    const std::string number = lower->text.substr(0, lower->text.find("条")); // "第N"
    EXPECT_EQ(lobby->first(named("TextNotice"))->text, "这是" + number + "条公告的内容。");
}

// The notice panel and the bills page in this process.
#include "core/data/global_data.h"
#include "engine/net/http_request.h"
#include "engine/ui/scroll_view.h"
#include "lobby/bills/payment_layer.h"
#include "lobby/bills/payment_node.h"
#include "lobby/notices/notice_detail_layer.h"
#include "lobby/notices/notice_layer.h"
#include "lobby/notices/notice_node.h"
#include "lobby_fixture.h"
#include "ui/loading_layer.h"

namespace {

// The arguments are pasted into the JSON unescaped, so a title or content with a quote or
// backslash in it would break the body. In the tests below type 0 lights the hint and type 3 opens
// the detail.
engine::HttpResponse notice_response(int id, int type, const std::string& title = "维护",
                                     const std::string& content = "周四停服") {
    engine::HttpResponse r;
    r.succeeded = true;
    r.code = 200;
    r.body = R"({"rescode":0,"resmsg":"","resdata":{"id":)" + std::to_string(id) + R"(,"type":)" +
             std::to_string(type) + R"(,"title":")" + title + R"(","content":")" + content + R"("}})";
    return r;
}

// Counts the global store, not the panel's rows, which can still be empty while a notice is
// already stored.
int stored_notices() {
    std::vector<struct_notice_data> all;
    g_the_global_data.get_all_notice(all);
    return static_cast<int>(all.size());
}

// Leaving out b keeps nick1 empty, and a seat without a nickname gets no visible player line:
// bill(200, "丙", 2) shows one line, a bill with two names shows two.
struct_bill_data bill(int time, const std::string& a, int sa, const std::string& b = "", int sb = 0) {
    struct_bill_data d;
    d.gametime = time;
    d.kindid = 207;
    d.nick0 = a;
    d.score0 = sa;
    d.nick1 = b;
    d.score1 = sb;
    return d;
}

} // namespace

// Replies go straight into on_http_notice, without a request. Each test then looks at what a reply
// can change: the stored notices, the hint, the detail, the message boxes and the stored day.
class Notices : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        enter_lobby(); // fetched today already: these tests hand the panel its replies
        // Cleared after enter_lobby so that the stored day tells whether a reply counted: 0 means
        // still to be fetched, get_day() means done for today.
        g_the_global_data.set_notice_day(0);
        notices = scene->notice_layer();
        ASSERT_NE(notices, nullptr);
    }
    bool hint_lit() { return find("ImageNoticeHint")->visible(); }
    bool detail_shown() { return notices->detail()->visible_in_tree(); }
    NoticeLayer* notices = nullptr;
};

TEST_F(Notices, ANewNoticeOpensOrLightsTheHintByItsType) {
    auto popup = notice_response(3, 3, "新春活动", "每日登录领红包");
    notices->on_http_notice(&popup);
    EXPECT_EQ(stored_notices(), 1);
    EXPECT_TRUE(detail_shown());
    EXPECT_FALSE(hint_lit());
    EXPECT_EQ(notices->detail()->find_as<engine::Text>("TextTitle")->text(), "新春活动");
    EXPECT_EQ(g_the_global_data.get_notice_day(), class_global_data::get_day());
    EXPECT_TRUE(notices->notices().empty()); // rows are built when the panel is shown
    tap(by_handler(notices->detail(), "OnClickClose"));
    run_for(0.4f);
    EXPECT_FALSE(detail_shown());
}

TEST_F(Notices, ANewNoticeOfTypeZeroLightsTheHintUntilThePanelIsShown) {
    auto flag = notice_response(4, 0);
    notices->on_http_notice(&flag);
    EXPECT_EQ(stored_notices(), 1);
    EXPECT_FALSE(detail_shown());
    EXPECT_TRUE(hint_lit());
    layer->OnClickButtonNotice(nullptr);
    EXPECT_FALSE(hint_lit());
    run_for(0.3f);
    EXPECT_EQ(notices->notices().size(), 1u);
}

TEST_F(Notices, TheStoredNewestNoticeChangesNothingButCountsAsFetched) {
    auto first = notice_response(4, 0);
    notices->on_http_notice(&first);
    // The first reply lit the hint. It is put out by hand so that the check below shows whether
    // the second reply lights it again.
    find("ImageNoticeHint")->set_visible(false);
    // The first reply also stamped the day. Without this reset the last check would pass even if
    // the repeated reply stamped nothing.
    g_the_global_data.set_notice_day(0);
    // Same id, but of the type that opens the detail when new, so a closed detail shows that a
    // known id outweighs the type.
    auto again = notice_response(4, 3);
    notices->on_http_notice(&again);
    EXPECT_EQ(stored_notices(), 1);
    EXPECT_FALSE(hint_lit());
    EXPECT_FALSE(detail_shown());
    EXPECT_EQ(g_the_global_data.get_notice_day(), class_global_data::get_day());
}

TEST_F(Notices, AFailedReplyIsReportedAndLeavesTheDayForAnotherTry) {
    engine::HttpResponse failed;
    failed.succeeded = false;
    failed.code = 500;
    failed.error = "boom";
    notices->on_http_notice(&failed);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "获取公告信息失败...(500) boom");
    EXPECT_EQ(g_the_global_data.get_notice_day(), 0);
    // Without a response there is no code or error to append, so the text ends after the dots. The
    // newest box is read because the earlier failure raised one too.
    notices->on_http_notice(nullptr);
    EXPECT_EQ(boxes.back().text, "获取公告信息失败...");
    EXPECT_EQ(stored_notices(), 0);
}

TEST_F(Notices, AReplyAfterLeavingTheLobbyIsDropped) {
    // Set before the reply comes in, as when the player enters a game with the request still
    // running. Even a notice that would pop up must then leave no trace.
    g_the_global_data.set_curr_scene(kSceneGame);
    auto popup = notice_response(3, 3);
    notices->on_http_notice(&popup);
    EXPECT_EQ(stored_notices(), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(g_the_global_data.get_notice_day(), 0);
}

TEST_F(Notices, RowsFollowStorageOrderNewestOnTop) {
    // The ids are out of order on purpose: storing 5, 9, 7 must show 7, 9, 5 from the top, while
    // sorting by id would show 9, 7, 5.
    for (int id : {5, 9, 7}) g_the_global_data.set_last_notice(id, 0, "公告" + std::to_string(id), "内容", "");
    notices->ShowLayer(true);
    run_for(0.3f);
    std::vector<std::pair<float, std::string>> rows;
    auto* list = scene->find_as<engine::ScrollView>("ScrollViewNotice");
    for (const auto& child : list->inner()->children())
        if (auto* row = dynamic_cast<NoticeNode*>(child.get()))
            rows.push_back({row->position().y, row->find_as<engine::Text>("TextTitle")->text()});
    ASSERT_EQ(rows.size(), 3u);
    // y grows upwards, so descending y is the order from top to bottom. The order of the children
    // is not relied on.
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first > b.first; });
    EXPECT_EQ(rows[0].second, "公告7");
    EXPECT_EQ(rows[1].second, "公告9");
    EXPECT_EQ(rows[2].second, "公告5");
    // A tap on a row opens its whole text.
    tap(list->inner()->children().front()->find("ButtonBack"));
    EXPECT_TRUE(detail_shown());
}

TEST_F(Notices, AnEmptyListIsTriedAgainOnTheNextShowing) {
    notices->ShowLayer(true);
    run_for(0.3f);
    EXPECT_TRUE(notices->notices().empty());
    notices->ShowLayer(false);
    run_for(0.3f);
    EXPECT_FALSE(notices->visible());
    auto flag = notice_response(4, 0, "停服", "周四");
    notices->on_http_notice(&flag);
    // The first showing found nothing to build. Had it marked the rows as built, this second
    // showing would still have none.
    notices->ShowLayer(true);
    run_for(0.3f);
    EXPECT_EQ(notices->notices().size(), 1u);
}

TEST_F(Notices, ALongTextStartsAtTheTopOfItsScrollArea) {
    std::string content;
    for (int i = 0; i < 60; ++i) content += "适度游戏益脑，沉迷游戏伤身。";
    notices->ShowNoticeDetail("长公告", content.c_str());
    auto* text = notices->detail()->find_as<engine::Text>("TextNotice");
    auto* view = notices->detail()->find_as<engine::ScrollView>("ScrollViewNotice");
    // Confirms that the text really overflows the view; with a short text the two checks below
    // would say little about scrolling.
    EXPECT_GT(view->inner_size().height, view->content_size().height);
    EXPECT_FLOAT_EQ(text->position().y, view->inner_size().height);
    EXPECT_FLOAT_EQ(view->scrolled_percent(), 0);
}

// Bills travel through the global list: arrive() appends them and posts kMsgUpdateBill, and the
// page builds its rows over the following frames. Frames must therefore run before rows() is read.
class Bills : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        enter_lobby();
        page = scene->payment_layer();
        ASSERT_NE(page, nullptr);
    }
    // All bills are appended before the single post, so the page learns of them as one arrival.
    // Pass them oldest first, since the last one appended becomes row 1.
    void arrive(std::vector<struct_bill_data> more) {
        for (auto& b : more) g_the_global_data.bills.push_back(b);
        engine::Director::instance().notifications().post(kMsgUpdateBill);
    }
    /// The rows from the top: number, game, first player's line, and how many player lines are shown.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (const auto& item : page->list()->items()) {
            // Relies on the list holding nothing but PaymentNode items.
            auto* row = dynamic_cast<PaymentNode*>(item.get());
            int shown = 0;
            for (int i = 0; i < PaymentNode::kSeats; ++i)
                if (row->find("Text_NickName_" + std::to_string(i))->visible()) ++shown;
            // "1 丁:3 2" reads as row number 1, first player 丁 with score 3, two player lines
            // shown.
            out.push_back(row->index_text()->text() + " " + row->find_as<engine::Text>("Text_NickName_0")->text() +
                          " " + std::to_string(shown));
        }
        return out;
    }
    PaymentLayer* page = nullptr;
};

TEST_F(Bills, RowsAreNumberedFromTheNewestOnTopAndRenumberedForNewOnes) {
    arrive({bill(100, "甲", 1, "乙", -1), bill(200, "丙", 2), bill(300, "丁", 3, "戊", -3)});
    EXPECT_TRUE(page->loading()->visible());
    run_for(0.1f);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 丁:3 2", "2 丙:2 1", "3 甲:1 2"}));
    EXPECT_FALSE(page->loading()->visible());
    // Two more bills take numbers 1 and 2, so the standing rows 1 to 3 must become 3 to 5.
    arrive({bill(400, "己", 4), bill(500, "庚", 5)});
    run_for(0.1f);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 庚:5 1", "2 己:4 1", "3 丁:3 2", "4 丙:2 1", "5 甲:1 2"}));
    engine::Director::instance().notifications().post(kMsgUpdateBill); // nothing new
    run_for(0.1f);
    EXPECT_EQ(rows().size(), 5u);
    EXPECT_EQ(rows().front(), "1 庚:5 1");
}

TEST_F(Bills, ALongHistoryIsBuiltThreeRowsAFrame) {
    std::vector<struct_bill_data> many;
    for (int i = 0; i < 50; ++i) many.push_back(bill(1000 + i, "玩家" + std::to_string(i), i));
    arrive(many);
    const float frame = static_cast<float>(engine::Director::instance().frame_interval());
    // The extra millisecond keeps rounding from falling just short of a frame. Up to two batches
    // of three are allowed, hence the limit of 6.
    run_for(frame + 0.001f);
    EXPECT_LE(page->list()->items().size(), 6u);
    // 50 rows at three a frame take 17 batches: 16 of three make 48, and the last brings 2.
    run_for(frame * 17);
    ASSERT_EQ(page->list()->items().size(), 50u);
    EXPECT_EQ(rows().front(), "1 玩家49:49 1");
    EXPECT_EQ(rows().back(), "50 玩家0:0 1");
}

TEST_F(Bills, ThePageDropsInLoadsTheBillsAndReturns) {
    g_the_global_data.add_game_his(bill(1715000000, "南山", 12, "听雨", -12));
    layer->OnClickFBill(nullptr);
    run_for(0.6f);
    // The page is in view at y 0; after the back key it rests one screen height higher, out of
    // sight.
    EXPECT_EQ(page->position().y, 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 南山:12 2"}));
    back_key();
    run_for(0.3f);
    EXPECT_EQ(page->position().y, engine::Director::instance().visible_size().height);
}

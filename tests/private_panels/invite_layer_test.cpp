// The invite panel of a private table: its presence polls, its friend-list request, its rows and its WeChat
// button.
#include <algorithm>
#include <cstdio>
#include <map>

#include "core/data/global_data.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "panel_fixture.h"
#include "screen_regions.h"
#include "social/friend_events.h"
#include "social/invite_layer.h"
#include "social/user_item_node.h"
#include "ui/loading_layer.h"

namespace private_panels {
namespace {

using testing_support::draw_screen;
using testing_support::drawn_within_its_box;
using testing_support::mean_colour;
using testing_support::screen_box;
using testing_support::ScreenBox;

// Runs the invite panel inside a host that records what the panel sends, and counts engine steps
// to time it. Showing the panel starts a slide, and once that ends the panel either fills its list
// from the global friend map or asks for a fresh list if the stale flag is set. While it is shown,
// its ticks send presence polls. Taps leave by two routes: the WeChat button posts a notification,
// collected in invitations, and a friend row reports to the host.
class Invite : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The ids are out of order on purpose of the checks: rows are expected by ascending id.
        // The third value is the presence, here 0 for offline, 1 for online and 207001 for a game.
        // Friend 40 is only a request sent, so it gets no row.
        set_friends({
            friend_record(31, "南山", 0, kFriendTypeFriend, 9200),
            friend_record(12, "清风", 1, kFriendTypeFriend, 86000, 12, 3),
            friend_record(25, "听雨", 207001, kFriendTypeFriend, 1520000, 40, 4),
            friend_record(40, "远客", 1, kFriendTypeRequestSent),
            friend_record(7, "白鹭", 0, kFriendTypeFriend, 315000, 5, 6),
        });
        auto panel = InviteLayer::CreateSelf();
        ASSERT_TRUE(panel);
        host->add_child(panel.get(), 9);
        invite = panel.get();
        host->invite = invite;
        ASSERT_NE(invite->friend_list(), nullptr);
        engine::Director::instance().notifications().add_observer(host, kMsgInviteMessage, [this](void* object) {
            auto* from = static_cast<InviteLayer*>(object);
            // -1 marks a message that came without its panel, so it cannot pass for a real invite
            // mode.
            invitations.push_back(from ? from->invite_mode : -1);
        });
    }
    void TearDown() override {
        // The callback writes to this fixture's invitations, so it is taken off before the base
        // class tears down.
        engine::Director::instance().notifications().remove_observer(host, kMsgInviteMessage);
        PanelTest::TearDown();
    }

    /// The engine steps at which "fstat" went out.
    std::vector<long> polls() const {
        std::vector<long> at;
        for (const auto& c : host->sent)
            if (c.cmd == "fstat") at.push_back(c.step);
        return at;
    }
    int sent(const std::string& cmd) const {
        return static_cast<int>(
            std::count_if(host->sent.begin(), host->sent.end(), [&](const sent_command& c) { return c.cmd == cmd; }));
    }
    std::vector<int> row_ids() const {
        std::vector<int> ids;
        // A row's tag is its friend's id, and the items come in list order, so the result checks
        // order as well as content.
        for (const auto& item : invite->friend_list()->items()) ids.push_back(item->tag());
        return ids;
    }

    InviteLayer* invite = nullptr;
    std::vector<int> invitations;
};

TEST_F(Invite, TheFirstPollGoesOutAtTheFirstTickAfterShowingAndNoneWhileHidden) {
    // 12 seconds would hold at least one poll if the timer ran while hidden, as polls are about 5
    // to 6 seconds apart.
    run_for(12);
    EXPECT_TRUE(polls().empty()) << "hidden: no poll";

    const long shown_at = steps;
    invite->ShowLayer(true);
    run_for(1.0f);
    ASSERT_EQ(polls().size(), 1u) << "the first tick after showing polls";
    // 100 steps make one second, so the first poll is due within one tick and does not wait for
    // the 5 second sum.
    EXPECT_LE(polls()[0] - shown_at, 100);
    for (const auto& c : host->sent) {
        EXPECT_EQ(c.msg.userid, 0);
        EXPECT_EQ(c.msg.opcode, -1);
        EXPECT_TRUE(c.msg.num.empty());
    }

    run_for(30);
    const std::vector<long> at = polls();
    // With at most 6.01 seconds between polls, 30 more seconds hold at least four, which makes
    // five with the first.
    ASSERT_GE(at.size(), 5u);
    for (size_t i = 1; i < at.size(); ++i) {
        // Whole 1 s ticks: the sum first passes 5.0 after the fifth or the sixth tick.
        EXPECT_GE(at[i] - at[i - 1], 500) << i;
        EXPECT_LE(at[i] - at[i - 1], 601) << i;
    }

    invite->ShowLayer(false);
    const size_t before = polls().size();
    run_for(20);
    EXPECT_EQ(polls().size(), before);
    EXPECT_FALSE(invite->active);

    // Showing the panel makes the next tick poll again. One second is enough here, although the
    // ordinary wait is over 5 seconds.
    invite->ShowLayer(true);
    run_for(1.0f);
    EXPECT_EQ(polls().size(), before + 1) << "showing again polls at the next tick";
}

TEST_F(Invite, TheTickRuleSumsTheTimeBetweenPolls) {
    invite->ShowLayer(true);
    run_for(0.3f);
    // The poll caused by showing is dropped and the timer set to zero, so that the sums below
    // start from a known point.
    host->sent.clear();
    invite->status_timer = 0;
    // Six ticks of 1 reach 6 at index 5 and poll. Then 2.5 + 2.5 is exactly 5.0, which is not
    // enough, and the 0.5 at index 8 makes 5.5. The last tick of 7 passes by itself. These values
    // are exact in binary, so no rounding blurs the limit.
    const float ticks[] = {1, 1, 1, 1, 1, 1, 2.5f, 2.5f, 0.5f, 7};
    std::vector<int> polled_after;
    for (int i = 0; i < 10; ++i) {
        const size_t before = host->sent.size();
        invite->on_update(ticks[i]);
        if (host->sent.size() > before) polled_after.push_back(i);
    }
    // 5.0 itself does not pass; the timer restarts at each poll.
    EXPECT_EQ(polled_after, (std::vector<int>{5, 8, 9}));
}

TEST_F(Invite, WithoutAFriendHostNothingIsSentAndAStaleListStillShowsTheOverlay) {
    auto orphan = InviteLayer::CreateSelf();
    ASSERT_TRUE(orphan);
    // Added to the scene and not to the host, so the panel has no friend host above it to send
    // through.
    scene->add_child(orphan.get(), 9);
    g_the_global_data.friend_list_stale = 1;
    orphan->ShowLayer(true);
    run_for(8);
    EXPECT_TRUE(host->sent.empty());
    ASSERT_NE(orphan->loading(), nullptr);
    EXPECT_TRUE(orphan->loading()->visible());
    // With the list stale and nobody to ask, the overlay stays up and no rows are made.
    EXPECT_TRUE(orphan->friend_list()->items().empty());
}

TEST_F(Invite, AStaleFriendListIsAskedForOnceTheSlideEnds) {
    g_the_global_data.friend_list_stale = 1;
    invite->ShowLayer(true);
    // The slide ends somewhere between 0.1 and 0.3 seconds after showing, and the two checks stand
    // on either side of that moment.
    run_for(0.1f);
    EXPECT_EQ(sent("flist"), 0) << "not before the slide has ended";
    run_for(0.2f);
    EXPECT_EQ(sent("flist"), 1);
    ASSERT_NE(invite->loading(), nullptr);
    EXPECT_TRUE(invite->loading()->visible());
    EXPECT_TRUE(row_ids().empty());

    // The friend host's part when the reply has arrived.
    g_the_global_data.friend_list_stale = 0;
    invite->loading()->ShowLoading(false, "", 10);
    invite->CreateFriendListItem();
    EXPECT_EQ(row_ids(), (std::vector<int>{7, 12, 25, 31}));
}

TEST_F(Invite, RowsAreAppendedOnceEachAndStayWhenHidden) {
    invite->ShowLayer(true);
    run_for(0.3f);
    EXPECT_EQ(sent("flist"), 0);
    EXPECT_EQ(row_ids(), (std::vector<int>{7, 12, 25, 31}));
    const auto* first = dynamic_cast<UserItemNode*>(invite->friend_list()->item(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->list_type(), social::kListInvite);
    EXPECT_FLOAT_EQ(first->content_size().width, invite->friend_list()->inner_size().width);
    EXPECT_FLOAT_EQ(first->back()->content_size().width, first->content_size().width);

    // Friend 3 is new and 40 has turned from a request into a friend. Filling again skips the ids
    // that already have a row and adds the others at the end, so 3 comes after 31 although it is
    // the smallest id.
    g_the_global_data.friends[3] = friend_record(3, "晚照", 1);
    g_the_global_data.friends[40].ftype = kFriendTypeFriend;
    invite->CreateFriendListItem();
    EXPECT_EQ(row_ids(), (std::vector<int>{7, 12, 25, 31, 3, 40}));

    tap(invite->find("ImageBack"));
    EXPECT_FALSE(invite->active);
    run_for(0.3f);
    // Hiding keeps the six rows, so the next showing need not build them again.
    EXPECT_EQ(row_ids().size(), 6u);
}

TEST_F(Invite, TheWeChatButtonInvitesInModeOneAndKeepsThePanelOpen) {
    invite->ShowLayer(true);
    run_for(0.3f);
    tap(by_handler(invite, "OnBtnInvite"));
    // One tap gives exactly one message, and the mode is already set on the panel when the
    // observer reads it.
    EXPECT_EQ(invitations, std::vector<int>{InviteLayer::kInviteByWeChat});
    EXPECT_EQ(invite->invite_mode, 1);
    EXPECT_TRUE(invite->active);
    EXPECT_TRUE(invite->find("ImageBack")->visible());
}

TEST_F(Invite, ATapOnAFriendRowGoesToTheHostWithTheRow) {
    invite->ShowLayer(true);
    run_for(0.3f);
    // Item 0 is friend 7, so item 1 is friend 12.
    auto* row = dynamic_cast<UserItemNode*>(invite->friend_list()->item(1));
    ASSERT_NE(row, nullptr);
    tap(row->back());
    ASSERT_FALSE(host->events.empty());
    // The event carries the row's own address, which lets the host know which friend was tapped.
    EXPECT_EQ(host->events.back(),
              std::make_pair(static_cast<int>(social::kFriendEventRowTapped), static_cast<void*>(row)));
    EXPECT_TRUE(invitations.empty()) << "the row itself invites nobody";
}

/// How a presence lamp looks: green online, orange in a game, grey offline.
enum class lamp_look { online, in_game, offline, other };

// Sorts a mean colour by which channel leads. For example (120, 200, 90) is online because 200 >
// 170, (230, 150, 40) is in_game because 230 > 120, and (128, 130, 125) is offline with a spread
// of 5. The order of the tests does not matter: the first needs more green than red, the second
// more red than green, and a spread under 24 rules out both.
lamp_look look_of(engine::Color4B c) {
    if (c.g > c.r + 50 && c.g > c.b) return lamp_look::online;
    if (c.r > c.b + 80 && c.r > c.g) return lamp_look::in_game;
    if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 24) return lamp_look::offline;
    return lamp_look::other;
}

TEST_F(Invite, EachRowShowsItsTextsAndItsLampAndThePanelStandsWholeAtTheRight) {
    invite->ShowLayer(true);
    run_for(0.3f);
    const engine::Pixels frame = draw_screen();
    const ScreenBox panel = screen_box(*invite->find("ImageInviteBack"));
    // The window is 1280 wide, so the panel ends at its edge, and the check on x below keeps it
    // within the right half.
    EXPECT_EQ(panel.x + panel.w, 1280) << "slid in to the window's right edge";
    EXPECT_EQ(panel.y, 0);
    EXPECT_GT(panel.x, 640);

    const ScreenBox list = screen_box(*invite->friend_list());
    // The expected lamps follow the presences given in SetUp: 0 is offline, 1 online and 207001 in
    // a game. The map is read with at(), so a row with an unexpected id throws instead of adding
    // an entry.
    const std::map<int, std::pair<std::string, lamp_look>> shown = {{7, {"白鹭", lamp_look::offline}},
                                                                    {12, {"清风", lamp_look::online}},
                                                                    {25, {"听雨", lamp_look::in_game}},
                                                                    {31, {"南山", lamp_look::offline}}};
    ASSERT_EQ(invite->friend_list()->items().size(), shown.size());
    for (const auto& item : invite->friend_list()->items()) {
        auto* row = dynamic_cast<UserItemNode*>(item.get());
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->tag());
        // The four rows fit the list without scrolling, so each has to lie wholly inside it.
        EXPECT_TRUE(screen_box(*row).inside(list));
        auto* nickname = dynamic_cast<engine::Text*>(row->find("Text_nickname"));
        ASSERT_NE(nickname, nullptr);
        EXPECT_EQ(nickname->text(), shown.at(row->tag()).first);
        for (const char* part : {"Text_nickname", "Text_gold", "Text_Diamond"})
            EXPECT_TRUE(drawn_within_its_box(*row->find(part))) << part;
        engine::Node* lamp = row->find("Image_online");
        ASSERT_NE(lamp, nullptr);
        EXPECT_TRUE(drawn_within_its_box(*lamp));
        const ScreenBox box = screen_box(*lamp);
        // A square at the lamp's left end, as wide as the lamp is high. Shrinking it keeps the
        // edge of the light and the ground around it out of the mean colour.
        const ScreenBox dot = ScreenBox{box.x, box.y, box.h, box.h}.grown(-box.h / 3); // the lamp's round light
        EXPECT_EQ(look_of(mean_colour(frame, dot)), shown.at(row->tag()).second);
    }
    EXPECT_TRUE(drawn_within_its_box(*by_handler(invite, "OnBtnInvite"), 0.3));
    std::printf("screenshot: %s\n", shot("invite_layer").c_str());
}

} // namespace
} // namespace private_panels

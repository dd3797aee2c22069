// The friend picker of a new private table: its list, its head strip and its hint, tapped as a player taps.
#include <algorithm>

#include "core/data/global_data.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "panel_fixture.h"
#include "screen_regions.h"
#include "social/friend_events.h"
#include "social/open_room_layer.h"
#include "social/user_head_node.h"
#include "social/user_item_node.h"

namespace private_panels {
namespace {

using testing_support::changed_outside;
using testing_support::changed_within;
using testing_support::draw_screen;
using testing_support::drawn_within_its_box;
using testing_support::luma;
using testing_support::mean_colour;
using testing_support::screen_box;
using testing_support::ScreenBox;

// Drives the friend picker through taps and reads the result back from its nodes.
// CreateFriendListItem builds the rows from the global friend map, and ticking a row adds a head
// to the strip while unticking removes it. The hint text shows while no row is ticked. Next passes
// the set of ticked ids to the host, and every way of closing the panel empties it, so open() has
// to fill it again before each use.
class Picker : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // 12, 18 and 25 are present, with presences 1, 2 and 207001, while 7 and 30 are offline.
        // 40 and 41 are requests, sent and received, and must not be listed.
        set_friends({
            friend_record(30, "南山", 0, kFriendTypeFriend, 9200),
            friend_record(12, "清风", 1, kFriendTypeFriend, 86000, 12, 3),
            friend_record(25, "听雨", 207001, kFriendTypeFriend, 1520000, 40, 4),
            friend_record(7, "白鹭", 0, kFriendTypeFriend, 315000, 5, 6),
            friend_record(40, "远客", 1, kFriendTypeRequestSent),
            friend_record(41, "路人", 2, kFriendTypeRequestReceived),
            friend_record(18, "松涛", 2, kFriendTypeFriend, 42000, 2, 9),
        });
        auto panel = OpenRoomLayer::CreateSelf();
        ASSERT_TRUE(panel);
        host->add_child(panel.get(), 8);
        picker = panel.get();
        host->picker = picker;
        picker->set_visible(false);
        ASSERT_NE(picker->friend_list(), nullptr);
        ASSERT_NE(picker->head_strip(), nullptr);
    }

    /// Fills and slides the picker in, as the friend host does for the card-friend page.
    void open() {
        // Showing the picker does not fill it, so the rows are made first.
        picker->CreateFriendListItem();
        picker->ShowLayer(true);
        // Long enough for the slide to end, so that taps and positions refer to the final place.
        run_for(0.3f);
    }

    /// The rows from the top of the list down.
    std::vector<UserItemNode*> rows() const {
        std::vector<UserItemNode*> out;
        for (const auto& child : picker->friend_list()->inner()->children())
            if (auto* r = dynamic_cast<UserItemNode*>(child.get())) out.push_back(r);
        // y grows upwards, so the larger y stands higher on the screen. Sorting by position checks
        // what the player sees, whatever order the children were added in.
        std::stable_sort(
            out.begin(), out.end(), [](UserItemNode* a, UserItemNode* b) { return a->position().y > b->position().y; });
        return out;
    }
    // Looks the row up afresh on every call, because filling or hiding the picker replaces or
    // removes the rows and an older pointer may then be dead. Returns null for an id without a
    // row.
    UserItemNode* row_of(int id) const {
        for (UserItemNode* r : rows())
            if (r->tag() == id) return r;
        return nullptr;
    }
    std::vector<int> row_ids() const {
        std::vector<int> ids;
        for (UserItemNode* r : rows()) ids.push_back(r->tag());
        return ids;
    }
    /// The heads of the strip, left to right, as (user id, x).
    std::vector<std::pair<int, float>> heads() const {
        std::vector<std::pair<int, float>> out;
        // Children that are not heads are skipped. The sort by x below makes the result
        // independent of the order in which the heads were added.
        for (const auto& child : picker->head_strip()->inner()->children())
            if (auto* h = dynamic_cast<UserHeadNode*>(child.get())) out.emplace_back(h->tag(), h->position().x);
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second < b.second; });
        return out;
    }
    std::vector<int> head_ids() const {
        std::vector<int> ids;
        for (auto& [id, x] : heads()) ids.push_back(id);
        return ids;
    }
    bool tip_shown() const { return picker->find("Text_Tip")->visible(); }

    OpenRoomLayer* picker = nullptr;
};

TEST_F(Picker, ListsPresentFriendsAboveOfflineOnesInAscendingIdsAndLeavesRequestsOut) {
    open();
    EXPECT_EQ(row_ids(), (std::vector<int>{12, 18, 25, 7, 30}));
    const std::vector<UserItemNode*> listed = rows();
    ASSERT_EQ(listed.size(), 5u);
    // Rows stand one row height apart from the top of the list, 10 in from its left edge.
    const float row_height = listed[0]->content_size().height;
    const float top = picker->friend_list()->inner_size().height;
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_FLOAT_EQ(listed[i]->position().x, 10);
        // A row's y is its lower edge. With rows 100 high and an inner height of 500, the five
        // rows would stand at 400, 300, 200, 100 and 0.
        EXPECT_FLOAT_EQ(listed[i]->position().y, top - row_height * static_cast<float>(i + 1));
        EXPECT_EQ(listed[i]->list_type(), social::kListOpenRoomPick);
        EXPECT_TRUE(listed[i]->check_box()->visible());
        EXPECT_FALSE(listed[i]->check_box()->selected());
    }
    EXPECT_EQ(row_of(12)->lamp()->picture(), "res/scene_room/friend/light2.png");
    // Presence 2 and a presence that names a game share one lamp, distinct from online and
    // offline.
    EXPECT_EQ(row_of(18)->lamp()->picture(), "res/scene_room/friend/light1.png");
    EXPECT_EQ(row_of(25)->lamp()->picture(), "res/scene_room/friend/light1.png");
    EXPECT_EQ(row_of(7)->lamp()->picture(), "res/scene_room/friend/light3.png");

    // Filling again rebuilds the list from the map as it is now.
    g_the_global_data.friends[7].online = 1;
    g_the_global_data.friends.erase(30);
    picker->CreateFriendListItem();
    EXPECT_EQ(row_ids(), (std::vector<int>{7, 12, 18, 25}));
}

TEST_F(Picker, TickUntickTickLeavesOneHeadWhicheverWayTheRowIsTapped) {
    open();
    UserItemNode* row = row_of(18);
    ASSERT_NE(row, nullptr);
    tap(row->back()); // the row: the host flips its box
    EXPECT_EQ(head_ids(), std::vector<int>{18});
    EXPECT_TRUE(row->check_box()->selected());
    // A tap on the box changes its state directly, without the host's flip, and must end in the
    // same result as a tap on the row.
    tap(row->check_box()); // the box itself
    EXPECT_TRUE(head_ids().empty());
    EXPECT_FALSE(row->selected());
    tap(row->back());
    EXPECT_EQ(head_ids(), std::vector<int>{18});
    tap(row_of(12)->check_box());
    // Heads stand in the order of ticking, so 18 comes before 12. The set read below is sorted by
    // id instead.
    EXPECT_EQ(head_ids(), (std::vector<int>{18, 12})); // adding a head for every ticked row adds no second one
    std::set<int> ticked;
    picker->GetSelectList(ticked);
    EXPECT_EQ(ticked, (std::set<int>{12, 18}));
}

TEST_F(Picker, UntickingTheFirstOfThreeMovesTheOtherTwoOnePlaceLeft) {
    open();
    // Ticked out of id order, which shows that the strip follows the taps and not the list.
    for (int id : {25, 12, 18}) tap(row_of(id)->back());
    const auto before = heads();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(head_ids(), (std::vector<int>{25, 12, 18}));
    const float step = before[1].second - before[0].second;
    EXPECT_GT(step, 0);
    EXPECT_FLOAT_EQ(before[2].second - before[1].second, step);

    tap(row_of(25)->back());
    const auto after = heads();
    ASSERT_EQ(after.size(), 2u);
    // Friend 12 takes exactly the x that 25 had, and 18 the one 12 had, so the strip closes up
    // without a gap.
    EXPECT_EQ(after[0], std::make_pair(12, before[0].second));
    EXPECT_EQ(after[1], std::make_pair(18, before[1].second));
    // Every head lies inside the strip's height, where the player sees it.
    for (const auto& child : picker->head_strip()->inner()->children()) {
        EXPECT_GE(child->position().y, 0);
        EXPECT_LE(child->position().y + child->content_size().height, picker->head_strip()->content_size().height);
    }
}

TEST_F(Picker, TheHintShowsExactlyWhileNobodyIsTicked) {
    open();
    EXPECT_TRUE(tip_shown());
    tap(row_of(12)->back());
    EXPECT_FALSE(tip_shown());
    tap(row_of(18)->back());
    tap(row_of(12)->back());
    // 12 is unticked but 18 is still ticked, so the hint stays away until the last one goes.
    EXPECT_FALSE(tip_shown());
    tap(row_of(18)->check_box());
    EXPECT_TRUE(tip_shown());
}

TEST_F(Picker, NextHandsTheTickedFriendsOnAndHidingEmptiesThePicker) {
    open();
    tap(row_of(25)->back());
    tap(row_of(18)->back());
    EXPECT_FALSE(tip_shown());
    tap(by_handler(picker, "OnBtnNext"));
    ASSERT_EQ(host->picked.size(), 1u);
    // The host gets the ids as a set, so the order of the two taps is lost.
    EXPECT_EQ(host->picked[0], (std::set<int>{18, 25}));
    // The ids were handed over before the picker emptied itself; by now rows and heads are gone
    // and the hint is back.
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(heads().empty());
    EXPECT_TRUE(tip_shown());
    EXPECT_FALSE(picker->find("ImageBack")->visible());
    run_for(0.3f);
    const engine::Node* body = picker->find("ImageOpenRoomBack");
    // Once the slide has ended, the body rests one body width beyond the right edge of the view,
    // out of sight.
    EXPECT_FLOAT_EQ(body->position().x, engine::Director::instance().visible_size().width + body->content_size().width);

    // The lobby's create button: the emptied picker asks for the game chooser with nobody.
    picker->ShowLayerEx();
    ASSERT_EQ(host->picked.size(), 2u);
    EXPECT_TRUE(host->picked[1].empty());
}

TEST_F(Picker, TheCoverAndTheCancelButtonHideAndEmptyIt) {
    // The second pass opens the same picker again, so it also shows that a closed picker can be
    // refilled and used.
    for (const char* handler : {"OnClickSpace", "OnBtnCancel"}) {
        SCOPED_TRACE(handler);
        open();
        tap(row_of(12)->back());
        // handler is a char pointer, so one side is made a std::string to compare the text and not
        // the address. The cover is fetched by its name, the button by its handler.
        engine::Node* control =
            handler == std::string("OnClickSpace") ? picker->find("ImageBack") : by_handler(picker, "OnBtnCancel");
        tap(control);
        EXPECT_TRUE(rows().empty());
        EXPECT_TRUE(heads().empty());
        EXPECT_TRUE(tip_shown());
        // Closing in these two ways passes nothing to the host, not even an empty set.
        EXPECT_TRUE(host->picked.empty());
        // Lets the slide out finish before the next pass slides the picker in.
        run_for(0.3f);
    }
}

TEST_F(Picker, TickedRowsAreFilledTheirHeadsStandInTheStripAndTheListClipsItsLastRows) {
    open();
    tap(row_of(12)->back());
    tap(row_of(25)->back());
    run_for(0.1f);
    const engine::Pixels frame = draw_screen();
    // The middle of a ticked box is filled with its dark mark; that of an open one shows the row's light ground.
    auto middle_luma = [&](int id) {
        const ScreenBox box = screen_box(*row_of(id)->check_box());
        return luma(mean_colour(frame, box.grown(-box.w / 4)));
    };
    const int ticked_12 = middle_luma(12), ticked_25 = middle_luma(25), open_18 = middle_luma(18);
    // A ticked box has to be more than 60 levels darker than an open one, while the two ticked
    // boxes may differ by 8 at most.
    EXPECT_LT(ticked_12 + 60, open_18);
    EXPECT_NEAR(ticked_12, ticked_25, 8);

    const ScreenBox strip = screen_box(*picker->head_strip());
    std::vector<int> drawn_heads;
    for (const auto& child : picker->head_strip()->inner()->children()) {
        auto* head = dynamic_cast<UserHeadNode*>(child.get());
        if (!head) continue;
        const ScreenBox box = screen_box(*head);
        // The middle of the head is tested against the strip, so a head that was laid out but lies
        // outside the view fails.
        EXPECT_TRUE(strip.contains(box.x + box.w / 2, box.y + box.h / 2)) << head->tag();
        EXPECT_TRUE(drawn_within_its_box(*head, 0.3)) << head->tag();
        drawn_heads.push_back(head->tag());
    }
    EXPECT_EQ(drawn_heads.size(), 2u);

    // Rows inside the list's view are drawn whole; the fourth only within the view, the fifth not at all.
    const ScreenBox list = screen_box(*picker->friend_list());
    for (int id : {12, 18, 25}) {
        EXPECT_TRUE(screen_box(*row_of(id)).inside(list)) << id;
        EXPECT_TRUE(drawn_within_its_box(*row_of(id), 0.5)) << id;
    }
    for (int id : {7, 30}) {
        // Hides one row, draws again and compares with the first frame, so that whatever differs
        // was drawn by that row.
        row_of(id)->set_visible(false);
        const engine::Pixels without = draw_screen();
        // Shown again before the next id, otherwise the second comparison would include the change
        // made by the first row.
        row_of(id)->set_visible(true);
        EXPECT_EQ(changed_outside(frame, without, {list}), 0) << id;
        // For 7 pixels inside the list must change, since part of the row is in view; for 30 none
        // may.
        EXPECT_EQ(changed_within(frame, without, list) > 0, id == 7) << id;
    }
    std::printf("screenshot: %s\n", shot("open_room_layer").c_str());
}

} // namespace
} // namespace private_panels

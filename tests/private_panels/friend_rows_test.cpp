// The friend rows and head tiles: what a record shows, the lamp, the refreshes and the row's own taps.
#include <ctime>

#include "core/channel/face_manager.h"
#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "engine/layout/loader.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "panel_fixture.h"
#include "social/friend_events.h"
#include "social/friend_looks.h"
#include "social/friend_ws_msg.h"
#include "social/invite_layer.h"
#include "social/open_room_layer.h"
#include "social/user_head_node.h"
#include "social/user_item_node.h"

namespace private_panels {
namespace {

// Builds friend rows and head tiles from their layouts, fills them through SetValue and checks
// which widgets show and what they say. The records come from two places, the global friend map
// that set_friends fills and a record passed in directly, and the tests pin down which one wins.
// Later changes reach the nodes by update calls, by taps or by posted notifications. Several tests
// write to the global data before they create a row, because a row takes its content from there
// when it is filled.
class Rows : public PanelTest {
protected:
    /// A row in the scene, filled.
    UserItemNode* row(int id, int type, bool flag = false, struct_friend_info* info = nullptr) {
        auto r = UserItemNode::CreateNode();
        // ASSERT_TRUE needs a function that returns void, so the failure is recorded here and the
        // caller gets null.
        EXPECT_TRUE(r);
        if (!r) return nullptr;
        r->set_tag(id);
        // The raw pointer returned below outlives the local RefPtr because the host keeps the row
        // as its child. It is valid until the row leaves its parent.
        host->add_child(r.get());
        r->SetValue(id, type, flag, info);
        return r.get();
    }
    static std::string text(engine::Node* root, const char* name) {
        auto* t = root->find_as<engine::Text>(name);
        // A missing widget yields a text such as "<no Text_gold>", so a comparison fails with the
        // widget's name and no null pointer is followed.
        return t ? t->text() : std::string("<no ") + name + ">";
    }
    static bool shown(engine::Node* root, const char* name) {
        engine::Node* n = root->find(name);
        // A missing widget counts as hidden. A misspelt name would therefore pass a check for
        // hidden, which is why the widget names are checked against the layouts in a test of their
        // own.
        return n && n->visible();
    }
};

TEST_F(Rows, EveryWidgetTheCodeLooksUpIsInItsLayout) {
    struct layout_names {
        engine::RefPtr<engine::Node> root;
        // The checks below pick entries by position: 0 is the row, 1 the head tile, 2 the room
        // picker and 3 the invite panel. A new entry belongs at the end.
        std::vector<const char*> names;
    } layouts[] = {
        {UserItemNode::CreateNode(),
         {"ImageBack",
          "Image_online",
          "Image_gold",
          "Image_Diamond",
          "Image_head",
          "Image_RedFlag_HB",
          "Text_nickname",
          "Text_gold",
          "Text_Diamond",
          "Text_HisMessage",
          "Text_MessageTime",
          "Text_AddFriendTitle",
          "Text_Postion",
          "Button_Add",
          "Button_Action",
          "CheckBox_FriendItem"}},
        {UserHeadNode::CreateNode(), {"Image_Back", "Image_head", "Text_nickname"}},
        {OpenRoomLayer::CreateSelf(),
         {"ImageBack", "ImageOpenRoomBack", "Button_next", "Text_Tip", "ScrollViewImage", "ScrollViewFriend"}},
        {InviteLayer::CreateSelf(), {"ImageBack", "ImageInviteBack", "ListViewFriend"}},
    };
    for (const auto& l : layouts) {
        ASSERT_TRUE(l.root);
        for (const char* name : l.names) EXPECT_NE(l.root->find(name), nullptr) << name;
    }
    // Taps are bound by handler name in the layout, so a renamed handler would leave a control
    // without effect. These loops look for a node bound to each name.
    for (const char* handler : {"OnClickItem", "OnItemSelected", "OnBtnAdd", "OnBtnAction"})
        EXPECT_NE(by_handler(layouts[0].root.get(), handler), nullptr) << handler;
    for (const char* handler : {"OnClickSpace", "OnBtnCancel", "OnBtnNext"})
        EXPECT_NE(by_handler(layouts[2].root.get(), handler), nullptr) << handler;
    for (const char* handler : {"OnClickSpace", "OnBtnInvite"})
        EXPECT_NE(by_handler(layouts[3].root.get(), handler), nullptr) << handler;
    // A row is as large as its back.
    EXPECT_EQ(layouts[0].root->content_size().width, layouts[0].root->find("ImageBack")->content_size().width);
    EXPECT_EQ(layouts[1].root->content_size().height, layouts[1].root->find("Image_Back")->content_size().height);
}

TEST_F(Rows, EachListTypeShowsItsOwnWidgets) {
    set_friends({friend_record(12, "清风", 1, kFriendTypeFriend, 1520000, 40, 3)});
    g_the_global_data.friends[12].city = "衢州";
    struct case_t {
        int type;
        bool flag;
        std::vector<const char*> shown;
    } cases[] = {
        {social::kListCardFriends,
         false,
         {"Image_gold", "Image_Diamond", "Text_gold", "Text_Diamond", "Text_Postion", "Button_Action", "Image_online"}},
        {social::kListCardFriends, true, {"Text_AddFriendTitle", "Text_Postion", "Button_Action", "Image_online"}},
        {social::kListSearchResult, true, {"Button_Add"}},
        {social::kListSearchResult, false, {}},
        {social::kListOpenRoomPick, false, {"Image_online", "CheckBox_FriendItem"}},
        {social::kListConversations, false, {"Text_HisMessage", "Text_MessageTime"}},
        {social::kListInvite, false, {"Image_gold", "Image_Diamond", "Text_gold", "Text_Diamond", "Image_online"}},
        {9, false, {}},
    };
    // Every case is checked against this whole list, so a widget shown by mistake fails as well as
    // one that is missing. Image_RedFlag_HB is in no case's list and has to stay hidden
    // throughout.
    const char* optional[] = {"Image_online",
                              "Image_gold",
                              "Image_Diamond",
                              "Image_RedFlag_HB",
                              "Text_gold",
                              "Text_Diamond",
                              "Text_HisMessage",
                              "Text_MessageTime",
                              "Text_AddFriendTitle",
                              "Text_Postion",
                              "Button_Add",
                              "Button_Action",
                              "CheckBox_FriendItem"};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " flag " << c.flag);
        UserItemNode* r = row(12, c.type, c.flag);
        ASSERT_NE(r, nullptr);
        for (const char* name : optional) {
            // The string_view makes std::find compare characters; two plain char pointers would be
            // compared by address.
            const bool expected = std::find(c.shown.begin(), c.shown.end(), std::string_view(name)) != c.shown.end();
            EXPECT_EQ(shown(r, name), expected) << name;
        }
        EXPECT_EQ(text(r, "Text_nickname"), "清风");
        EXPECT_EQ(r->list_type(), c.type);
        EXPECT_EQ(r->request_flag(), c.flag);
        // Every case uses id 12, so the row is taken out before the next one is added.
        r->remove_from_parent();
    }
}

TEST_F(Rows, TheGlobalRecordWinsOverTheOneGivenAndValuesAreWrittenInTheirFormats) {
    set_friends({friend_record(12, "清风", 1, kFriendTypeFriend, 1520000, 40, 3)});
    // Same id as the global record but another name and 5 gold, so the texts below tell which
    // record was used.
    struct_friend_info other = friend_record(12, "别人", 0, kFriendTypeFriend, 5, 1);
    UserItemNode* r = row(12, social::kListInvite, false, &other);
    EXPECT_EQ(text(r, "Text_nickname"), "清风");
    // 1520000 / 10000 = 152, written without a decimal. Compare 99999 below, which stays a plain
    // number, and 250000 in the refresh test, which becomes 25.0万.
    EXPECT_EQ(text(r, "Text_gold"), "152万");
    EXPECT_EQ(text(r, "Text_Diamond"), "40");
    EXPECT_EQ(r->head()->picture(), "res/scene_room/userinfo/user2_03.png");

    // Id 77 is not in the global map, so the record passed in is used. Its head may be either of
    // the two default pictures; the test does not say which.
    struct_friend_info stranger = friend_record(77, "路过", 0, kFriendTypeUnset, 99999, 3);
    UserItemNode* s = row(77, social::kListInvite, false, &stranger);
    EXPECT_EQ(text(s, "Text_nickname"), "路过");
    EXPECT_EQ(text(s, "Text_gold"), "99999");
    const std::string head = s->head()->picture();
    EXPECT_TRUE(head == social::kMaleHead || head == social::kFemaleHead) << head;

    // No record from either source: the row is still made, with an empty name and zero gold.
    UserItemNode* blank = row(78, social::kListInvite);
    EXPECT_EQ(text(blank, "Text_nickname"), "");
    EXPECT_EQ(text(blank, "Text_gold"), "0");
}

TEST_F(Rows, TheLampFollowsKnownPresencesOnlyAndKeepsTheLastGame) {
    set_friends({friend_record(12, "清风", 1)});
    UserItemNode* r = row(12, social::kListInvite);
    // The steps run in order on one row, so an expected value can come from an earlier step.
    // 207003 splits into kind 207 (207003 / 1000) and room 3 (the remainder), and 103012 into 103
    // and 12. The other values leave kind and room as they were. 3, 100999 and -4 also keep the
    // lamp of the step before them, while presence() returns the raw number after every step.
    struct step_t {
        int presence;
        const char* lamp;
        int kind, room;
    } steps[] = {
        {1, social::kLampOnline, 0, 0},
        {207003, social::kLampBusy, 207, 3},
        {0, social::kLampOffline, 207, 3},
        {3, social::kLampOffline, 207, 3},
        {2, social::kLampBusy, 207, 3},
        {100999, social::kLampBusy, 207, 3},
        {103012, social::kLampBusy, 103, 12},
        {-4, social::kLampBusy, 103, 12},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.presence);
        r->UpdateOnlineStatus(s.presence);
        EXPECT_EQ(r->lamp()->picture(), s.lamp);
        EXPECT_EQ(r->game_kind(), s.kind);
        EXPECT_EQ(r->room(), s.room);
        EXPECT_EQ(r->presence(), s.presence);
    }
}

TEST(MessageTime, TodaysMessagesShowTheirTimeOthersTheirDate) {
    std::tm noon{};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March. With tm_isdst at -1, mktime
    // works out itself whether summer time applies.
    noon.tm_year = 124;
    noon.tm_mon = 2;
    noon.tm_mday = 9;
    noon.tm_hour = 14;
    noon.tm_min = 5;
    noon.tm_isdst = -1;
    const std::time_t now = std::mktime(&noon);
    EXPECT_EQ(social::message_time_text(now - 3600, now), "13:05");
    // 14 hours before 14:05 is still the same day. The hour is written without a leading zero, the
    // minutes with one.
    EXPECT_EQ(social::message_time_text(now - 14 * 3600, now), "0:05");
    EXPECT_EQ(social::message_time_text(now - 24 * 3600, now), "3月8号"); // yesterday at this hour
    // 29 February lies in between, so 365 days back falls on the 10th and not on the 9th. The text
    // carries no year.
    EXPECT_EQ(social::message_time_text(now - 365 * 24 * 3600, now), "3月10号");
}

TEST_F(Rows, RefreshesChangeOnlyWhatTheyShould) {
    set_friends({friend_record(12, "清风", 1, kFriendTypeFriend, 86000, 12, 3)});
    UserItemNode* r = row(12, social::kListInvite);
    // Of these values the test follows 5 as the face id, 250000 as the gold and 13 as the
    // diamonds. The face id is stored while the picture stays as SetValue chose it.
    r->UpdateValue("清风", 5, 0, 2, 250000, 1, 13);
    EXPECT_EQ(text(r, "Text_gold"), "25.0万");
    EXPECT_EQ(text(r, "Text_Diamond"), "13");
    EXPECT_EQ(r->face_id(), 5);
    EXPECT_EQ(r->head()->picture(), "res/scene_room/userinfo/user2_03.png") << "the head is not reloaded";

    // Only a request row of the card-friend list turns into a friend row.
    r->UpdateItemStatus();
    EXPECT_FALSE(shown(r, "Text_AddFriendTitle"));
    UserItemNode* request = row(12, social::kListCardFriends, true);
    EXPECT_TRUE(shown(request, "Text_AddFriendTitle"));
    EXPECT_FALSE(request->seen_flag());
    EXPECT_EQ(request->action_button()->display_picture(), "res/scene_room/friend/fohterbt1.png");
    // The accepted request becomes a friend row in place: the title gives way to the gold,
    // request_flag() is cleared and the action button changes its picture. No second SetValue is
    // needed.
    request->UpdateItemStatus();
    EXPECT_FALSE(shown(request, "Text_AddFriendTitle"));
    EXPECT_TRUE(shown(request, "Text_gold"));
    EXPECT_FALSE(request->request_flag());
    EXPECT_EQ(request->action_button()->display_picture(), "res/scene_room/friend/fohterbt2.png");
}

TEST_F(Rows, AConversationRowLightsItsRedDotForAnUnreadFriend) {
    set_friends({friend_record(12, "清风", 1)});
    g_the_global_data.friends[12].lastmsg = "来一局？";
    g_the_global_data.friends[12].lastmsgtime = static_cast<int>(std::time(nullptr));
    // Counts the posts over both rows and is compared once at the end, so exactly one post may
    // come from the two together.
    int flag_posts = 0;
    engine::Director::instance().notifications().add_observer(
        host, social::kMsgUpdateFriendRedFlag, [&](void*) { ++flag_posts; });
    UserItemNode* read = row(12, social::kListConversations);
    EXPECT_FALSE(shown(read, "Image_RedFlag_HB"));
    EXPECT_TRUE(read->read_flag());
    EXPECT_EQ(text(read, "Text_HisMessage"), "来一局？");

    // Both the flag and the friend's id are set before the second row is filled, since SetValue
    // decides about the dot.
    g_the_global_data.friend_red_flags = social::kRedFlagUnreadChat;
    g_the_global_data.unread_friends.insert(12);
    UserItemNode* unread = row(12, social::kListConversations);
    EXPECT_TRUE(shown(unread, "Image_RedFlag_HB"));
    EXPECT_FALSE(unread->read_flag());
    EXPECT_EQ(flag_posts, 1);
    // The callback holds a reference to the local flag_posts, so it has to go before the test
    // returns.
    engine::Director::instance().notifications().remove_observer(host, social::kMsgUpdateFriendRedFlag);
}

TEST_F(Rows, TheAddButtonAsksAndRecordsTheRequestUnlessItIsTheOwnRow) {
    // 55 is a stranger and 10001 the player's own id. Both taps hide the button and send the
    // request; only the stranger gets a record in the global map.
    for (int id : {55, 10001}) {
        SCOPED_TRACE(id);
        host->events.clear();
        // No user has the id -1, so a request that never arrives fails the comparison with id.
        int asked = -1;
        engine::Director::instance().notifications().add_observer(
            this->scene.get(), social::kMsgFriendMessage, [&](void* object) {
                auto* n = static_cast<NotifyData*>(object);
                // data is a void pointer, and the type says what it points to. It is cast only for
                // the add-by-id event.
                if (n && n->type == social::kFriendEventAddById)
                    asked = static_cast<struct_friend_ws_msg*>(n->data)->userid;
            });
        struct_friend_info found = friend_record(id, "寻友", 1, kFriendTypeUnset, 3000);
        UserItemNode* r = row(id, social::kListSearchResult, true, &found);
        ASSERT_TRUE(shown(r, "Button_Add"));
        tap(r->add_button());
        EXPECT_FALSE(shown(r, "Button_Add"));
        EXPECT_EQ(asked, id);
        if (id == 10001) {
            EXPECT_EQ(g_the_global_data.friends.count(id), 0u);
        } else {
            // The count is asserted before the lookups below, because operator[] would itself
            // insert an empty record for a missing id.
            ASSERT_EQ(g_the_global_data.friends.count(id), 1u);
            EXPECT_EQ(g_the_global_data.friends[id].ftype, kFriendTypeRequestSent);
            EXPECT_EQ(g_the_global_data.friends[id].nick, "寻友");
            EXPECT_EQ(g_the_global_data.friends[id].gold, 3000);
        }
        // asked belongs to this pass of the loop and the callback refers to it, so the observer is
        // removed before the next pass.
        engine::Director::instance().notifications().remove_observer(this->scene.get(), social::kMsgFriendMessage);
    }
}

TEST_F(Rows, AnAnnouncedFaceReachesOnlyItsOwnersRowAndTile) {
    set_friends({friend_record(12, "清风", 1)});
    UserItemNode* r = row(12, social::kListInvite);
    auto tile = UserHeadNode::CreateNode();
    ASSERT_TRUE(tile);
    host->add_child(tile.get());
    struct_friend_info info = friend_record(12, "清风", 1);
    tile->SetValue(&info, true);
    EXPECT_TRUE(tile->nickname_text()->visible());
    EXPECT_EQ(tile->nickname_text()->text(), "清风");
    tile->SetValue(&info, false);
    EXPECT_FALSE(tile->nickname_text()->visible());
    // A null record leaves the tile with the user it already shows.
    tile->SetValue(nullptr, true);
    EXPECT_EQ(tile->user_id(), 12);

    // The last name is the id 12 followed by an underscore, and its picture is the one both nodes
    // end up with. 120_a.jpg only begins with the same digits and belongs to 120; 12a.jpg has no
    // underscore after the id.
    for (const char* name : {"120_a.jpg", "12a.jpg", "12_b.jpg"}) {
        // The notification carries the address of this local, which dies at the end of the pass,
        // so observers have to read it during the post.
        class_face_file file(name);
        engine::Director::instance().notifications().post(kMsgUpdateFaceUrl, &file);
    }
    const std::string mine = social::face_file_path("12_b.jpg");
    EXPECT_EQ(r->head()->picture(), mine);
    EXPECT_EQ(tile->head()->picture(), mine);
}

} // namespace
} // namespace private_panels

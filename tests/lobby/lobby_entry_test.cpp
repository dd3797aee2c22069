// Entering a room from the lobby in this process: limits, the entry family's actions, refusals, the start.
#include "lobby_fixture.h"
#include "ui/loading_layer.h"
#include "ui/scene_router.h"

// Adds nothing to the fixture but a test name of its own. SetUp clears the global data and closes
// the room before each test, and no lobby exists until the test calls enter_lobby, so a test can
// fill the room list and the user first.
class RoomEntry : public LobbyTest {};

// Each case misses its bound by one: 999 gold against a minimum of 1000, 5001 against a maximum of
// 5000. The refusal comes back from enter_room itself as 0, so the box can be read without
// stepping the engine.
TEST_F(RoomEntry, LimitsRefuseWithTheirMessageAndSendNothing) {
    struct Case {
        int flags;
        int64_t gold;
        int type; // of the message box
        const char* text;
    } cases[] = {
        {kRoomLimitMinGold, 999, 1, "您的金币少于1000，不能进入该房间，请明天来签到或马上充值"},
        {kRoomLimitMaxGold, 5001, 0, "您的金币多于5000，不能进入该房间"},
    };
    enter_lobby();
    for (const auto& c : cases) {
        // The boxes are collected in a static vector, so without this the second case would count
        // two.
        boxes.clear();
        struct_room_data r = room(207, 3);
        r.limit_flags = c.flags;
        r.min_gold = 1000;
        r.max_gold = 5000;
        g_the_global_data.user_data.gold = c.gold;
        EXPECT_EQ(layer->enter_room(r), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].title, "提示");
        EXPECT_EQ(boxes[0].type, c.type);
        EXPECT_FALSE(scene->loading_layer()->visible());
        // A refused room must not become the one the client holds, since the held room is entered
        // again without its limits.
        EXPECT_NE(g_the_game_room.get_room_data().room_id, 3);
    }
}

// The first entry, with exactly the minimum, makes the client hold room 1, and the failed
// connection does not change that. With 10 gold the same room still answers 1, while room 2 with
// the same limits is refused.
TEST_F(RoomEntry, TheRoomTheClientHoldsIsEnteredAgainWithoutItsLimits) {
    struct_room_data r = room(207, 1);
    r.limit_flags = kRoomLimitMinGold;
    r.min_gold = 1000;
    enter_lobby();
    g_the_global_data.user_data.gold = 1000; // equal passes
    EXPECT_EQ(layer->enter_room(r), 1);
    // The 1 above only says that the attempt began. The failure is reported later from a socket
    // thread, so this waits in real time, which also keeps the first attempt's box from landing
    // after the clear below.
    ASSERT_TRUE(run_until_answered([] { return !boxes.empty(); })); // nothing listens there
    g_the_global_data.user_data.gold = 10;
    boxes.clear();
    EXPECT_EQ(layer->enter_room(r), 1);
    ASSERT_TRUE(run_until_answered([] { return !boxes.empty(); }));
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning and leaves out what follows the bracket.
    EXPECT_EQ(boxes[0].text.rfind("连接游戏服务失败...(", 0), 0u) << boxes[0].text; // not the limit
    r.room_id = 2;
    boxes.clear();
    EXPECT_EQ(layer->enter_room(r), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "您的金币少于1000，不能进入该房间，请明天来签到或马上充值");
}

// The action, its value, its text and the room are all set by the time the entry call returns, so
// they are checked without waiting for a connection.
TEST_F(RoomEntry, EachEntryOfTheFamilySetsItsAction) {
    // The two rooms of type 5 share the id 9 and differ only in their game, so
    // enter_friend_room(103, ...) has to match the game as well as the type.
    g_the_global_data.rooms = {room(207, 1), room(103, 9, 5), room(207, 9, 5)};
    enter_lobby();
    struct Case {
        std::function<int()> enter;
        int action, value;
        std::string text;
        int room_id, kind;
    } cases[] = {
        {[&] { return layer->enter_room_for_recon(room(207, 1)); }, ROOM_ACTION_RECONNECT, 0, "", 1, 207},
        {[&] { return layer->enter_room_look_user(room(207, 1), 10002); }, ROOM_ACTION_LOOK_USER, 10002, "", 1, 207},
        {[&] { return layer->enter_room_for_invite(room(207, 1), "207.1.10002.3.2.0"); },
         ROOM_ACTION_JOIN_TABLE,
         0,
         "207.1.10002.3.2.0",
         1,
         207},
        {[&] {
             // A set iterates in ascending order, so 12 and 7 come out as the text "7,12".
             std::set<int> friends{12, 7};
             return layer->enter_friend_room(103, friends);
         },
         ROOM_ACTION_NEW_TABLE,
         0,
         "7,12",
         9,
         103},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.enter(), 1);
        EXPECT_EQ(g_the_game_room.get_action_type(), c.action) << c.text;
        EXPECT_EQ(g_the_game_room.get_action_value(), c.value);
        EXPECT_EQ(g_the_game_room.get_action_text(), c.text);
        EXPECT_EQ(g_the_game_room.get_room_data().room_id, c.room_id);
        EXPECT_EQ(g_the_game_room.get_room_data().kind_id, c.kind);
    }
    // A game without a private-table room opens nothing, and still answers 1.
    g_the_game_room.close_room();
    std::set<int> friends{5};
    g_the_global_data.rooms = {room(207, 1)};
    // The last case left ROOM_ACTION_NEW_TABLE behind. Unless it is cleared, the check below could
    // not tell that nothing was entered; the one listed room is of type 1.
    g_the_game_room.set_action_type(ROOM_ACTION_NONE, 0, "");
    EXPECT_EQ(layer->enter_friend_room(103, friends), 1);
    EXPECT_EQ(g_the_game_room.get_action_type(), ROOM_ACTION_NONE);
}

// The value sent with a refusal decides the box. 103102 leads to room 2 of game 103, whose listed
// name goes into a question of type 1; a value that matches no listed room keeps the server's text
// in a box of type 0.
TEST_F(RoomEntry, ARefusalForAnotherRoomOffersToGoBackThere) {
    g_the_global_data.rooms = {room(207, 1, 1, "新手场"), room(103, 2, 1, "初级场")};
    enter_lobby();
    struct Case {
        int value;
        const char* text;
        int type;
    } cases[] = {
        {103102, "您已经在房间 初级场 中游戏，无法进入该房间，是否重连进入原房间？", 1},
        {100, "房间已满(5)", 0},
        {207109, "房间已满(5)", 0}, // names no listed room
    };
    for (const auto& c : cases) {
        boxes.clear();
        // Shown first, so that finding it hidden afterwards proves that the refusal took it down.
        scene->loading_layer()->ShowLoading(true, "", 10);
        layer->on_enter_room_finish(kEnterRoomRefused, "房间已满(5)", c.value);
        EXPECT_FALSE(scene->loading_layer()->visible());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].type, c.type);
    }
    boxes.clear();
    // Raised afresh because confirm_box answers the newest box, and the loop ended on one that
    // asks nothing. The refusal text is empty here: the way back depends on the value alone.
    layer->on_enter_room_finish(kEnterRoomRefused, "", 103102);
    confirm_box(); // reconnect: enters the room the player sits in, with no action
    EXPECT_EQ(g_the_game_room.get_room_data().kind_id, 103);
    EXPECT_EQ(g_the_game_room.get_room_data().room_id, 2);
    EXPECT_EQ(g_the_game_room.get_action_type(), ROOM_ACTION_NONE);
}

TEST_F(RoomEntry, ProgressCodesMoveTheLoadingOverlay) {
    enter_lobby();
    layer->on_enter_room_start();
    EXPECT_TRUE(scene->loading_layer()->visible());
    // Finishing the entry leaves the overlay up; it is StartGame that hides it.
    layer->on_enter_room_finish(kEnterRoomFinished, "", 0);
    EXPECT_TRUE(scene->loading_layer()->visible());
    EXPECT_TRUE(boxes.empty());
    for (int code : {kEnterRoomConnectFailed, kEnterRoomConnectionLost}) {
        boxes.clear();
        // Started again for each code, since the previous failure has already hidden the overlay.
        layer->on_enter_room_start();
        layer->on_enter_room_finish(code, "与服务器断开连接...(3)", 3);
        EXPECT_FALSE(scene->loading_layer()->visible());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "与服务器断开连接...(3)");
    }
}

TEST_F(RoomEntry, StartWithoutATableRecordsThePositionClosesTheRoomAndStays) {
    // SetUp has already run the app's own registration, so this has to come after it to be the
    // maker in force.
    ui::set_table_scene_maker(207, {}); // a game without a table
    g_the_global_data.rooms = {room(207, 5)};
    enter_lobby();
    layer->enter_room(g_the_global_data.rooms[0]);
    scene->loading_layer()->ShowLoading(true, "", 10);
    layer->StartGame();
    // The game's number times 1000 plus the room's id: 207 * 1000 + 5.
    EXPECT_EQ(g_the_global_data.get_self_position(), 207005);
    EXPECT_FALSE(scene->loading_layer()->visible());
    EXPECT_FALSE(g_the_game_room.is_connected());
    run_for(0.1f);
    EXPECT_EQ(engine::Director::instance().running_scene(), scene.get());
    // Runs past the 10 given to ShowLoading, so a timeout still pending on the hidden overlay
    // would have put up its box by now.
    run_for(11);
    // Other boxes may have arrived, such as the failed connection's, so only the newest is
    // compared, and the test for empty comes first because back() needs an element.
    EXPECT_TRUE(boxes.empty() || boxes.back().text != "网络超时，请重试");
}

TEST_F(RoomEntry, StartOpensTheTableOfItsGameWhenOneIsRegistered) {
    ui::set_table_scene_maker(207, {}); // a game without a table
    g_the_global_data.rooms = {room(207, 5), room(103, 2)};
    // A bare scene stands for the table; its name is what identifies it once it is running.
    ui::set_table_scene_maker(103, [] {
        auto table = engine::Scene::create();
        table->set_name("BullTable");
        return table;
    });
    enter_lobby();
    // Mahjong without its table: the room is closed again and the lobby stays.
    layer->enter_room(g_the_global_data.rooms[0]);
    layer->StartGame();
    run_for(0.5f);
    EXPECT_EQ(engine::Director::instance().running_scene(), scene.get());
    EXPECT_EQ(g_the_global_data.get_self_position(), 207005);
    // Bull has one: it takes over, and the lobby's way out (the position recorded) is not taken.
    g_the_global_data.set_self_position(0);
    layer->enter_room(g_the_global_data.rooms[1]);
    scene->loading_layer()->ShowLoading(true, "", 10);
    layer->StartGame();
    EXPECT_FALSE(scene->loading_layer()->visible());
    run_for(0.5f);
    EXPECT_EQ(engine::Director::instance().running_scene()->name(), "BullTable");
    // The mahjong start had recorded 207005 and the position was then set to 0, so a 0 here shows
    // that the second StartGame did not record one.
    EXPECT_EQ(g_the_global_data.get_self_position(), 0);
    ui::set_table_scene_maker(103, nullptr);
}

// Two pieces are refused with a message, while six pieces naming the unlisted room 6 are dropped
// silently. Six is a minimum: the last case has seven, and its text is kept whole as the action's
// text.
TEST_F(RoomEntry, InviteLinkNeedsSixPiecesAndAListedRoom) {
    g_the_global_data.rooms = {room(207, 5, 5)};
    enter_lobby();
    struct Case {
        std::string param;
        bool entered;
        const char* message; // null: none
    } cases[] = {
        {"207.5", false, "邀请参数异常"},
        {"207.6.10002.3.2.0", false, nullptr},
        {"207.5.10002.3.2.0.135790", true, nullptr},
    };
    for (auto& c : cases) {
        boxes.clear();
        g_the_game_room.close_room();
        // Clears the action so that a join left by an earlier case is not taken for this one's.
        g_the_game_room.set_action_type(ROOM_ACTION_NONE, 0, "");
        scene->EnterRoomForInvite(c.param);
        EXPECT_EQ(g_the_game_room.get_action_type() == ROOM_ACTION_JOIN_TABLE, c.entered) << c.param;
        if (c.entered) {
            EXPECT_EQ(g_the_game_room.get_action_text(), c.param);
        }
        if (c.message) {
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes[0].text, c.message);
        } else if (!c.entered) {
            // Checked only for links that enter nothing, as a real entry may add a connection
            // failure box. The streamed text is evaluated only if the check fails, when there is a
            // first box to read.
            EXPECT_TRUE(boxes.empty()) << boxes[0].text;
        }
    }
}

TEST_F(RoomEntry, PhoneBindingIsOfferedOncePerDayOutsideReviewModeWithoutABoundPhone) {
    struct Case {
        uint32_t rights;
        const char* business_version;
        bool asked_before_today;
        bool offered;
    } cases[] = {
        {0, "101", false, true},
        {0, "101", true, false},
        {kUserRightPhoneBound, "101", false, false},
        {0, "100", false, false}, // review mode
    };
    for (const auto& c : cases) {
        g_the_global_data.user_data.user_right = c.rights;
        g_the_global_data.business_version_text = c.business_version;
        // Holds the number of the day on which the question was last put; "0" differs from
        // today's, so the question is still due. It must be set before enter_lobby, as the offer
        // is made on entry.
        g_the_global_data.set_version_value("notice_bind",
                                            c.asked_before_today ? std::to_string(class_global_data::get_day()) : "0");
        enter_lobby();
        auto* question = scene->find_as<engine::Text>("Text_Msg");
        // The text node may exist while hidden or carry another question, so it counts as an offer
        // only when it is on screen with this wording.
        const bool offered = question && question->visible_in_tree() &&
                             question->text() == "您当前帐号没有绑定手机号，有帐号丢失的风险！是否现在绑定手机号？";
        EXPECT_EQ(offered, c.offered) << c.rights << " " << c.business_version;
        if (c.offered) {
            // The day is stored when the question appears, before any answer, so leaving it
            // unanswered also uses up today's offer.
            EXPECT_EQ(g_the_global_data.get_version_value("notice_bind", ""),
                      std::to_string(class_global_data::get_day()));
            tap(scene->find("Button_Yes")); // "立即绑定": the settings panel, where the binding is
            EXPECT_TRUE(scene->setting_layer()->visible());
        }
        // Each case needs a lobby of its own, because the offer belongs to entering it. After
        // this, layer points into a destroyed scene until the next enter_lobby sets it again.
        scene.reset();
        engine::Director::instance().reset();
    }
}

// The main layer in this process: entries, plaza tabs, room list, marquee, avatar and the back key.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>

#include "core/channel/web_socket.h"
#include "core/data/notify_data.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "lobby/bills/payment_layer.h"
#include "lobby/room_controller.h"
#include "lobby/rooms/normal_room_layer.h"
#include "lobby/rooms/room_node.h"
#include "lobby/scroll_text_node.h"
#include "lobby_fixture.h"
#include "table/scroll_text_game_node.h"
#include "ui/loading_layer.h"
#include "ui/marquee_lines.h"
#include "ui/panel_registry.h"
#include "ui/scene_router.h"

namespace {

// The pointers are borrowed from the list, which keeps ownership. Fetch them again after anything
// that refills the list, as the tests below do after opening a game.
std::vector<engine::Node*> inner_children(engine::ScrollView* list) {
    std::vector<engine::Node*> out;
    for (const auto& c : list->inner()->children()) out.push_back(c.get());
    return out;
}

// A null node or one that is not an image gives an empty string, so a wrong node fails a
// comparison instead of crashing the test.
std::string picture_of(engine::Node* n) {
    auto* image = dynamic_cast<engine::ImageView*>(n);
    return image ? image->picture() : std::string();
}

} // namespace

// The tests prepare g_the_global_data first and then call enter_lobby, so the lobby starts from
// those rooms and settings. After that they act through taps, handlers, setters or notifications,
// and let frames run wherever something moves.
class LobbyScreen : public LobbyTest {
protected:
    engine::ScrollView* rooms() { return scene->find_as<engine::ScrollView>("ScrollViewRoom"); }
    // A name that is not found counts as not shown.
    bool shown(const std::string& name) {
        engine::Node* n = find(name);
        return n && n->visible_in_tree();
    }
};

TEST_F(LobbyScreen, TopBarShowsNicknameAndGoldInTenThousands) {
    enter_lobby();
    EXPECT_EQ(text_of("TextNick"), "望岚老王");
    EXPECT_EQ(text_of("TextGold"), "12.8万");
    // Changed after the lobby was entered, so the label has to follow the data by itself. 99999 is
    // still written out in full, while larger amounts such as 12.8万 are shortened to
    // ten-thousands.
    g_the_global_data.set_self_gold(99999);
    EXPECT_EQ(text_of("TextGold"), "99999");
    g_the_global_data.set_self_diamond(36);
    EXPECT_EQ(text_of("TextDiamond"), "36");
}

TEST_F(LobbyScreen, EntriesOfPanelsNotInTheClientStayHidden) {
    enter_lobby();
    for (const char* name : {"ButtonShop",
                             "ButtonBank",
                             "ButtonMission",
                             "ButtonFriend",
                             "ButtonMore",
                             "Button_Active",
                             "ButtonHeadSet",
                             "Image_background_function",
                             "ButtonFCreate",
                             "ButtonFJoin"})
        EXPECT_FALSE(shown(name)) << name;
    // The bank stays hidden when the gold plaza shows its own entries again.
    layer->OnEventPlaza(layer->match_tab(), 0);
    EXPECT_FALSE(shown("ButtonBank"));
    // The diamond plaza brings out its bill and gold entries, but the one for creating a table
    // stays hidden for want of a friend panel.
    layer->OnEventPlaza(layer->diamond_tab(), 0);
    EXPECT_TRUE(shown("ButtonFBill"));
    EXPECT_TRUE(shown("ButtonFGold"));
    EXPECT_FALSE(shown("ButtonFCreate"));
}

TEST_F(LobbyScreen, AnEntryIsThereExactlyWhenItsPanelIsRegistered) {
    // Another feature's panel lands by registering it; the lobby is not edited for it.
    ui::PanelRegistry& panels = ui::PanelRegistry::instance();
    // The registry is changed before enter_lobby so that the lobby finds it this way when it is
    // built. A plain node will do as the panel, since the entry depends on the registration and
    // not on what the panel contains.
    panels.add("FriendLayer", {"", [] { return engine::RefPtr<engine::Node>(engine::Node::create()); }, nullptr});
    panels.remove(ui::kSettingsPanel);
    enter_lobby();
    EXPECT_TRUE(shown("ButtonFriend"));
    EXPECT_FALSE(by_handler(scene.get(), "OnClickSet")->visible());
    // Without its registration there is no settings panel at all, so code using setting_layer()
    // has to expect null.
    EXPECT_EQ(scene->setting_layer(), nullptr);
    layer->OnEventPlaza(layer->diamond_tab(), 0);
    EXPECT_TRUE(shown("ButtonFCreate")) << "a private table with friends starts from the friend host";
    EXPECT_TRUE(shown("ButtonFJoin")) << "the lobby's own keypad needs no registration";
}

// The match tab opens plaza 3 but stores 1, so a later lobby would start in the gold plaza. The
// gold tab comes last and is tapped from the match tab, which makes it a real change.
TEST_F(LobbyScreen, PlazaTabsStoreTheDefaultTabAndTheMatchTabStoresGold) {
    struct Case {
        const char* tab;
        int stored, plaza;
        bool diamonds_shown;
    } cases[] = {
        {"CheckBoxDiamond", 2, 2, true},
        {"CheckBoxMatch", 1, 3, false},
        {"CheckBoxGold", 1, 1, false},
    };
    enter_lobby();
    for (const auto& c : cases) {
        tap(find(c.tab));
        EXPECT_EQ(g_the_global_data.get_config_value("room_default", ""), std::to_string(c.stored)) << c.tab;
        EXPECT_EQ(g_the_global_data.plaza_mode, c.plaza) << c.tab;
        EXPECT_EQ(shown("TextDiamond"), c.diamonds_shown) << c.tab;
        EXPECT_EQ(shown("TextGold"), !c.diamonds_shown) << c.tab;
        // The three boxes act as one group: the tapped one is selected and the other two must have
        // been cleared.
        for (const char* other : {"CheckBoxGold", "CheckBoxDiamond", "CheckBoxMatch"})
            EXPECT_EQ(scene->find_as<engine::CheckBox>(other)->selected(), std::string(other) == c.tab) << c.tab;
    }
}

// A stored 3 still opens the match plaza, although tapping the match tab stores 1.
TEST_F(LobbyScreen, StoredDefaultTabOpensItsPlaza) {
    struct Case {
        int stored, plaza;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}};
    for (const auto& c : cases) {
        g_the_global_data.set_room_default(c.stored);
        enter_lobby();
        EXPECT_EQ(g_the_global_data.plaza_mode, c.plaza) << c.stored;
        // The old lobby is dropped and the director reset, so each round enters a lobby built from
        // its own stored value.
        scene.reset();
        engine::Director::instance().reset();
    }
}

TEST_F(LobbyScreen, GameIconsFillTheListAndOpenTheirGame) {
    g_the_global_data.rooms = {room(207, 1), room(103, 1)};
    enter_lobby();
    auto icons = inner_children(rooms());
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(picture_of(icons[0]), "res/scene_room/207.png");
    EXPECT_EQ(picture_of(icons[1]), "res/scene_room/103.png");
    const float w0 = icons[0]->content_size().width, w1 = icons[1]->content_size().width;
    // Each icon takes its width plus 10, with 30 added once. The inner area is at least as wide as
    // the view, so a short list does not shrink it.
    EXPECT_FLOAT_EQ(rooms()->inner_size().width, std::max(30 + (w0 + 10) + (w1 + 10), rooms()->content_size().width));
    // The second icon is centred one slot, a margin of 5 and half its width from the left: at a
    // width of 100 that is 110 + 5 + 50 = 165.
    EXPECT_FLOAT_EQ(icons[1]->position().x, (w1 + 10) + 5 + w1 / 2);

    tap(icons[1]);
    run_for(1.2f);
    EXPECT_TRUE(layer->normal_room_layer()->visible());
    EXPECT_TRUE(scene->find_as<engine::CheckBox>("CheckBox_103")->selected());
    // The same scroll view now holds room cards instead of icons, so its children are read anew.
    EXPECT_EQ(dynamic_cast<RoomNode*>(inner_children(rooms()).at(0))->room().kind_id, 103);
}

TEST_F(LobbyScreen, RoomCardsLeaveOutPrivateTablesAndMahjongEndsWithTheFriendRoom) {
    // One room for each rule: type 0 is still listed, kind 103 belongs to another game, type 5 is
    // a private table, and type 4 gives the second card. With the friend picture at the end this
    // makes three items.
    g_the_global_data.rooms = {room(207, 1, 0), room(103, 1), room(207, 9, 5), room(207, 2, 4)};
    // The extension is held as GBK bytes, so the UTF-8 literal is converted first.
    g_the_global_data.rooms[0].extension = class_tools::utf2gbk(R"({"desc":"底分 100","desc2":"准入 1000"})");
    g_the_global_data.rooms[0].online_count = 126;
    enter_lobby();
    layer->ShowRooms(207, false);
    auto items = inner_children(rooms());
    ASSERT_EQ(items.size(), 3u);
    auto* first = dynamic_cast<RoomNode*>(items[0]);
    auto* second = dynamic_cast<RoomNode*>(items[1]);
    // Both casts are checked before use; the third item is the friend picture and not a card.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->room().room_id, 1);
    EXPECT_EQ(second->room().room_id, 2);
    EXPECT_EQ(picture_of(items[2]), "res/scene_room/room_friend.png");
    // Type 0 is an ordinary room of level 1.
    EXPECT_EQ(picture_of(first->find("ImageLevel")), "res/scene_room/room_1.png");
    EXPECT_EQ(picture_of(second->find("ImageLevel")), "res/scene_room/room_4.png");
    EXPECT_EQ(first->find_as<engine::Text>("TextName")->text(), "新手场");
    EXPECT_EQ(first->find_as<engine::Text>("TextDesc")->text(), "底分 100 · 在线 126");
    EXPECT_EQ(first->find_as<engine::Text>("TextDesc2")->text(), "准入 1000");
    // The second room has no extension, so its second description is hidden rather than shown
    // empty.
    EXPECT_FALSE(second->find("TextDesc2")->visible());
    const float w = first->content_size().width;
    const float wf = items[2]->content_size().width;
    // Cards stand in slots of their width plus 30, with a margin of 15: at a width of 200 the
    // second is centred at 230 + 15 + 100 = 345.
    EXPECT_FLOAT_EQ(second->position().x, (w + 30) + 15 + w / 2);
    EXPECT_FLOAT_EQ(rooms()->inner_size().width, std::max(30 + 2 * (w + 30) + wf + 30, rooms()->content_size().width));
}

TEST_F(LobbyScreen, FriendRoomPictureLeadsToTheDiamondPlaza) {
    g_the_global_data.rooms = {room(207, 1)};
    enter_lobby();
    scene->SwitchLayer(207, true);
    run_for(1.2f);
    ASSERT_TRUE(layer->normal_room_layer()->visible());
    // The friend picture closes the mahjong list, so it is the last child.
    engine::Node* picture = inner_children(rooms()).back();
    tap(picture);
    EXPECT_FALSE(layer->normal_room_layer()->visible());
    EXPECT_EQ(g_the_global_data.plaza_mode, 2);
    EXPECT_TRUE(layer->diamond_tab()->selected());
}

TEST_F(LobbyScreen, TopBarLeavesForAGameListAndComesBackOnce) {
    g_the_global_data.rooms = {room(207, 1)};
    enter_lobby();
    engine::Node* bar = find("Image_TopBack");
    // Taken before anything moves, as the reference for both directions.
    const engine::Vec2 home = bar->position();
    scene->SwitchLayer(207, true);
    run_for(0.6f);
    // The bar leaves upwards by exactly its own height.
    EXPECT_FLOAT_EQ(bar->position().y, home.y + bar->content_size().height);
    // Back to the icons twice (the button, then the back key finds the panel already hidden): one way back.
    layer->normal_room_layer()->OnClickButtonReturn(nullptr);
    // A second request for the icons, which must not start a second way back: two moves added
    // together would carry the bar past its home position.
    layer->ShowRooms(0, false);
    run_for(0.25f);
    EXPECT_FLOAT_EQ(bar->position().y, home.y + bar->content_size().height); // waits 0.3 s first
    run_for(0.7f);
    EXPECT_FLOAT_EQ(bar->position().y, home.y);
}

TEST_F(LobbyScreen, HealthAdvisoryOpensTheMarqueeOnlyAfterALogon) {
    // A nonzero start_tick marks a fresh logon. Entering the lobby sets it back to 0, which is why
    // the second lobby below has no advisory to queue.
    g_the_global_data.start_tick = 12345;
    enter_lobby();
    EXPECT_EQ(g_the_global_data.start_tick, 0);
    run_for(1.1f);
    // rfind from position 0 checks that the text starts with this heading, whatever follows.
    EXPECT_EQ(text_of("TextMsg").rfind("《健康游戏忠告》", 0), 0u);
    // The next lobby (back from a game) adds nothing.
    scene.reset();
    engine::Director::instance().reset();
    enter_lobby();
    EXPECT_EQ(layer->marquee()->scroll().queued(), 0u);
}

TEST_F(LobbyScreen, BroadcastsScrollOneAtATimeInOrderAndColour) {
    enter_lobby();
    struct_broadcast_data system, player;
    system.msg = "停服维护";
    player.userid = 10002;
    player.nick = "岚岚";
    player.msg = "三缺一";
    for (auto* record : {&system, &player}) {
        // The payload and its record pointer live for one turn of the loop, so whoever receives
        // the post must have taken what it needs by the time post() returns.
        NotifyData payload(-1, record);
        engine::Director::instance().notifications().post(kMsgUpdateNewBroadcast, &payload);
    }
    engine::Director::instance().notifications().post(kMsgUpdateNewBroadcast, nullptr); // no record: nothing
    auto* text = scene->find_as<engine::Text>("TextMsg");
    // The first line need not start at once, so it is waited for, with a limit of 2 s.
    ASSERT_TRUE(run_until([&] { return text->visible(); }, 2));
    EXPECT_EQ(text->text(), "【系统消息】停服维护");
    EXPECT_EQ(text->text_color().r, 255);
    // Both marquee colours have full red; green tells them apart, 255 for white and less for red.
    EXPECT_NE(text->text_color().g, 255);
    // The running line has already left the queue, so just the player's line is waiting.
    EXPECT_EQ(layer->marquee()->scroll().queued(), 1u);
    // The second line starts only after the first has left, within the next second.
    const float seconds =
        ui::marquee_seconds(text->text_size().width, layer->marquee()->scroll().window()->content_size().width);
    // Stops shortly before the first line is due to leave, when the second must not have replaced
    // it yet.
    run_for(seconds - 0.1f);
    EXPECT_EQ(text->text(), "【系统消息】停服维护");
    ASSERT_TRUE(run_until([&] { return text->text() == "岚岚 说：三缺一"; }, 1.2f));
    EXPECT_EQ(text->text_color().g, 255);
    EXPECT_EQ(layer->marquee()->scroll().queued(), 0u);
}

TEST_F(LobbyScreen, HeadShowsThePresetOrTheGenderAndOnlyTheOwnAvatar) {
    // A preset face wins over the gender. Face 0, or a number without a picture, falls back to the
    // gender: 1 gives man.png and 0 gives woman.png.
    struct Case {
        int face, gender;
        const char* picture;
    } cases[] = {
        {3, 0, "res/scene_room/userinfo/user2_03.png"},
        {0, 1, "res/scene_room/man.png"},
        {0, 0, "res/scene_room/woman.png"},
        {4000, 1, "res/scene_room/man.png"}, // no such preset picture
    };
    enter_lobby();
    auto* head = scene->find_as<engine::ImageView>("ImageHead");
    for (const auto& c : cases) {
        // Written before set_self_face, because the head is read right after that call and must
        // already reflect both values.
        g_the_global_data.user_data.gender = c.gender;
        g_the_global_data.set_self_face(c.face);
        EXPECT_EQ(head->picture(), c.picture) << c.face;
    }
    // The number in front of the underscore is a user id. 10002 is not the own one, so neither the
    // head nor face_path may change; 10001 is, and its path is kept.
    layer->OnFaceUrl("10002_1.jpg");
    EXPECT_EQ(head->picture(), "res/scene_room/man.png");
    EXPECT_TRUE(g_the_global_data.user_data.face_path.empty());
    // The folder before "face/" depends on the machine, so the last 16 characters are compared,
    // which is the length of the expected ending.
    layer->OnFaceUrl("10001_1.jpg");
    EXPECT_EQ(g_the_global_data.user_data.face_path.substr(g_the_global_data.user_data.face_path.size() - 16),
              "face/10001_1.jpg");
}

TEST_F(LobbyScreen, PositionAtAPrivateTableOpensTheDiamondPlazaWithTheReturnPicture) {
    g_the_global_data.rooms = {room(207, 1), room(207, 9, 5)};
    enter_lobby();
    auto* logo = scene->find_as<engine::ImageView>("ImageFJoinLogo");
    // 207009 is kind 207 and room 9, the private table of type 5 in the list above. Knowing that
    // room is what switches the plaza and the picture.
    g_the_global_data.set_self_position(207009);
    EXPECT_EQ(g_the_global_data.plaza_mode, 2);
    EXPECT_EQ(logo->picture(), "res/scene_room/logo_return_game.png");
    // Position 0 names no table, so the picture offers joining again.
    g_the_global_data.set_self_position(0);
    EXPECT_EQ(logo->picture(), "res/scene_room/logo_join_game.png");
}

// Two pages are open at once, and each press deals with one thing: the bills page first, then the
// game list, and with nothing left to close, the question.
TEST_F(LobbyScreen, BackKeyClosesTheFirstOpenPageThenAsksBeforeLeaving) {
    g_the_global_data.rooms = {room(207, 1)};
    enter_lobby();
    scene->SwitchLayer(207, true);
    scene->SwitchLayer(ui::kPageBills, true);
    run_for(0.6f);
    ASSERT_EQ(scene->payment_layer()->position().y, 0);
    back_key(); // the bills page first
    run_for(0.3f);
    EXPECT_GT(scene->payment_layer()->position().y, 0);
    EXPECT_TRUE(layer->normal_room_layer()->visible());
    EXPECT_TRUE(boxes.empty());
    back_key(); // then the game list
    EXPECT_FALSE(layer->normal_room_layer()->visible());
    EXPECT_TRUE(boxes.empty());
    back_key(); // then the question
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "是否确定退出游戏？");
    EXPECT_EQ(boxes[0].type, 1);
    // Asking ends nothing yet; the director ends once the box is confirmed.
    EXPECT_FALSE(engine::Director::instance().ended());
    confirm_box();
    EXPECT_TRUE(engine::Director::instance().ended());
}

TEST_F(LobbyScreen, TheMainLayerPumpsTheRoomClient) {
    // A room server that accepts and hangs up: the room client hears the close only through the lobby's pump.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // Zeroed, so the port is 0 and the system picks a free one. This avoids clashes with whatever
    // else is listening on the machine.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t length = sizeof address;
    // Reads back the port that bind chose. length goes in as the size of the buffer and comes out
    // as the size of the address.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    g_the_global_data.rooms = {room(207, 1)};
    // sin_port is in network byte order, while the room holds an ordinary number.
    g_the_global_data.rooms[0].port = ntohs(address.sin_port);
    enter_lobby();

    ASSERT_EQ(layer->enter_room(g_the_global_data.rooms[0]), 1);
    EXPECT_TRUE(scene->loading_layer()->visible());
    pollfd waiting{listener, POLLIN, 0};
    // Waits at most 5 s for the client's connection. Calling accept right away would block for
    // good if the client did not connect.
    ASSERT_EQ(poll(&waiting, 1, 5000), 1);
    // Accepting and closing in one step gives the client a connection that ends without a word
    // from the server.
    close(accept(listener, nullptr, nullptr));
    close(listener);
    ASSERT_TRUE(run_until_answered([] { return !boxes.empty(); }));
    // A detail in brackets follows the dots, so just the beginning is compared.
    EXPECT_EQ(boxes[0].text.rfind("与服务器断开连接...(", 0), 0u) << boxes[0].text;
    EXPECT_FALSE(scene->loading_layer()->visible());
}

TEST_F(LobbyScreen, TableMarqueeSlidesInWhileLinesRunAndTellsWhenTheLastHasLeft) {
    enter_lobby();
    auto marquee = ScrollTextGameNode::CreateNode();
    ASSERT_TRUE(marquee);
    const engine::Size visible = engine::Director::instance().visible_size();
    const float half = marquee->content_size().height / 2;
    // The centre sits half a height above the top edge, so the marquee is just out of sight. In
    // view it rests half a height below that edge, which makes the slide as long as the marquee is
    // high.
    marquee->set_position(visible.width / 2, visible.height + half);
    marquee->set_visible(false);
    scene->add_child(marquee.get(), 2);
    int finished = 0;
    // Counts the notices, since one notice for each line would be as wrong as none.
    engine::Director::instance().notifications().add_observer(
        marquee.get(), kMsgFinishPlayBroadcast, [&](void*) { ++finished; });
    marquee->AddText("一", ui::kMarqueeWhite);
    marquee->AddText("二", ui::kMarqueeRed);
    marquee->ShowNode(true);
    run_for(0.3f);
    EXPECT_FLOAT_EQ(marquee->position().y, visible.height - half);
    // Two short lines of just over 7 s each, one after the other: one notice, after the second.
    run_for(9);
    // After about 9 s the first line is through but the second is still running, so there must be
    // no notice yet.
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(run_until([&] { return finished == 1; }, 9));
    EXPECT_EQ(marquee->find_as<engine::Text>("TextMsg")->text(), "二");
    // Showing again while sliding out stops the slide: it stays in view.
    marquee->ShowNode(false);
    // Long enough for the slide out to begin, not to finish.
    run_for(0.1f);
    marquee->ShowNode(true);
    // Leaves time for the interrupted slide out to have ended; had it kept running, the marquee
    // would be out of view now.
    run_for(0.5f);
    EXPECT_TRUE(marquee->visible());
    EXPECT_FLOAT_EQ(marquee->position().y, visible.height - half);
}

TEST_F(LobbyScreen, AConfigurationWithoutALoadingPictureRemovesTheDownloadedOne) {
    engine::FileUtils& files = engine::Director::instance().files();
    const std::string picture = files.writable_path() + g_the_global_data.loading_pic_file;
    files.create_directory(files.writable_path() + "download");
    // The test looks at whether the file exists, so its content does not matter.
    ASSERT_TRUE(files.write(picture, {0xFF, 0xD8, 0xFF}));
    g_the_global_data.latest_loading_version = "3";
    g_the_global_data.set_version_value("loading_version", "3");
    enter_lobby(); // the stored version is the latest: nothing to do
    EXPECT_TRUE(files.exists(picture));
    scene.reset();
    engine::Director::instance().reset();
    // The stored version stays at 3 while the configuration names no picture any more, and the
    // file must go on that account alone.
    g_the_global_data.latest_loading_version.clear();
    enter_lobby();
    EXPECT_FALSE(files.exists(picture));
}

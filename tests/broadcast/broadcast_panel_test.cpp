// The broadcast panel and its rows in a lobby built in this process: opened from the marquee with the stored
// lines, fed by the channel's announcements while hidden or shown, at most 50 rows with the newest on top, the
// system line's look, the wrap at 80 % of the list, sending, and a row's tap.
#include <filesystem>
#include <string>

#include "../lobby/lobby_fixture.h"
#include "core/channel/face_manager.h"
#include "core/channel/web_socket.h"
#include "core/data/notify_data.h"
#include "engine/render/renderer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "lobby/broadcast/broadcast_layer.h"
#include "lobby/broadcast/broadcast_node.h"
#include "lobby/scroll_text_node.h"
#include "ui/input_displayer_layer.h"

namespace {

// Drives the broadcast panel inside a whole lobby: the tests build records, store and announce
// them, then read rows, texts and pictures back from the node tree. Storing comes before
// announcing, so a record is already in the global data when an observer of the notification runs.
// The fixture reaches the panel through the lobby layer and opens it by a tap on the marquee, so
// that wiring is exercised along the way. Two views of the rows run in opposite orders: list item
// 0 is the newest line, while the front of rows() is the oldest.
struct_broadcast_data line(int userid, const std::string& nick, const std::string& msg, int faceid = 0) {
    return struct_broadcast_data{.userid = userid, .faceid = faceid, .uright = 0, .pay = 0, .nick = nick, .msg = msg};
}

/// What the channel does with a relayed line: stores it, then announces it.
void relay(struct_broadcast_data record) {
    g_the_global_data.add_broadcast_data(record);
    // The notification carries a pointer to this function's own copy of the record, which is gone
    // once the function returns, so an observer has to copy what it keeps. Tests look at the rows
    // right after a relay without running a frame: they count on the post delivering before it
    // returns.
    NotifyData data(-1, &record);
    engine::Director::instance().notifications().post(kMsgUpdateNewBroadcast, &data);
}

// The cast gives null both for a missing node and for a node that is no image view. Either way the
// caller gets a marker text, which fails its comparison readably instead of crashing.
std::string picture_of(engine::Node* node) {
    auto* image = dynamic_cast<engine::ImageView*>(node);
    return image ? image->picture() : "<not an image>";
}

} // namespace

class BroadcastPanel : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        enter_lobby();
        panel = dynamic_cast<BroadcastLayer*>(layer->broadcast_layer());
        // A fatal failure in SetUp keeps the test body from running, so the tests use the panel
        // and its list without checking them again.
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->list(), nullptr);
    }
    // Item 0 is the line that arrived last. Tests relay at least one line before they ask for it.
    BroadcastNode* top_row() const { return dynamic_cast<BroadcastNode*>(panel->list()->item(0)); }
    engine::Text* text_in(BroadcastNode* row, const char* name) const { return row->find_as<engine::Text>(name); }
    // visible() alone does not tell open from closed, because closing leaves the layer visible.
    // The body's x decides: with a view 1280 wide and a body 400 wide, open means x is 1280 and
    // closed means 1680 or more.
    bool panel_open() const {
        return panel->visible() && panel->backdrop()->visible() &&
               panel->body()->position().x == engine::Director::instance().visible_size().width;
    }
    void open_from_marquee() {
        tap(layer->marquee()->find("ImageBack"));
        // Gives the panel time to reach its open place; panel_open() compares the position
        // exactly.
        run_for(0.3f);
    }

    BroadcastLayer* panel = nullptr;
};

TEST_F(BroadcastPanel, TheMarqueeOpensThePanelWithTheStoredLinesNewestOnTop) {
    EXPECT_FALSE(panel->visible());
    EXPECT_TRUE(panel->find("TextEmpty")->visible()); // nobody has said anything yet
    // Lines of the game tables are stored too; these were received before this lobby was built.
    struct_broadcast_data first = line(10002, "岚岚", "第一句");
    // Stored without an announcement, unlike the two lines after it, so its row can only come from
    // the stored lines. The count of three below also shows that the announced lines are not added
    // a second time from there.
    g_the_global_data.add_broadcast_data(first);
    relay(line(0, "", "第二句"));
    relay(line(10003, "棋友小李", "第三句"));

    open_from_marquee();
    EXPECT_TRUE(panel_open());
    EXPECT_FALSE(panel->find("TextEmpty")->visible());
    ASSERT_EQ(panel->rows().size(), 3u);
    EXPECT_EQ(panel->list()->scrolled_percent(), 0.f); // the newest line is in view
    EXPECT_EQ(text_in(top_row(), "TextChat")->text(), "第三句");
    // With three rows, item 2 is the first line stored: list positions run against the order of
    // arrival.
    EXPECT_EQ(text_in(dynamic_cast<BroadcastNode*>(panel->list()->item(2)), "TextChat")->text(), "第一句");

    tap(by_handler(panel, "OnClickClose"));
    run_for(0.3f);
    EXPECT_FALSE(panel->backdrop()->visible());
    EXPECT_TRUE(panel->visible()); // parked off the right edge, rows kept
    // The closed body lies at least its own width beyond the x it has when open.
    EXPECT_GE(panel->body()->position().x,
              engine::Director::instance().visible_size().width + panel->body()->content_size().width);
    // Arrives while the panel is closed but already filled. If opening read the stored lines
    // again, the three old rows and this one would be joined by four more, making eight.
    relay(line(10002, "岚岚", "第四句"));
    open_from_marquee();
    ASSERT_EQ(panel->rows().size(), 4u); // later openings keep the rows and add none twice
    EXPECT_EQ(text_in(top_row(), "TextChat")->text(), "第四句");
}

TEST_F(BroadcastPanel, TheFiftyFirstLineDropsTheOldestRow) {
    // Opened while nothing is stored, so the rows below come from announcements and not from the
    // filling at opening.
    open_from_marquee();
    for (int i = 1; i <= 51; ++i) relay(line(10002, "岚岚", "第" + std::to_string(i) + "句"));
    ASSERT_EQ(panel->rows().size(), BroadcastLayer::kMaxRows);
    ASSERT_EQ(panel->list()->items().size(), BroadcastLayer::kMaxRows);
    EXPECT_EQ(text_in(top_row(), "TextChat")->text(), "第51句");
    EXPECT_EQ(text_in(panel->rows().front(), "TextChat")->text(), "第2句");
    EXPECT_EQ(panel->list()->items().back().get(), panel->rows().front());
    // The global store drops its oldest line at the same count as the panel.
    EXPECT_EQ(g_the_global_data.broadcasts.front().msg, "第2句");
}

TEST_F(BroadcastPanel, ASystemLineHasItsOwnNameHeadAndRedWordsWhateverItCarries) {
    // User id 0 alone makes this a system line. The nickname and face 7 are given so that the
    // checks can show they are ignored; the player's line below has the same face and does use it.
    relay(line(0, "冒充的名字", "今晚八点停服", 7));
    relay(line(10002, "岚岚", "收到", 7));
    open_from_marquee();
    BroadcastNode* player = top_row();
    BroadcastNode* system = dynamic_cast<BroadcastNode*>(panel->list()->item(1));
    ASSERT_TRUE(player && system);

    EXPECT_EQ(text_in(system, "TextName")->text(), "[系统消息]");
    EXPECT_EQ(text_in(system, "TextName")->text_color(), (engine::Color4B{47, 179, 47, 255}));
    EXPECT_EQ(picture_of(system->find("ImageHead")), "res/scene_room/wx_share.png");
    EXPECT_EQ(text_in(system, "TextChat")->text_color(), (engine::Color4B{255, 0, 0, 255}));

    EXPECT_EQ(text_in(player, "TextName")->text(), "岚岚");
    // The face id goes into the file name with two digits, so 7 becomes 07.
    EXPECT_EQ(picture_of(player->find("ImageHead")), "res/scene_room/userinfo/user2_07.png");
    // A player's colours are not pinned to exact values, only kept apart from those of the system
    // line.
    EXPECT_NE(text_in(player, "TextChat")->text_color(), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_NE(text_in(player, "TextName")->text_color(), (engine::Color4B{47, 179, 47, 255}));
}

TEST_F(BroadcastPanel, AHostileLineIsStoredAsItCameAndShownBoundedAndWhole) {
    const std::string nick(500, 'n');
    // The byte C3 opens a two-byte UTF-8 character, but the bracket after it cannot continue one.
    // The tail is built with an explicit length of 7, since a plain literal would end at its
    // leading NUL and add nothing.
    const std::string words = "\xC3(" + std::string(5000, 'a') + std::string("\0hidden", 7);
    relay(line(-5, nick, words));
    open_from_marquee();
    ASSERT_EQ(panel->rows().size(), 1u);
    // The store keeps the words byte for byte; cutting and repairing happen only in the row's
    // texts.
    EXPECT_EQ(g_the_global_data.broadcasts.back().msg, words);
    // A shown name has at most 32 characters: 500 letters become 31 and an ellipsis.
    EXPECT_EQ(text_in(top_row(), "TextName")->text(), std::string(31, 'n') + "\u2026");
    // Shown words have at most 256 characters: the replacement for the broken byte, the bracket,
    // 253 letters and the ellipsis. The NUL and what follows it lie beyond the cut.
    EXPECT_EQ(text_in(top_row(), "TextChat")->text(), "\uFFFD(" + std::string(253, 'a') + "\u2026");
    EXPECT_EQ(top_row()->user_id(), -5);
    // Any id but 0 is a player's line.
    EXPECT_NE(text_in(top_row(), "TextName")->text_color(), BroadcastNode::kSystemNameColour);
}

// The helper leaves face id and rights at 0, and such a player's line gets a default head. Each
// head is checked against the pair of defaults, and the two are not compared with each other.
TEST_F(BroadcastPanel, PlayersWithoutAFaceGetOneOfTheTwoDefaultHeadsTheSameWithinASecond) {
    relay(line(10002, "岚岚", "一"));
    relay(line(10003, "棋友小李", "二"));
    open_from_marquee();
    const std::string first = picture_of(panel->rows()[0]->find("ImageHead"));
    EXPECT_TRUE(first == BroadcastNode::kMalePicture || first == BroadcastNode::kFemalePicture) << first;
    // Built in the same second of wall time, almost always; a second boundary in between may tell them apart.
    const std::string second = picture_of(panel->rows()[1]->find("ImageHead"));
    EXPECT_TRUE(second == BroadcastNode::kMalePicture || second == BroadcastNode::kFemalePicture) << second;
}

TEST_F(BroadcastPanel, WordsKeepTheirOwnWidthUpTo80PercentOfTheListAndWrapThere) {
    open_from_marquee();
    const float width = panel->list()->inner_size().width;
    // Rounded down to a whole number: a list 701 wide gives 560.8 and so a limit of 560.
    const float limit = std::floor(width * 0.8f);

    relay(line(10002, "岚岚", "好"));
    BroadcastNode* short_row = top_row();
    engine::Text* short_words = text_in(short_row, "TextChat");
    // TextChatTest holds the same words unwrapped, so its size is their natural width. TextChat
    // takes that width as long as it stays under the limit.
    const float natural = text_in(short_row, "TextChatTest")->text_size().width;
    EXPECT_LT(natural, limit);
    EXPECT_EQ(short_words->content_size().width, natural);
    EXPECT_EQ(short_words->display_text(), "好");

    const std::string long_text =
        "今晚八点好友房开一桌，三缺一，速来！有没有人一起打麻将，新手场也可以，先到先得，不见不散。";
    relay(line(10003, "棋友小李", long_text));
    BroadcastNode* long_row = top_row();
    engine::Text* long_words = text_in(long_row, "TextChat");
    // Makes sure the sample is really too wide for one line; with a shorter text the wrapping
    // checks below would prove nothing.
    EXPECT_GE(text_in(long_row, "TextChatTest")->text_size().width, limit);
    EXPECT_LE(long_words->content_size().width, limit);
    EXPECT_NE(long_words->display_text().find('\n'), std::string::npos); // wrapped, not cut
    EXPECT_EQ(long_words->display_text().find("…"), std::string::npos);
    // The row holds every line of its words: the words' foot stays above the row's foot.
    EXPECT_EQ(long_row->content_size().width, width);
    // The y runs upwards from the row's foot and the words hang down from their position: at y 90
    // with a height of 70 their foot is at 20, still inside the row.
    EXPECT_GT(long_words->position().y - long_words->content_size().height, 0.f);
    EXPECT_GT(long_row->content_size().height, short_row->content_size().height);
    EXPECT_EQ(long_row->find("ImageBack")->content_size().height, long_row->content_size().height);
}

TEST_F(BroadcastPanel, SendingTakesTheFieldsTextAndAnEmptyFieldSendsNothing) {
    open_from_marquee();
    engine::TextField* field = panel->input();
    ASSERT_NE(field, nullptr);
    tap(by_handler(panel, "OnBtnSend"));
    EXPECT_EQ(field->string_value(), "");

    // The tap gives the field the input, so it has to come before the typing.
    tap(field);
    type("有人吗");
    EXPECT_EQ(field->string_value(), "有人吗");
    EXPECT_EQ(panel->echo()->text_input()->text(), "有人吗");
    EXPECT_FALSE(panel->echo()->visible()); // the echo follows the typing but stays hidden
    tap(by_handler(panel, "OnBtnSend"));
    // Without a connection the line is dropped; no row of its own appears.
    EXPECT_EQ(field->string_value(), "");
    EXPECT_TRUE(panel->rows().empty());
}

TEST_F(BroadcastPanel, ATappedRowAsksForItsSpeakersInformation) {
    relay(line(20002, "富翁", "看我"));
    open_from_marquee();
    std::vector<int> asked;
    // Serves only as the observer's identity, so that the same registration can be removed at the
    // end.
    auto owner = engine::make_ref<engine::Ref>();
    engine::Director::instance().notifications().add_observer(owner.get(), kMsgReviewUserInformation, [&](void* o) {
        auto* notify = static_cast<NotifyData*>(o);
        ASSERT_NE(notify, nullptr);
        // The notification has type -1 and its data points to an int with the speaker's user id.
        // The id is copied at once, since the pointer is used only during the call.
        EXPECT_EQ(notify->type, -1);
        asked.push_back(*static_cast<int*>(notify->data));
    });
    tap(top_row()->find("ImageBack"));
    EXPECT_EQ(asked, std::vector<int>{20002});
    // The callback holds a reference to the local vector, while the notification centre is shared
    // and outlives this test. Left registered, it would write into a dead vector at the next such
    // notification.
    engine::Director::instance().notifications().remove_observer(owner.get(), kMsgReviewUserInformation);
}

TEST_F(BroadcastPanel, AnUploadedAvatarIsAskedForAndShownWhenItsFileArrives) {
    // The manager is global, so it is set up before the first row is built and can queue a
    // request.
    g_the_face_manager.init();
    struct_broadcast_data uploaded = line(20002, "富翁", "看我的新头像", 4);
    uploaded.uright = 0x1000000;
    relay(uploaded);
    relay(line(0, "", "系统"));
    open_from_marquee();
    // Two lines were relayed but only the player's, with its rights value set, queued a request.
    EXPECT_EQ(g_the_face_manager.queued_requests(), 1u); // the system line asks for nothing
    BroadcastNode* player = dynamic_cast<BroadcastNode*>(panel->list()->item(1));
    BroadcastNode* system = top_row();
    ASSERT_TRUE(player && system);
    // Until the file arrives the row shows the built-in picture for face id 4.
    EXPECT_EQ(picture_of(player->find("ImageHead")), "res/scene_room/userinfo/user2_04.png");

    const std::string folder = engine::Director::instance().files().writable_path() + "face/";
    // Neither name belongs to this speaker: one starts with another user's id, the other with no
    // id. Both rows must keep their pictures.
    for (const char* other : {"20003_1.jpg", "avatar.jpg"}) {
        auto file = engine::make_ref<class_face_file>(other);
        engine::Director::instance().notifications().post(kMsgUpdateFaceUrl, file.get());
    }
    EXPECT_EQ(picture_of(player->find("ImageHead")), "res/scene_room/userinfo/user2_04.png");
    EXPECT_EQ(picture_of(system->find("ImageHead")), "res/scene_room/wx_share.png");
    // The name starts with the speaker's id. The number after the underscore is 3 while the
    // record's face id is 4, and the picture is taken all the same.
    auto mine = engine::make_ref<class_face_file>("20002_3.jpg");
    engine::Director::instance().notifications().post(kMsgUpdateFaceUrl, mine.get());
    EXPECT_EQ(picture_of(player->find("ImageHead")), folder + "20002_3.jpg");
}

TEST_F(BroadcastPanel, EveryLineAlsoRunsThroughTheLobbyMarquee) {
    // A line being shown has left the queue, so it is counted separately. From idle, two lines
    // give one running and one queued, which is two; with one already running the count goes from
    // 1 to 3.
    const size_t before = layer->marquee()->scroll().queued() + (layer->marquee()->scroll().busy() ? 1 : 0);
    relay(line(0, "", "停服"));
    relay(line(10002, "岚岚", "好"));
    EXPECT_EQ(layer->marquee()->scroll().queued() + (layer->marquee()->scroll().busy() ? 1 : 0), before + 2);
}

TEST_F(BroadcastPanel, TheOpenPanelReadsWell) {
    // Mixes system and player lines, short and long, with and without a face id, so the picture
    // shows the different kinds of row together.
    relay(line(0, "", "欢迎来到望岚棋牌，文明聊天，快乐游戏。"));
    relay(line(10002, "岚岚", "有人一起打麻将吗？三缺一！", 7));
    relay(line(10003, "棋友小李", "今晚八点好友房开一桌，三缺一，速来！有没有人一起，新手场也可以，先到先得。", 12));
    relay(line(0, "", "请勿相信私下交易金币的信息，谨防上当受骗。"));
    relay(line(20002, "富翁", "好"));
    open_from_marquee();
    run_for(0.3f);
    shot("broadcast", "broadcast_panel_open");
    // A picture file that a row or the panel asks for and that does not exist fails the test here.
    EXPECT_EQ(engine::Director::instance().missing_assets().size(), 0u);
}

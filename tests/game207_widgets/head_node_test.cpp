// A place's head: a seated user's nickname, gold or friend-room score, picture, wind, banker and owner marks,
// the empty seats, the avatar notification and the taps that reach the table.
#include <gtest/gtest.h>

#include "Game207/widgets/head_node.h"
#include "core/channel/face_manager.h"
#include "core/net/game_user_data.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "widgets_fixture.h"

namespace {

using Game207::HeadNode;
using game207_widgets_test::WidgetsTest;

// Each test gets a fresh head in a running scene with the recording host behind it. `built` lets
// go when SetUp returns, so the raw `head` pointer depends on the scene keeping its child alive,
// and a test must not use it after taking the head out of the scene.
class HeadNodeTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::RefPtr<HeadNode> built = HeadNode::CreateHeadNode();
        ASSERT_TRUE(built);
        built->set_position(300, 300);
        built->set_host(&host);
        scene->add_child(built.get());
        head = built.get();
    }
    // Gives null when no node has the name or when the node is not an ImageView. The tests
    // dereference the result directly, so the names they pass must match the layout.
    engine::ImageView* image(const std::string& name) const {
        return dynamic_cast<engine::ImageView*>(head->find(name));
    }
    std::string nick() const { return head->widget<engine::Text>("TextNick")->text(); }
    engine::BitmapText* gold() const { return head->widget<engine::BitmapText>("BitmapFontLabel_Gold"); }

    HeadNode* head = nullptr;
};

TEST_F(HeadNodeTest, EntersWithoutMarksAndTakesThePlatesSize) {
    EXPECT_FALSE(image("ImageDir")->visible());
    EXPECT_FALSE(image("ImageDirBack")->visible());
    EXPECT_FALSE(image("ImageBanker")->visible());
    EXPECT_FALSE(image("ImageBankerBack")->visible());
    EXPECT_EQ(head->content_size().width, image("ImageHeadBack")->content_size().width);
    EXPECT_EQ(head->content_size().height, image("ImageHeadBack")->content_size().height);
}

// Gold is shown in units of 万 (10000): 128000 / 10000 gives "12.8万". The face number is padded to
// two digits in the file name, so face 5 becomes user2_05.png.
TEST_F(HeadNodeTest, ASeatedUserShowsNicknameGoldAndPresetFace) {
    const tagUserData u = user(1001, "山间客", 128000, 5);
    head->SetUserData(&u);
    EXPECT_EQ(head->user_id(), 1001);
    EXPECT_EQ(nick(), "山间客");
    EXPECT_EQ(gold()->text(), "12.8万");
    // In an ordinary room the label grows rightwards from a fixed x beside the coin. A friend room
    // centres it instead, so both the anchor and the position have to change with the room type.
    EXPECT_FLOAT_EQ(gold()->anchor().x, 0.0f);
    EXPECT_FLOAT_EQ(gold()->position().x, 48.0f);
    EXPECT_TRUE(image("ImageGold")->visible());
    EXPECT_EQ(image("ImageHead")->picture(), "res/scene_room/userinfo/user2_05.png");
    EXPECT_TRUE(image("ImageHead")->has_picture());
}

TEST_F(HeadNodeTest, FaceZeroShowsTheDefaultOfTheGender) {
    struct gender_case {
        int gender;
        const char* picture;
    };
    for (const gender_case c :
         {gender_case{1, "res/rvmj/common/male_head.png"}, gender_case{0, "res/rvmj/common/female_head.png"}}) {
        const tagUserData u = user(7, "", 0, 0, c.gender);
        head->SetUserData(&u);
        EXPECT_EQ(image("ImageHead")->picture(), c.picture) << "gender " << c.gender;
        EXPECT_TRUE(image("ImageHead")->has_picture());
    }
}

// The head was built while the room was still an ordinary one, so the room type has to be read
// when the user is shown, not at creation. Gold stays at 500000 while the score is -24, which
// tells the two sources of the label apart.
TEST_F(HeadNodeTest, AFriendRoomShowsTheScoreCentredWithoutTheCoin) {
    enter_friend_room(1, 4, 1001, "345678");
    tagUserData u = user(1001, "清风", 500000);
    u.score = -24;
    head->SetUserData(&u);
    EXPECT_EQ(gold()->text(), "-24");
    EXPECT_FLOAT_EQ(gold()->anchor().x, 0.5f);
    EXPECT_FLOAT_EQ(gold()->position().x, image("ImageHeadBack")->content_size().width / 2);
    EXPECT_FALSE(image("ImageGold")->visible());
}

// The record is filled by hand because user() would also register a nickname with the room client.
// Id 4242 has no entry there, and the label must then be empty.
TEST_F(HeadNodeTest, AnUnknownUserShowsAnEmptyNickname) {
    tagUserData u;
    u.user_id = 4242;
    head->SetUserData(&u);
    EXPECT_EQ(nick(), "");
}

TEST_F(HeadNodeTest, WindBankerAndOwnerMarks) {
    head->SetDirMah(2);
    EXPECT_TRUE(image("ImageDir")->visible());
    EXPECT_TRUE(image("ImageDirBack")->visible());
    EXPECT_EQ(image("ImageDir")->picture(), "res/rvmj/room/dir/dir_2.png");
    EXPECT_TRUE(image("ImageDir")->has_picture());
    head->SetBanker();
    EXPECT_TRUE(image("ImageBanker")->visible());
    EXPECT_TRUE(image("ImageBankerBack")->visible());

    // The count is taken before the badges are added, so the test does not depend on how many
    // children the plate has in the layout.
    const size_t children = image("ImageHeadBack")->children().size();
    head->SetRoomMaster();
    // A second call is not swallowed: each call adds one more badge to the plate, hence the count
    // of 2 and two extra children.
    head->SetRoomMaster();
    EXPECT_EQ(head->room_master_badges(), 2);
    ASSERT_EQ(image("ImageHeadBack")->children().size(), children + 2);
    // The newest badge is the last child. It takes the position of the wind mark, so the two lie
    // over each other.
    auto* badge = dynamic_cast<engine::ImageView*>(image("ImageHeadBack")->children().back().get());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->picture(), "res/rvmj/friend/fangzhu.png");
    EXPECT_TRUE(badge->has_picture());
    EXPECT_FLOAT_EQ(badge->position().x, image("ImageDir")->position().x);
    EXPECT_FLOAT_EQ(badge->position().y, image("ImageDir")->position().y);

    head->Clear();
    EXPECT_FALSE(image("ImageDir")->visible());
    EXPECT_FALSE(image("ImageDirBack")->visible());
    EXPECT_FALSE(image("ImageBanker")->visible());
    EXPECT_FALSE(image("ImageBankerBack")->visible());
}

// Here the picture is written straight into ImageHead, past SetAwayHead, so the widget must be
// able to load both files by these paths.
TEST_F(HeadNodeTest, TheTableWritesOfflineAndRobotPicturesThatTheHeadHolds) {
    const tagUserData u = user(1001, "南山", 9200);
    head->SetUserData(&u);
    for (const char* picture : {"res/rvmj/common/offline.png", "res/rvmj/common/robot.png"}) {
        image("ImageHead")->load_texture(picture);
        EXPECT_TRUE(image("ImageHead")->has_picture()) << picture;
    }
}

// When both flags are set, offline wins over auto-play. With neither set, the user's own face
// stays and away_head() is false.
TEST_F(HeadNodeTest, OfflineAndAutoPlayShowTheirHeadUntilTheUserIsShownAgain) {
    struct away_case {
        bool offline;
        bool auto_played;
        const char* picture;
    };
    const tagUserData u = user(1001, "南山", 9200, 4);
    const std::string own = "res/scene_room/userinfo/user2_04.png";
    for (const away_case c : {away_case{true, false, "res/rvmj/common/offline.png"},
                              away_case{false, true, "res/rvmj/common/robot.png"},
                              away_case{true, true, "res/rvmj/common/offline.png"},
                              away_case{false, false, "res/scene_room/userinfo/user2_04.png"}}) {
        // Showing the user again puts the own face back and ends the away state, so no case
        // inherits the picture of the one before it.
        head->SetUserData(&u);
        head->SetAwayHead(c.offline, c.auto_played);
        EXPECT_EQ(image("ImageHead")->picture(), c.picture) << c.offline << c.auto_played;
        EXPECT_TRUE(image("ImageHead")->has_picture()) << c.picture;
        EXPECT_EQ(head->away_head(), c.offline || c.auto_played);
    }
    head->SetAwayHead(false, true);
    // The file carries the shown user's own id, so only the away state can be the reason for
    // ignoring it.
    class_face_file file("1001_face.png");
    // The notification carries the address of a local object and the result is checked on the next
    // line, so the test counts on delivery before post() returns.
    engine::Director::instance().notifications().post(kMsgUpdateFaceUrl, &file);
    EXPECT_EQ(image("ImageHead")->picture(), "res/rvmj/common/robot.png") << "a late avatar keeps the robot head";
    head->SetUserData(&u);
    EXPECT_EQ(image("ImageHead")->picture(), own) << "auto-play ended";
    EXPECT_FALSE(head->away_head());
}

// The cases sit on both sides of the limit: 18 still has a stock picture, 19 is the first without
// one. 0xFFFF is the largest number that the 16-bit cast in user() keeps unchanged.
TEST_F(HeadNodeTest, AFaceNumberWithoutAStockPictureShowsTheDefaultOfTheGender) {
    struct face_case {
        int face_id;
        int gender;
        const char* picture;
    };
    for (const face_case c : {face_case{18, 0, "res/scene_room/userinfo/user2_18.png"},
                              face_case{19, 1, "res/rvmj/common/male_head.png"},
                              face_case{20, 0, "res/rvmj/common/female_head.png"},
                              face_case{0xFFFF, 1, "res/rvmj/common/male_head.png"}}) {
        const tagUserData u = user(7, "机器人", 0, c.face_id, c.gender);
        head->SetUserData(&u);
        EXPECT_EQ(image("ImageHead")->picture(), c.picture) << "face " << c.face_id;
        EXPECT_TRUE(image("ImageHead")->has_picture()) << "face " << c.face_id;
    }
}

// SetScore takes a total, not a difference: after 45, SetScore(60) shows "60" and not "105", and
// SetScore(-20) then shows "-20" and not "40".
TEST_F(HeadNodeTest, AScoreReplacesTheRecordsScoreInTheLabel) {
    enter_friend_room(1, 4, 1001, "345678");
    tagUserData u = user(1001, "清风", 500000);
    u.score = 45;
    head->SetUserData(&u);
    head->SetScore(60);
    EXPECT_EQ(gold()->text(), "60");
    head->SetScore(-20);
    EXPECT_EQ(gold()->text(), "-20");
    EXPECT_FLOAT_EQ(gold()->anchor().x, 0.5f);
}

TEST_F(HeadNodeTest, EmptySeatsShowTheirPictureAndTheirTapReachesTheTable) {
    head->SetMode(Game207::HEAD_MODE_SIT_DOWN);
    EXPECT_TRUE(image("ImageSeat")->visible());
    EXPECT_FALSE(image("ImageHeadBack")->visible());
    EXPECT_EQ(image("ImageSeat")->picture(), "res/sprite_public/seat_sitdown.png");
    EXPECT_TRUE(image("ImageSeat")->has_picture());
    tap(image("ImageSeat"));
    EXPECT_EQ(host.calls, std::vector<std::string>{"seat"});
    EXPECT_TRUE(take_effects().empty()) << "the seat tap has no sound of its own";

    head->SetMode(Game207::HEAD_MODE_INVITE);
    EXPECT_EQ(image("ImageSeat")->picture(), "res/sprite_public/seat_invite.png");
    tap(image("ImageSeat"));
    // The host's list was not cleared, so it holds the tap on the sit-down seat and the one on the
    // invite seat.
    EXPECT_EQ(host.calls.size(), 2u);

    head->SetMode(Game207::HEAD_MODE_SEATED);
    EXPECT_FALSE(image("ImageSeat")->visible());
    EXPECT_TRUE(image("ImageHeadBack")->visible());
    // A seated head's seat handler only logs.
    head->on_locate_click_callback("OnClickSeat")(nullptr);
    // Still the two calls from the empty seats. The handler is called directly because ImageSeat
    // is hidden in this mode.
    EXPECT_EQ(host.calls.size(), 2u);

    // An unknown mode is stored as given, while the visibility set by the seated mode stays.
    head->SetMode(7);
    EXPECT_EQ(head->mode(), 7);
    EXPECT_TRUE(image("ImageHeadBack")->visible()) << "another mode changes nothing else";
}

TEST_F(HeadNodeTest, ATapOnASeatedHeadOpensThePlayersInformation) {
    const tagUserData u = user(1001, "听雨", 1520000);
    head->SetUserData(&u);
    tap(image("ImageHeadBack"));
    EXPECT_EQ(host.calls, std::vector<std::string>{"head"});
    // Unlike the seat tap, a tap on the head plays the button sound.
    EXPECT_EQ(take_effects(), std::vector<std::string>{"sound/Effect/button.mp3"});
}

TEST_F(HeadNodeTest, TheAvatarNotificationLoadsOnlyTheShownUsersFileWhileVisible) {
    tagUserData u = user(1001, "山间客", 1000);
    head->SetUserData(&u);
    const std::string stock = image("ImageHead")->picture();
    // The number before "_face.png" is the user id that the head compares with its own user.
    auto post = [](const std::string& name) {
        class_face_file file(name);
        engine::Director::instance().notifications().post(kMsgUpdateFaceUrl, &file);
    };
    post("1002_face.png");
    EXPECT_EQ(image("ImageHead")->picture(), stock) << "another user's avatar";
    head->set_visible(false);
    post("1001_face.png");
    EXPECT_EQ(image("ImageHead")->picture(), stock) << "a hidden head ignores it";
    head->set_visible(true);
    // The file is posted again after the head is shown, since the post made while it was hidden is
    // dropped and not kept for later.
    post("1001_face.png");
    EXPECT_EQ(image("ImageHead")->picture(), class_face_manager::face_folder_path() + "1001_face.png");
}

} // namespace

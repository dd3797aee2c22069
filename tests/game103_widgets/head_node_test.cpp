// A bull seat's head: nickname, gold in its short forms, preset or uploaded avatar, the avatar notification, the
// banker flag, the watcher badge's fades, clearing, and the tap that reaches the controller.
#include <gtest/gtest.h>

#include <filesystem>

#include "Game103/widgets/head_node.h"
#include "core/channel/face_manager.h"
#include "core/data/global_user_data.h"
#include "core/net/game_user_data.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "widgets_fixture.h"

namespace {

using Game103::HeadNode;
using game103_widgets_test::WidgetsTest;

// Feeds user records to one seat's head and reads its parts by their layout names. Uploaded
// avatars come in two steps: setUserData shows the preset and queues a request, then a finished
// download, imitated here by a copied picture and a call to the face manager, makes the head swap
// its picture if the file is for its user. Time is stepped only for the watcher badge, whose fades
// can be interrupted. Taps are recorded by the fixture's host, which stands in for the controller.
class HeadNodeTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::RefPtr<HeadNode> built = HeadNode::CreateHeadNode();
        ASSERT_TRUE(built);
        built->set_position(300, 400);
        // The head reports taps to this fixture member, so the member has to be in place as long
        // as taps can arrive.
        built->set_host(&taps);
        scene->add_child(built.get());
        head = built.get();
    }
    // Gives null when the part is missing or is no image. The tests use the result unchecked, so a
    // wrong name ends in a crash, not in a failed check.
    engine::ImageView* image(const char* name) const { return dynamic_cast<engine::ImageView*>(head->find(name)); }
    std::string picture() const { return image("Image_head")->picture(); }
    std::string name() const { return head->widget<engine::Text>("Text_name")->text(); }
    std::string gold() const { return head->widget<engine::BitmapText>("BitmapFontLabel_score")->text(); }
    /// The face manager's finished download of `file` for its user, as its worker reports it.
    void downloaded(const std::string& file) {
        std::filesystem::create_directories(class_face_manager::face_folder_path());
        // A real picture must be in the face folder before the report below, since the head loads
        // the file as soon as it hears of it. Overwriting lets a test deliver the same name twice.
        std::filesystem::copy_file(assets() / "res/scene_room/userinfo/user2_03.png",
                                   class_face_manager::face_folder_path() + file,
                                   std::filesystem::copy_options::overwrite_existing);
        std::string url = "http://faces.example/" + file;
        // The callback takes a writable char pointer, so the address is held in a named string
        // that lives through the call.
        g_the_face_manager.on_download_finish(0, url.data());
    }

    HeadNode* head = nullptr;
};

TEST_F(HeadNodeTest, StandsForNoSeatUntilToldAndThenTakesThePlatesSize) {
    EXPECT_EQ(head->view_chair(), Game103::kHeadNoSeat);
    head->SetViewChiar(3);
    EXPECT_EQ(head->view_chair(), 3);
    // The node takes its size from its background plate, so layout and hit tests can rely on the
    // head's own size.
    EXPECT_FLOAT_EQ(head->content_size().width, image("face_bg")->content_size().width);
    EXPECT_FLOAT_EQ(head->content_size().height, image("face_bg")->content_size().height);
}

TEST_F(HeadNodeTest, ShowsTheUsersNameGoldAndPresetPictureAndLeavesTheMarksAlone) {
    head->set_visible(false);
    // Set before the user arrives, so the check below shows that filling in a user neither clears
    // nor sets the mark.
    head->SetBankFlagVisable(true);
    const tagUserData u = user(1001, "山间客", 128000, 5);
    head->setUserData(&u);
    EXPECT_TRUE(head->visible());
    EXPECT_EQ(head->user_id(), 1001);
    EXPECT_EQ(name(), "山间客");
    EXPECT_EQ(picture(), "res/scene_room/userinfo/user2_05.png");
    EXPECT_TRUE(image("Image_head")->has_picture());
    EXPECT_TRUE(image("Image_head")->visible());
    EXPECT_TRUE(image("bankflag")->visible()) << "the banker flag is not touched";
    EXPECT_FALSE(image("wait_flag")->visible()) << "nor the watcher badge";

    // The same head showed a name just before, so the label must be emptied and not left with the
    // previous user's name.
    tagUserData stranger;
    stranger.user_id = 4242;
    head->setUserData(&stranger);
    EXPECT_EQ(name(), "") << "an id the room client does not know has no name";
}

TEST_F(HeadNodeTest, GoldIsShownInItsShortForms) {
    struct gold_case {
        long long gold;
        const char* text;
    };
    // Amounts are written in full up to at least 99999. 128000 is divided by ten thousand to give
    // 12.8万, and 1520000 gives 152万 with no trailing decimal. Negative amounts stay in full
    // whatever their length.
    for (const gold_case c : {gold_case{0, "0"},
                              gold_case{9200, "9200"},
                              gold_case{99999, "99999"},
                              gold_case{128000, "12.8万"},
                              gold_case{1520000, "152万"},
                              gold_case{-5000, "-5000"},
                              gold_case{-123456789, "-123456789"}}) {
        const tagUserData u = user(1001, "南山", c.gold);
        head->setUserData(&u);
        EXPECT_EQ(gold(), c.text) << c.gold;
        const auto* label = head->widget<engine::BitmapText>("BitmapFontLabel_score");
        EXPECT_GT(label->content_size().width, 0) << "the font holds every character of " << c.text;
        // Adds the drawn width, scale included, to the label's x to find its right edge. A long
        // amount may be scaled down to fit, so the unscaled width would say too much.
        EXPECT_LE(label->position().x + label->content_size().width * label->scale_x(),
                  image("face_bg")->content_size().width)
            << "ends inside the plate: " << c.text;
    }
    // Follows the longest amount in the list, so a scale that had been reduced for it must be put
    // back to 1.
    const tagUserData short_gold = user(1001, "南山", 9200);
    head->setUserData(&short_gold);
    EXPECT_FLOAT_EQ(head->widget<engine::BitmapText>("BitmapFontLabel_score")->scale_x(), 1.0f)
        << "a short amount is drawn at full size again";
}

TEST_F(HeadNodeTest, APresetPictureByFaceOrElseByGender) {
    struct face_case {
        int face_id;
        int gender;
        const char* picture;
    };
    // Tests both ends of the preset range, 1 and 18, where gender plays no part and the number is
    // padded to two digits. 0, 19 and 0xFFFF fall outside it and go by gender, 1 for the man and 0
    // for the woman.
    for (const face_case c : {face_case{0, 0, "res/scene_room/woman.png"},
                              face_case{0, 1, "res/scene_room/man.png"},
                              face_case{1, 0, "res/scene_room/userinfo/user2_01.png"},
                              face_case{18, 1, "res/scene_room/userinfo/user2_18.png"},
                              face_case{19, 1, "res/scene_room/man.png"},
                              face_case{0xFFFF, 0, "res/scene_room/woman.png"}}) {
        const tagUserData u = user(7, "清风", 0, c.face_id, c.gender);
        head->setUserData(&u);
        EXPECT_EQ(picture(), c.picture) << "face " << c.face_id << " gender " << c.gender;
        EXPECT_TRUE(image("Image_head")->has_picture()) << c.picture;
    }
}

TEST_F(HeadNodeTest, AnUploadedPictureReplacesThePresetWhenItsDownloadArrives) {
    tagUserData u = user(1001, "听雨", 1000, 4);
    // This right is what makes the head ask for a download; the preset for face 4 fills the gap
    // until it arrives.
    u.user_right = kUserRightUploadedFace;
    head->setUserData(&u);
    EXPECT_EQ(picture(), "res/scene_room/userinfo/user2_04.png") << "the preset while the download runs";
    EXPECT_EQ(g_the_face_manager.queued_requests(), 1u);

    downloaded("1001_own.png");
    EXPECT_EQ(picture(), class_face_manager::face_folder_path() + "1001_own.png");
    EXPECT_TRUE(image("Image_head")->has_picture());

    // No download is reported this time, so the picture can only come from what the face manager
    // already knows.
    head->setUserData(&u);
    EXPECT_EQ(picture(), class_face_manager::face_folder_path() + "1001_own.png") << "known now: loaded at once";
}

TEST_F(HeadNodeTest, AnAvatarForAnotherUserOrAClearedHeadChangesNothing) {
    const tagUserData u = user(1001, "山间客", 1000, 2);
    head->setUserData(&u);
    downloaded("1002_face.png");
    EXPECT_EQ(picture(), "res/scene_room/userinfo/user2_02.png") << "another user's avatar";
    // 10010 begins with 1001, so comparing only the leading digits would hand this user another's
    // picture. The whole number up to the underscore has to match.
    downloaded("10010_face.png");
    EXPECT_EQ(picture(), "res/scene_room/userinfo/user2_02.png") << "a longer number is another user";

    // Clear hides the picture without replacing it, so the old preset path is still there to
    // compare. What changes is that the head no longer answers for user 1001.
    head->Clear();
    downloaded("1001_face.png");
    EXPECT_EQ(picture(), "res/scene_room/userinfo/user2_02.png") << "a cleared head ignores it";
}

TEST_F(HeadNodeTest, ClearHidesTheHeadAndEveryPart) {
    const tagUserData u = user(1001, "南山", 9200);
    head->setUserData(&u);
    head->SetBankFlagVisable(true);
    // Starts a fade-in that is still running when Clear is called, so Clear has to stop it as well
    // as hide the badge.
    head->ShowLookWait(true);
    head->Clear();
    EXPECT_FALSE(head->visible());
    for (const char* part : {"BitmapFontLabel_score", "Text_name", "bankflag", "Image_head", "wait_flag"})
        EXPECT_FALSE(head->find(part)->visible()) << part;
    // Longer than the whole fade-in, so a fade that survived Clear would have had time to show
    // itself.
    run_for(0.5f);
    EXPECT_FALSE(image("wait_flag")->visible()) << "no fade brings the badge back";
}

TEST_F(HeadNodeTest, TheWatcherBadgeFadesInAndOut) {
    auto* badge = image("wait_flag");
    head->ShowLookWait(false);
    EXPECT_FALSE(badge->visible());
    EXPECT_EQ(badge->running_actions(), 0u) << "hiding a hidden badge runs no fade";

    head->ShowLookWait(true);
    EXPECT_TRUE(badge->visible());
    // The badge is made visible first and starts transparent; without the reset to 0 it would
    // flash at full strength before fading in.
    EXPECT_EQ(badge->opacity(), 0);
    run_for(0.2f);
    EXPECT_GT(badge->opacity(), 0);
    EXPECT_LT(badge->opacity(), 255);
    run_for(0.25f);
    EXPECT_EQ(badge->opacity(), 255);

    head->ShowLookWait(false);
    // Hiding waits for the end of the fade: the badge is still visible at 0.2 seconds and gone by
    // 0.35.
    run_for(0.2f);
    EXPECT_TRUE(badge->visible()) << "still fading out";
    run_for(0.15f);
    EXPECT_FALSE(badge->visible());

    // Shown again while its fade-out runs, the badge stays.
    head->ShowLookWait(true);
    run_for(0.5f);
    head->ShowLookWait(false);
    // Interrupts the fade-out with its closing hide still to come. The 0.6 seconds that follow
    // would be enough for that hide to run, so the badge stays only if the second show cancels it.
    run_for(0.1f);
    head->ShowLookWait(true);
    run_for(0.6f);
    EXPECT_TRUE(badge->visible());
    EXPECT_EQ(badge->opacity(), 255);
}

TEST_F(HeadNodeTest, ATapReachesTheControllerWithThisHead) {
    const tagUserData u = user(1001, "听雨", 1520000);
    head->setUserData(&u);
    tap(image("face_bg"));
    // Asserted and not just expected, because the next line reads the first element.
    ASSERT_EQ(taps.heads.size(), 1u);
    EXPECT_EQ(taps.heads[0], head);
    EXPECT_TRUE(take_effects().empty()) << "the controller plays the button sound";

    // The head must accept having no host: the tap goes nowhere and the record keeps its single
    // entry.
    head->set_host(nullptr);
    tap(image("face_bg"));
    EXPECT_EQ(taps.heads.size(), 1u) << "without a table a tap only logs";
}

} // namespace

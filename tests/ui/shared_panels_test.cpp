/*
 * Exercises the panels that many features share: the loading overlay, the toast, the dialogs and
 * the echo of typed text. Each test puts a panel into the fixture's running scene, moves the
 * manual clock on with run_for or taps a node, and then reads the panel's state. The phone's
 * message box is replaced by a Java method that records its calls in a global list, which is how a
 * time-out becomes visible to a test. The dialogs share a static z-order between tests, so a test
 * that opens dialogs has to close them again.
 */
#include <string>
#include <vector>

#include "core/platform/app_helper_jni.h"
#include "engine/platform/java_bridge.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "ui/dialog_layer.h"
#include "ui/input_displayer_layer.h"
#include "ui/loading_layer.h"
#include "ui/toast_layer.h"
#include "ui_fixture.h"

namespace {
struct ShownBox {
    std::string text, title;
    int type;
};
std::vector<ShownBox> g_boxes;
} // namespace

class SharedPanels : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        g_boxes.clear();
        // The phone's message box: AppHelper.showDialogEx(title, text, type).
        engine::java_bridge().register_static_method(
            kAppHelperClass,
            "showDialogEx",
            "(Ljava/lang/String;Ljava/lang/String;I)V",
            [](const std::vector<engine::JavaValue>& a) {
                // Java passes the title first and the text second, while ShownBox holds the text
                // first, hence the crossed indexes.
                g_boxes.push_back({std::get<std::string>(a[1]), std::get<std::string>(a[0]), std::get<int>(a[2])});
                return engine::JavaValue{};
            });
    }
    // The Java method goes before the base tears down the scene, so no later test reaches this
    // recorder.
    void TearDown() override {
        engine::java_bridge().remove_static_methods();
        PanelTest::TearDown();
    }
};

TEST_F(SharedPanels, LoadingTimesOutWithTheNetworkMessage) {
    auto loading = LoadingLayer::CreateLayer(0);
    ASSERT_TRUE(loading);
    loading->ShowLoading(true, "正在登录游戏...", 10); // before it entered its scene: nothing at all
    EXPECT_TRUE(loading->visible());                   // still as created
    // Hidden by hand, so that being visible after the next ShowLoading can only be the work of
    // that call.
    loading->set_visible(false);
    scene->add_child(loading.get());
    loading->ShowLoading(true, "正在登录游戏...", 10);
    EXPECT_TRUE(loading->visible());
    // The two runs straddle the limit of 10 seconds: after 9.9 no box may have appeared, and at
    // 10.1 the overlay must be hidden and exactly one box shown.
    run_for(9.9f);
    EXPECT_TRUE(g_boxes.empty());
    run_for(0.2f);
    EXPECT_FALSE(loading->visible());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "网络超时，请重试");
    EXPECT_EQ(g_boxes[0].title, "提示");
}

TEST_F(SharedPanels, HidingTheOverlayStopsItsTimeOut) {
    auto loading = LoadingLayer::CreateLayer(2);
    scene->add_child(loading.get());
    loading->ShowLoading(true, "", 5);
    run_for(1);
    loading->ShowLoading(false, "", 5);
    // The overlay was hidden after 1 second of its 5. Running on to 11 seconds passes the old
    // limit by far, so a timer still alive would have recorded a box.
    run_for(10);
    EXPECT_TRUE(g_boxes.empty());
}

// Both look as if they had no back, but the tiny one really lacks the node while mode 2 keeps it
// at opacity 0. Code that looks up ImageBack must therefore expect null in tiny mode.
TEST_F(SharedPanels, TinyModeRemovesTheBackAndModeTwoKeepsItTransparent) {
    auto tiny = LoadingLayer::CreateAsTinyMode();
    scene->add_child(tiny.get());
    EXPECT_EQ(tiny->find("ImageBack"), nullptr);
    auto clear = LoadingLayer::CreateLayer(2);
    scene->add_child(clear.get());
    ASSERT_NE(clear->find("ImageBack"), nullptr);
    EXPECT_EQ(clear->find("ImageBack")->opacity(), 0);
}

TEST_F(SharedPanels, AToastShownAgainRestartsWithTheNewTextAndItsBackFollows) {
    auto toast = ToastLayer::CreateSelf();
    ASSERT_TRUE(toast);
    toast->set_visible(false);
    scene->add_child(toast.get());
    toast->ShowMsg("短", 3, {255, 255, 255});
    run_for(2);
    // The second message comes 2 seconds into the first. Had the first one's timing gone on, the
    // toast would be gone well before the check at 3.9 seconds after this call.
    toast->ShowMsg("一条长得多的消息在这里", 3, {255, 200, 0});
    auto* text = toast->find_as<engine::Text>("TextToast");
    auto* back = toast->find("ImageToastBack");
    EXPECT_EQ(text->opacity(), 0);
    // The back is the text's size plus 20 across and 10 down, so a text of 200 by 30 gets a back
    // of 220 by 40.
    EXPECT_EQ(back->content_size().width, text->text_size().width + 20);
    EXPECT_EQ(back->content_size().height, text->text_size().height + 10);
    run_for(3.9f);
    EXPECT_TRUE(toast->visible());
    run_for(0.2f);
    EXPECT_FALSE(toast->visible());
}

// m_nZorder holds the z-order for the next dialog. It starts at 10, so the two dialogs get 10 and
// 9, and each close raises it by one until it is back at 10.
TEST_F(SharedPanels, DialogsStackDownwardAndEachCloseGivesAStepBack) {
    std::vector<int> answers;
    auto* first = DialogLayer::ShowDialogLayer(
        scene.get(), "第一", "", "", [&](int tag, void*) { answers.push_back(tag); }, nullptr, 1, nullptr);
    auto* second = DialogLayer::ShowDialogLayer(
        scene.get(),
        "第二",
        "立即绑定",
        "晚点再说",
        nullptr,
        [&](int tag, void*) { answers.push_back(-tag); },
        2,
        nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->local_z(), 10);
    EXPECT_EQ(second->local_z(), 9);                                               // the older one lies above
    EXPECT_EQ(first->find_as<engine::Button>("Button_Yes")->title_text(), "确定"); // empty titles keep the layout's
    EXPECT_EQ(second->find_as<engine::Button>("Button_No")->title_text(), "晚点再说");
    // The older dialog lies on top: a tap where both have their cancel button answers the older one first.
    engine::WeakPtr<DialogLayer> older(first);
    // The button is taken from the younger dialog because it outlives the first tap. Both taps hit
    // the same spot: the first closes the older dialog above it, the second reaches this button
    // and records -2, the negated tag.
    engine::Node* no = second->find("Button_No");
    tap(no);
    EXPECT_FALSE(older.alive());
    EXPECT_TRUE(answers.empty()); // the older dialog had no cancel callback
    EXPECT_EQ(DialogLayer::m_nZorder, 9);
    tap(no);
    EXPECT_EQ(answers, (std::vector<int>{-2}));
    EXPECT_EQ(DialogLayer::m_nZorder, 10);
}

TEST_F(SharedPanels, ATapBesideTheDialogsButtonsDoesNothing) {
    int answered = 0;
    // Both callbacks count into the same number, so an answer of either kind would show.
    auto* d = DialogLayer::ShowDialogLayer(
        scene.get(), "问", "", "", [&](int, void*) { ++answered; }, [&](int, void*) { ++answered; }, 0, nullptr);
    engine::WeakPtr<DialogLayer> weak(d);
    tap(d->find("ImageBack"));
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(weak.alive());
    tap(d->find("Button_No"));
    EXPECT_FALSE(weak.alive());
    // The z-order is back at its start, which the stacking test relies on for its 10 and 9.
    EXPECT_EQ(DialogLayer::m_nZorder, 10);
}

TEST_F(SharedPanels, TheEchoFollowsTheTextWhileItStaysHidden) {
    auto echo = InputDisplayerLayer::CreateSelf();
    ASSERT_TRUE(echo);
    echo->set_visible(false);
    scene->add_child(echo.get());
    echo->ShowLayer(true, nullptr);
    echo->SetText("abc");
    EXPECT_FALSE(echo->visible());
    ASSERT_NE(echo->text_input(), nullptr);
    EXPECT_EQ(echo->text_input()->text(), "abc");
    float after_short = echo->cursor()->position().x;
    echo->SetText("abcdefgh");
    EXPECT_GT(echo->cursor()->position().x, after_short);
    // Each SetText sets the cursor blinking again. One running action after two texts shows that
    // the blinks do not pile up.
    EXPECT_EQ(echo->cursor()->running_actions(), 1u); // blinking, earlier blinks stopped
}

// The echo copies what the field shows: a password as its dots, never in the clear.
TEST_F(SharedPanels, TheEchoOfAPasswordFieldIsMasked) {
    auto echo = InputDisplayerLayer::CreateSelf();
    ASSERT_TRUE(echo);
    scene->add_child(echo.get());
    auto field = engine::TextField::create();
    scene->add_child(field.get());
    field->set_password(true);
    field->set_string("135790");
    ui::echo_input(echo.get(), field.get(), engine::TextField::AttachWithIme);
    ASSERT_NE(echo->text_input(), nullptr);
    EXPECT_EQ(echo->text_input()->text(), "••••••");
    // The echo changes only when it is told to: after the mask is lifted, a second input event
    // makes it copy the field again, now as plain digits.
    field->set_password(false);
    ui::echo_input(echo.get(), field.get(), engine::TextField::InsertText);
    EXPECT_EQ(echo->text_input()->text(), "135790");
}

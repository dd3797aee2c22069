// The mahjong table's chat panel driven by taps: it slides in and out, its tabs keep one page, the emotion and
// phrase pages ask the table to send the tapped index, the text page sends its text in GBK, and nothing sent is
// shown by the panel itself. A screenshot of the text page with a real history.
#include <gtest/gtest.h>

#include <string>

#include "Game207/chat/chat_layer2.h"
#include "chat_fixture.h"
#include "core/tools/class_tools.h"
#include "engine/scene/director.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text_field.h"
#include "screen_regions.h"
#include "table/chat_history.h"

namespace {

using table_chat_test::ChatTest;
using table_chat_test::kOwnUserId;
using table_chat_test::table_user;

// Runs the whole panel on the fixture's table, which records what it is asked to send in emotions,
// phrases and texts. The tests compare those records instead of waiting for an answer.
class PanelTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        panel = Game207::ChatLayer2::CreateSelf();
        ASSERT_TRUE(panel);
        // The panel starts hidden, so a test has to open it before it can tap anything in it.
        panel->set_visible(false);
        table->add_child(panel.get(), 2);
        run_for(0.02f);
        ASSERT_NE(panel->body(), nullptr);
        ASSERT_NE(panel->emotion_page(), nullptr);
        ASSERT_NE(panel->talk_page(), nullptr);
        ASSERT_NE(panel->chat_page(), nullptr);
        // Drops the sounds of the setup, so that a test sees only those it causes itself.
        take_effects();
    }
    // The 0.3 s let the slide finish. Tests that compare positions or tap inside the body rely on
    // it standing still.
    void open() {
        panel->ShowLayer(true);
        run_for(0.3f);
    }
    engine::CheckBox* tab(const char* name) const { return panel->find_as<engine::CheckBox>(name); }
    // The pages in the order of their numbers: emotions, phrases, text.
    std::vector<bool> pages_shown() const {
        return {panel->page(1)->visible(), panel->page(2)->visible(), panel->page(3)->visible()};
    }

    engine::RefPtr<Game207::ChatLayer2> panel;
};

TEST_F(PanelTest, ThePanelSlidesInFromTheRightEdgeAndOut) {
    const float visible = engine::Director::instance().visible_size().width;
    const float width = panel->body()->content_size().width;
    // The body's position is its right edge, so one width further right parks it just out of
    // sight. On a screen 1280 wide, a body of 500 at 1780 would cover 1280 to 1780.
    EXPECT_EQ(panel->body()->position().x, visible + width);
    EXPECT_EQ(pages_shown(), (std::vector<bool>{true, false, false}));
    ASSERT_NE(panel->echo(), nullptr);
    EXPECT_FALSE(panel->echo()->visible());

    open();
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(panel->cover()->visible());
    EXPECT_EQ(panel->body()->position().x, visible);
    // The whole list is compared, so a second sound on opening would fail here too.
    EXPECT_EQ(take_effects(), (std::vector<std::string>{"sound/Effect/slide_open.mp3"}));

    // A tap on the shade closes it; the panel stays visible, parked off the edge.
    tap(panel->cover());
    // Closing by the shade slides, so the position is right only after this wait. The close button
    // below needs none.
    run_for(0.3f);
    EXPECT_FALSE(panel->cover()->visible());
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->body()->position().x, visible + width);
    EXPECT_EQ(take_effects(), (std::vector<std::string>{"sound/Effect/slide_close.mp3"}));

    // The close button hides the whole panel at once; opening shows it again.
    open();
    tap(testing_support::PanelScene::by_handler(panel.get(), "OnClickClose"));
    EXPECT_FALSE(panel->visible());
    open();
    EXPECT_TRUE(panel->visible());
    // Opening after the button must bring the body to the same place as opening after a slide out.
    EXPECT_EQ(panel->body()->position().x, visible);
}

TEST_F(PanelTest, OneTabStaysSelectedAndShowsItsPage) {
    open();
    // Drops the opening sound, so that the list below holds only the tab's click.
    take_effects();
    tap(tab("CheckBoxTalk"));
    EXPECT_EQ(pages_shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(tab("CheckBoxTalk")->selected());
    EXPECT_FALSE(tab("CheckBoxEmotion")->selected());
    EXPECT_FALSE(tab("CheckBoxChat")->selected());
    EXPECT_EQ(take_effects(), (std::vector<std::string>{"sound/Effect/click.mp3"}));

    // The selected tab tapped again stays selected and changes no page.
    tap(tab("CheckBoxTalk"));
    // Selection can't be toggled off by a second tap, or no tab would match the page in view. The
    // tap is silent as well, as nothing changed.
    EXPECT_TRUE(tab("CheckBoxTalk")->selected());
    EXPECT_EQ(pages_shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(take_effects().empty());

    tap(tab("CheckBoxChat"));
    EXPECT_EQ(pages_shown(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(tab("CheckBoxTalk")->selected());
    // Back to the first page, so that a tab left earlier is shown to work again.
    tap(tab("CheckBoxEmotion"));
    EXPECT_EQ(pages_shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(PanelTest, EmotionsAndPhrasesAskTheTableToSendTheirIndex) {
    open();
    take_effects();
    auto* emotions = panel->emotion_page();
    // 0 and 23 are the two ends of the 24 emotions. The mixed order shows that the index comes
    // from the tapped cell and not from a count of taps.
    for (int i : {0, 23, 7}) tap(emotions->widget<engine::Widget>("ImageEmotion_%d", i));
    EXPECT_EQ(table->emotions, (std::vector<int>{0, 23, 7}));
    EXPECT_EQ(take_effects(), (std::vector<std::string>(3, "sound/Effect/button.mp3")));

    // The phrase rows can be tapped only once their page is shown.
    tap(tab("CheckBoxTalk"));
    auto* talk = panel->talk_page();
    for (int i : {6, 0, 3}) tap(talk->widget<engine::Widget>("ImageChat_%d", i));
    EXPECT_EQ(table->phrases, (std::vector<int>{6, 0, 3}));
    // The page stays open and shows nothing of its own: the server's echo does.
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->body()->position().x, engine::Director::instance().visible_size().width);
    // The three phrases went out as phrases only: the emotions are still the three from before,
    // and no text was sent.
    EXPECT_TRUE(table->emotions.size() == 3 && table->texts.empty());

    const std::string phrases[] = {"大家好，很高兴见到各位！",
                                   "快点吧，我等到花儿都谢了！",
                                   "你的牌打得也太好了！",
                                   "不要走，决战到天亮！",
                                   "又断线了，网络怎么这么差！",
                                   "和你合作真是太愉快了！",
                                   "不好意思，我要走了。"};
    // Seven phrases, 0 to 6. The index just past the end and a negative one both give an empty
    // string, so a caller may pass an index without checking it first.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(panel->PhraseText(i), phrases[i]) << i;
    EXPECT_EQ(panel->PhraseText(7), "");
    EXPECT_EQ(panel->PhraseText(-1), "");
}

TEST_F(PanelTest, TheTextPageSendsItsTextInGbkAndEmptiesTheField) {
    open();
    tap(tab("CheckBoxChat"));
    auto* page = panel->chat_page();
    engine::TextField* field = page->field();
    ASSERT_NE(field, nullptr);
    engine::Node* send = testing_support::PanelScene::by_handler(page, "OnClickSend");
    ASSERT_NE(send, nullptr);

    // The tap gives the field the input, and what is typed next goes there.
    tap(field);
    type("打牌 ok");
    // While the field is being typed in, the panel's echo carries the same text.
    EXPECT_EQ(panel->echo()->text_input()->text(), "打牌 ok");
    take_effects();
    tap(send);
    // The table gets the GBK bytes, while the field and the echo work in UTF-8. The two Chinese
    // characters take four bytes here instead of six.
    EXPECT_EQ(table->texts, (std::vector<std::string>{class_tools::utf2gbk("打牌 ok")}));
    // The field is emptied by the send itself, with no wait for an answer.
    EXPECT_EQ(field->string_value(), "");
    EXPECT_EQ(take_effects(), (std::vector<std::string>{"sound/Effect/button.mp3"}));
    // Nothing sent reaches the history until the server's chat comes back.
    EXPECT_TRUE(page->history().empty());

    // An empty field sends nothing; spaces are a text like any other.
    tap(send);
    EXPECT_EQ(table->texts.size(), 1u);
    // The button sounds even when there is nothing to send, so the sound alone doesn't show that a
    // text went out.
    EXPECT_EQ(take_effects(), (std::vector<std::string>{"sound/Effect/button.mp3"}));
    tap(field);
    type("   ");
    tap(send);
    ASSERT_EQ(table->texts.size(), 2u);
    // The text isn't trimmed. Spaces have the same bytes in GBK as in UTF-8, so it can be compared
    // without conversion.
    EXPECT_EQ(table->texts[1], "   ");
}

TEST_F(PanelTest, ALongTextIsHeldToWhatTheTableChatCarries) {
    open();
    tap(tab("CheckBoxChat"));
    auto* page = panel->chat_page();
    engine::TextField* field = page->field();
    tap(field);
    std::string typed;
    // 300 characters of three UTF-8 bytes each, 50 more than the field takes.
    for (int i = 0; i < 300; ++i) typed += "牌";
    type(typed);
    // The field takes 250 characters: 500 GBK bytes at most.
    EXPECT_EQ(field->string_value().size(), 250u * 3);

    // A text set past the field's limit goes out cut between whole characters, never as a broken one.
    field->set_string("a" + typed);
    tap(testing_support::PanelScene::by_handler(page, "OnClickSend"));
    ASSERT_EQ(table->texts.size(), 1u);
    // The "a" takes one byte and 249 characters take 498, which makes 499. One more character
    // would end at 501, past the 500 allowed.
    EXPECT_EQ(table->texts[0].size(), 499u);
    // Compared with the shortened text converted anew, which shows that the last character kept is
    // a whole one.
    EXPECT_EQ(table->texts[0], class_tools::utf2gbk("a" + typed.substr(0, 249 * 3)));
    EXPECT_EQ(field->string_value(), "");
}

TEST(ChatTextCut, CutsBetweenWholeCharactersAt500Bytes) {
    const std::string two = "\xC5\xC6"; // one GBK character
    // In the fourth case a character lies across byte 500, so the cut falls back to 499. In the
    // fifth it ends exactly at 500 and only the "b" goes. The last is 520 bytes of pairs, where
    // 500 is already a boundary.
    const struct {
        std::string in;
        std::size_t out;
    } cases[] = {
        {"", 0},
        {std::string(500, 'a'), 500},
        {std::string(501, 'a'), 500},
        {std::string(499, 'a') + two, 499},
        {std::string(498, 'a') + two + "b", 500},
        {[&] {
             std::string s;
             for (int i = 0; i < 260; ++i) s += two;
             return s;
         }(),
         500},
    };
    for (const auto& c : cases) EXPECT_EQ(table::cut_chat_text(c.in).size(), c.out) << c.in.size();
}

TEST_F(PanelTest, ScreenshotOfTheTextPageWithItsHistory) {
    room_knows(kOwnUserId, "望岚");
    room_knows(10002, "岚岚");
    room_knows(10003, "山间客");
    tagUserData own = table_user(kOwnUserId, 1, 1);
    tagUserData lanlan = table_user(10002, 4, 0);
    tagUserData guest = table_user(10003, 5, 1);
    // The rows are added while the panel is still hidden and the emotion page is the selected one,
    // so the history has to be laid out correctly before anyone sees it.
    auto* page = panel->chat_page();
    page->AddChat(&lanlan, "大家好，很高兴见到各位！");
    page->AddChat(&guest, "快点吧，我等到花儿都谢了！");
    page->AddChat(&own, "马上就来，这把一定胡个大的");
    page->AddChat(&lanlan, "好");
    page->AddChat(&own, "稍等");
    // The panel opens on the emotions, so the text tab has to be tapped before the picture is
    // taken.
    open();
    tap(tab("CheckBoxChat"));
    run_for(0.1f);
    const std::string path = shot("chat_text_page");
    EXPECT_FALSE(path.empty());

    // The colours are read from pixels drawn here, while the boxes come from the widgets' places
    // on the screen.
    const engine::Pixels frame = testing_support::draw_screen();
    const auto& rows = page->history();
    ASSERT_EQ(rows.size(), 5u);
    // The newest rows are in view: the own at the right in jade, the others' in white paper.
    const testing_support::ScreenBox own_bubble = testing_support::screen_box(*rows[4]->paper(true));
    const testing_support::ScreenBox other_bubble = testing_support::screen_box(*rows[3]->paper(false));
    const testing_support::ScreenBox view =
        testing_support::screen_box(*page->widget<engine::ScrollView>("ScrollViewChat"));
    // Two pixels of slack for rounding at the view's edges.
    EXPECT_TRUE(own_bubble.inside(view.grown(2)));
    EXPECT_TRUE(other_bubble.inside(view.grown(2)));
    // Centres are compared and not edges, so a wide bubble that reaches over the middle still
    // counts for its side.
    EXPECT_GT(own_bubble.x + own_bubble.w / 2, view.x + view.w / 2);
    EXPECT_LT(other_bubble.x + other_bubble.w / 2, view.x + view.w / 2);
    // The box is shrunk by 12 on each side, so that the mean is taken inside the bubble and not
    // over its border or what lies behind it.
    const engine::Color4B jade = testing_support::mean_colour(frame, own_bubble.grown(-12));
    EXPECT_GT(jade.g, jade.r + 10);
    EXPECT_GT(testing_support::luma(testing_support::mean_colour(frame, other_bubble.grown(-12))), 200);
    EXPECT_TRUE(testing_support::drawn_within_its_box(*rows[4]->head(true)));
    EXPECT_TRUE(testing_support::drawn_within_its_box(*rows[3]->text(false)));
    EXPECT_EQ(rows[3]->name(false)->text(), "岚岚");
    EXPECT_EQ(rows[4]->name(true)->text(), "望岚");
}

} // namespace

namespace {

// Every emotion cell and every phrase row is checked for two things: its box lies inside the body,
// and what is drawn stays in its own box.
TEST_F(PanelTest, ScreenshotsOfTheEmotionAndPhrasePages) {
    open();
    shot("chat_emotion_page");
    const testing_support::ScreenBox body = testing_support::screen_box(*panel->body());
    for (int i = 0; i < 24; ++i) {
        engine::Widget* cell = panel->emotion_page()->widget<engine::Widget>("ImageEmotion_%d", i);
        // An assert, because the cell is dereferenced just below.
        ASSERT_NE(cell, nullptr);
        SCOPED_TRACE(i);
        EXPECT_TRUE(testing_support::screen_box(*cell).inside(body));
        EXPECT_TRUE(testing_support::drawn_within_its_box(*cell, 0.3));
    }
    tap(tab("CheckBoxTalk"));
    run_for(0.05f);
    shot("chat_phrase_page");
    for (int i = 0; i < 7; ++i) {
        engine::Widget* row = panel->talk_page()->widget<engine::Widget>("ImageChat_%d", i);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(i);
        EXPECT_TRUE(testing_support::screen_box(*row).inside(body));
        EXPECT_TRUE(testing_support::drawn_within_its_box(*row, 0.3));
        // The sentence fits its row: no ellipsis.
        EXPECT_EQ(panel->talk_page()->widget<engine::Text>("TextChat_%d", i)->display_text(), panel->PhraseText(i));
    }
}

} // namespace

namespace {

/// The panel on a 4:3 and a 20:9 screen: the shade covers the screen, the body stands whole at its right edge.
class PanelAspectTest : public PanelTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        // The size has to be set before the base SetUp, which builds the scene.
        options.width = GetParam().first;
        options.height = GetParam().second;
        PanelTest::SetUp();
    }
};

TEST_P(PanelAspectTest, TheBodyStandsWholeAtTheRightEdgeOverAFullShade) {
    room_knows(kOwnUserId, "望岚");
    room_knows(10002, "岚岚");
    tagUserData own = table_user(kOwnUserId, 1, 1);
    tagUserData lanlan = table_user(10002, 4, 0);
    panel->chat_page()->AddChat(&lanlan, "大家好，很高兴见到各位！");
    panel->chat_page()->AddChat(&own, "马上就来");
    open();
    tap(tab("CheckBoxChat"));
    run_for(0.1f);
    // The size goes into the name, so that the two runs don't write over each other's picture.
    shot("chat_text_page_" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second));

    const testing_support::ScreenBox screen{0, 0, GetParam().first, GetParam().second};
    const testing_support::ScreenBox cover = testing_support::screen_box(*panel->cover());
    // The screen is tested inside the shade and not the reverse: the shade may be larger but may
    // leave no strip uncovered. One pixel is allowed for rounding.
    EXPECT_TRUE(screen.inside(cover.grown(1)));
    const testing_support::ScreenBox body = testing_support::screen_box(*panel->body());
    EXPECT_NEAR(body.x + body.w, screen.w, 1);
    // The body may begin beyond the screen's edge, but a value above 0 would leave a gap there.
    EXPECT_LE(body.y, 0);
    for (const char* name : {"CheckBoxEmotion", "CheckBoxTalk", "CheckBoxChat"})
        EXPECT_TRUE(testing_support::screen_box(*tab(name)).inside(screen)) << name;
    auto* page = panel->chat_page();
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (engine::Node* node : {static_cast<engine::Node*>(page->field()),
                               testing_support::PanelScene::by_handler(page, "OnClickSend"),
                               static_cast<engine::Node*>(page->widget<engine::ScrollView>("ScrollViewChat"))})
        EXPECT_TRUE(testing_support::screen_box(*node).inside(screen));
}

// 960 to 720 is 4:3 and 1600 to 720 is 20:9. Only the parameterised test runs on these, while the
// other panel tests keep the fixture's own size.
INSTANTIATE_TEST_SUITE_P(Screens, PanelAspectTest, ::testing::Values(std::pair{960, 720}, std::pair{1600, 720}));

} // namespace

// The bull table's chat window driven by taps: built from the bull layouts with its three pages under the tabs,
// sliding in from the right edge and out, one tab always selected, the emotion and phrase pages asking the
// controller to send the tapped number, and the text page sending its GBK text. A screenshot of every tab.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Game103/chat/chat_layer2.h"
#include "Game103/chat/chat_node.h"
#include "Game207/chat/chat_layer2.h"
#include "Game207/chat/chat_node.h"
#include "chat_fixture.h"
#include "core/tools/class_tools.h"
#include "engine/scene/director.h"
#include "engine/ui/check_box.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "screen_regions.h"

namespace {

using table_chat_test::ChatTest;
using table_chat_test::kOwnUserId;
using table_chat_test::table_user;

// In page order: entry i belongs to page i + 1. The lists from pages_shown() and tabs_selected()
// follow the same order, which lets a test compare both with one expected list.
const char* const kTabs[] = {"CheckBoxEmotion", "CheckBoxTalk", "CheckBoxChat"};

// Gives each test a fresh window that hangs on the table, still hidden and with no sounds pending.
// Tests call open() themselves, so the state before the first opening can be checked too.
class WindowTest : public ChatTest {
protected:
    // The base set-up comes first because the table it provides becomes the window's parent. A
    // failed assertion here keeps the test body from running, so the tests use the body and the
    // three pages without checking them for null again.
    void SetUp() override {
        ChatTest::SetUp();
        window = Game103::ChatLayer2::CreateSelf();
        ASSERT_TRUE(window);
        window->set_visible(false);
        table->add_child(window.get(), 1003);
        run_for(0.02f);
        ASSERT_NE(window->body(), nullptr);
        ASSERT_NE(window->emotion_page(), nullptr);
        ASSERT_NE(window->talk_page(), nullptr);
        ASSERT_NE(window->chat_page(), nullptr);
        // Drops whatever sounded during the building, so that a test's first take_effects() holds
        // only what the test itself caused.
        take_effects();
    }
    // Shows the window and lets 0.3 seconds pass, after which the body is expected at rest. A
    // shorter run could catch it in the middle of its slide.
    void open() {
        window->ShowLayer(true);
        run_for(0.3f);
    }
    engine::CheckBox* tab(const char* name) const { return window->find_as<engine::CheckBox>(name); }
    // Page numbers start at 1, so the entry at index 0 is page 1. A null page would crash here;
    // SetUp has already ruled that out for the three pages.
    std::vector<bool> pages_shown() const {
        return {window->page(1)->visible(), window->page(2)->visible(), window->page(3)->visible()};
    }
    std::vector<bool> tabs_selected() const {
        std::vector<bool> selected;
        for (const char* name : kTabs) selected.push_back(tab(name)->selected());
        return selected;
    }
    // Finds the button by the handler it calls, searching the text page alone.
    engine::Node* send_button() const {
        return testing_support::PanelScene::by_handler(window->chat_page(), "OnClickSend");
    }

    engine::RefPtr<Game103::ChatLayer2> window;
};

// Compares constants and names only; no window is built. The reader names carry no table prefix,
// so another table's class of the same name has the same reader name.
TEST(BullChatClasses, EachLoadsItsLayoutAndRegistersItsReader) {
    const struct {
        const char* layout;
        std::string reader;
        const char* expected_layout;
        const char* expected_reader;
    } cases[] = {
        {Game103::ChatLayer2::kLayout,
         Game103::ChatLayer2Reader::name(),
         "GameScene103/Chat/ChatLayer2.csb",
         "ChatLayer2Reader"},
        {Game103::EmotionLayer::kLayout,
         Game103::EmotionLayerReader::name(),
         "GameScene103/Chat/EmotionLayer.csb",
         "EmotionLayerReader"},
        {Game103::TalkLayer::kLayout,
         Game103::TalkLayerReader::name(),
         "GameScene103/Chat/TalkLayer.csb",
         "TalkLayerReader"},
        {Game103::ChatLayer::kLayout,
         Game103::ChatLayerReader::name(),
         "GameScene103/Chat/ChatLayer.csb",
         "ChatLayerReader"},
        // The rows and the seat bubbles wear the mahjong table's layouts.
        {Game103::ChatNode2::kLayout,
         Game103::ChatNode2Reader::name(),
         "GameScene/Chat/ChatNode2.csb",
         "ChatNode2Reader"},
        {Game103::ChatNode::kLayout, Game103::ChatNodeReader::name(), "GameScene/Chat/ChatNode.csb", "ChatNodeReader"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.layout, c.expected_layout);
        EXPECT_EQ(c.reader, c.expected_reader);
    }
}

// The body is shared between the tabs and the pages: a page loses the tab's height at the top and
// 8 units at the left. With a body of 800 by 700 and tabs 100 high, for instance, a page is 792 by
// 600 and sits at (8, 0).
TEST_F(WindowTest, TheWindowHoldsItsThreePagesBelowTheTabsAndOnlyTheEmotionsShow) {
    const engine::Size visible = engine::Director::instance().visible_size();
    EXPECT_EQ(window->content_size().width, visible.width);
    EXPECT_EQ(window->content_size().height, visible.height);
    EXPECT_EQ(window->cover()->content_size().width, visible.width);
    EXPECT_EQ(window->cover()->content_size().height, visible.height);

    const engine::Size body = window->body()->content_size();
    const float tabs = tab("CheckBoxEmotion")->content_size().height;
    const engine::Widget* pages[] = {window->emotion_page(), window->talk_page(), window->chat_page()};
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        engine::Widget* page = window->page(number);
        // Ties the numbered access to the named one: numbers 1, 2 and 3 are the emotion, phrase
        // and text pages. The tests below use both ways for the same page.
        ASSERT_EQ(page, pages[number - 1]);
        EXPECT_EQ(page->parent(), window->body());
        EXPECT_EQ(page->content_size().width, body.width - 8);
        EXPECT_EQ(page->content_size().height, body.height - tabs);
        EXPECT_EQ(page->anchor().x, 0);
        EXPECT_EQ(page->anchor().y, 0);
        EXPECT_EQ(page->position().x, 8);
        EXPECT_EQ(page->position().y, 0);
    }
    // Page 1 and its tab are the starting state, before anything has been tapped or opened.
    EXPECT_EQ(pages_shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(tabs_selected(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(window->page(4), nullptr);
    ASSERT_NE(window->echo(), nullptr);
    EXPECT_FALSE(window->echo()->visible());

    // A null page is ignored; switching to a number without a page hides them all.
    window->AddPage(4, nullptr);
    EXPECT_EQ(window->page(4), nullptr);
    window->SwitchPage(4);
    EXPECT_EQ(pages_shown(), (std::vector<bool>{false, false, false}));
    window->SwitchPage(2);
    EXPECT_EQ(pages_shown(), (std::vector<bool>{false, true, false}));

    // Built alone, the phrase and text pages take the visible area and the emotion page its layout's size.
    const engine::Size talk = Game103::TalkLayer::CreateSelf()->content_size();
    const engine::Size chat = Game103::ChatLayer::CreateSelf()->content_size();
    const engine::Size emotion = Game103::EmotionLayer::CreateSelf()->content_size();
    EXPECT_TRUE(talk.width == visible.width && talk.height == visible.height);
    EXPECT_TRUE(chat.width == visible.width && chat.height == visible.height);
    EXPECT_TRUE(emotion.width == 812 && emotion.height == 1356);
}

// The body's x is where its right edge stands. In a view 1280 wide with a body 500 wide, it waits
// at 1780, just off the screen, and stops at 1280 when open; y stays the same throughout.
TEST_F(WindowTest, TheWindowSlidesInFromTheRightEdgeAndOut) {
    const float visible = engine::Director::instance().visible_size().width;
    const float width = window->body()->content_size().width;
    const float y = window->body()->position().y;
    EXPECT_EQ(window->body()->position().x, visible + width);

    open();
    EXPECT_TRUE(window->visible());
    EXPECT_TRUE(window->cover()->visible());
    EXPECT_EQ(window->body()->position().x, visible);
    EXPECT_EQ(window->body()->position().y, y);
    EXPECT_EQ(take_effects(), (std::vector<std::string>{"sound/Effect/slide_open.mp3"}));

    // Opening again while it is open keeps it where it is.
    open();
    EXPECT_EQ(window->body()->position().x, visible);
    // Drops the sounds of the second opening unchecked, so that the closing below is compared with
    // its own sound alone.
    take_effects();

    // A tap on the shade closes it; the window stays visible with its body parked off the edge.
    tap(window->cover());
    // The body needs time to slide out before its position is read. The shade goes and the window
    // itself stays, which is why both are checked.
    run_for(0.3f);
    EXPECT_FALSE(window->cover()->visible());
    EXPECT_TRUE(window->visible());
    EXPECT_EQ(window->body()->position().x, visible + width);
    EXPECT_EQ(take_effects(), (std::vector<std::string>{"sound/Effect/slide_close.mp3"}));

    // The close button hides the whole window at once; the next opening shows it again.
    open();
    take_effects();
    // This way of closing has no slide: the window is expected hidden straight after the tap, with
    // the button's sound and no slide_close. The opening that follows has to bring back the
    // window, the shade and the body's place.
    tap(testing_support::PanelScene::by_handler(window.get(), "OnClickClose"));
    EXPECT_FALSE(window->visible());
    EXPECT_EQ(take_effects(), (std::vector<std::string>{"sound/Effect/button.mp3"}));
    open();
    EXPECT_TRUE(window->visible());
    EXPECT_TRUE(window->cover()->visible());
    EXPECT_EQ(window->body()->position().x, visible);
}

// The steps form one sequence on one window, each starting from the state the last one left, so
// their order matters. A plain check box would lose its mark on the second tap; the third tap on
// the text tab also catches one that flips back and forth.
TEST_F(WindowTest, OneTabIsAlwaysSelectedAndTappingItAgainChangesNothing) {
    open();
    take_effects();
    const struct {
        int tapped;
        // Serves for the pages and the tabs alike, since a selected tab and its page share an
        // index.
        std::vector<bool> shown;
        std::vector<std::string> sounds;
    } steps[] = {
        {1, {false, true, false}, {"sound/Effect/click.mp3"}},
        {1, {false, true, false}, {}},
        {2, {false, false, true}, {"sound/Effect/click.mp3"}},
        {2, {false, false, true}, {}},
        {2, {false, false, true}, {}},
        {0, {true, false, false}, {"sound/Effect/click.mp3"}},
        {0, {true, false, false}, {}},
        {2, {false, false, true}, {"sound/Effect/click.mp3"}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        tap(tab(kTabs[steps[i].tapped]));
        EXPECT_EQ(pages_shown(), steps[i].shown);
        EXPECT_EQ(tabs_selected(), steps[i].shown);
        // An empty list means that the repeated tap was silent as well. Reading the sounds also
        // clears them for the next step.
        EXPECT_EQ(take_effects(), steps[i].sounds);
    }
}

// The table records what it is asked to send, and the records are compared in order, so a lost,
// doubled or swapped request fails.
TEST_F(WindowTest, EveryEmotionAndPhraseAsksTheControllerToSendItsNumber) {
    open();
    take_effects();
    std::vector<int> emotions;
    // The odd numbers go down from 23 to 1 and the even ones up from 0 to 22, 24 taps that touch
    // each emotion once. In this mixed order the number sent has to come from the picture tapped,
    // not from a running count.
    for (int i = 23; i >= 0; i -= 2) emotions.push_back(i);
    for (int i = 0; i < 24; i += 2) emotions.push_back(i);
    for (int i : emotions) tap(window->emotion_page()->widget<engine::Widget>("ImageEmotion_%d", i));
    EXPECT_EQ(table->emotions, emotions);
    EXPECT_EQ(take_effects(), std::vector<std::string>(24, "sound/Effect/button.mp3"));

    tap(tab("CheckBoxTalk"));
    // Drops the tab's own click, which would otherwise be counted among the phrase sounds.
    take_effects();
    // All seven phrases out of order, with 3 twice in a row at the end: a repeated phrase is sent
    // again and sounds again, so eight taps give eight requests.
    const std::vector<int> phrases = {6, 0, 5, 1, 4, 2, 3, 3};
    for (int i : phrases) tap(window->talk_page()->widget<engine::Widget>("ImageChat_%d", i));
    EXPECT_EQ(table->phrases, phrases);
    EXPECT_EQ(take_effects(), std::vector<std::string>(phrases.size(), "sound/Effect/button.mp3"));

    // The window stays open and shows nothing of its own: the server's echo does.
    EXPECT_TRUE(window->visible());
    EXPECT_TRUE(window->cover()->visible());
    EXPECT_EQ(window->body()->position().x, engine::Director::instance().visible_size().width);
    // A phrase leaves as its number and not as text, so no text was sent, and the window adds no
    // history row by itself.
    EXPECT_TRUE(table->texts.empty());
    EXPECT_TRUE(window->chat_page()->history().empty());
}

TEST_F(WindowTest, AWindowOutsideATableSendsNothingButStillClicks) {
    auto loose = Game103::ChatLayer2::CreateSelf();
    ASSERT_TRUE(loose);
    // Hung on the scene beside the table instead of under it, so the window has no table among its
    // parents to send through. The tap must then do no more than sound.
    scene->add_child(loose.get(), 1003);
    run_for(0.02f);
    loose->ShowLayer(true);
    run_for(0.3f);
    take_effects();
    tap(loose->emotion_page()->widget<engine::Widget>("ImageEmotion_%d", 5));
    loose->remove_from_parent();
    EXPECT_TRUE(table->emotions.empty());
    EXPECT_EQ(take_effects(), (std::vector<std::string>{"sound/Effect/button.mp3"}));
}

TEST_F(WindowTest, TheTextPageSendsANonEmptyGbkTextAndThenEmptiesTheField) {
    // The character takes 3 bytes in UTF-8 and 2 in GBK, so 260 of them are 780 bytes in the field
    // and 520 to send. The limit of 500 leaves 250 characters, which is why the expected text is
    // the first 250 * 3 bytes of the UTF-8 string.
    std::string long_text;
    for (int i = 0; i < 260; ++i) long_text += "牛"; // 520 GBK bytes
    // The field is emptied exactly when something is sent. Spaces count as text and go out
    // untrimmed, while a text of which nothing converts stays in the field.
    const struct {
        const char* what;
        std::string text;
        bool sends;
        std::string sent; // GBK
        std::string field_after;
    } cases[] = {
        {"an empty field", "", false, "", ""},
        {"a text", "牛牛来了 ok", true, class_tools::utf2gbk("牛牛来了 ok"), ""},
        {"spaces", "   ", true, "   ", ""},
        // Nothing of it converts: nothing is sent and the field keeps it.
        {"no character that GBK has", "\xF0\x9F\x98\x80", false, "", "\xF0\x9F\x98\x80"},
        {"a text after an unconvertible character", "牛\xF0\x9F\x98\x80", true, class_tools::utf2gbk("牛"), ""},
        // Above the 500 bytes that a table chat carries: cut between whole characters, the field emptied.
        {"a text of 520 GBK bytes", long_text, true, class_tools::utf2gbk(long_text.substr(0, 250 * 3)), ""},
    };
    open();
    tap(tab("CheckBoxChat"));
    engine::TextField* field = window->chat_page()->field();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(send_button(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the comparison below sees this case's send alone.
        table->texts.clear();
        field->set_string(c.text);
        take_effects();
        tap(send_button());
        // The button sounds whether or not a text goes out.
        EXPECT_EQ(take_effects(), (std::vector<std::string>{"sound/Effect/button.mp3"}));
        // One tap sends at most one text. The comparison is byte by byte in GBK, and a text over
        // the limit is cut and not split into several.
        EXPECT_EQ(table->texts, c.sends ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
        EXPECT_EQ(field->string_value(), c.field_after);
        for (const std::string& sent : table->texts) EXPECT_LE(sent.size(), 500u);
    }
    // What is sent reaches the history only when the server's chat comes back.
    EXPECT_TRUE(window->chat_page()->history().empty());
}

TEST_F(WindowTest, TheEchoFollowsTheFieldAndLeavingTheTableLetsTheKeyboardGo) {
    open();
    tap(tab("CheckBoxChat"));
    engine::TextField* field = window->chat_page()->field();
    field->set_string("牛");
    tap(field);
    EXPECT_EQ(engine::Director::instance().text_focus(), field);
    // The keyboard opened: the echo takes the field's text, and follows what is typed.
    EXPECT_EQ(window->echo()->text_input()->text(), "牛");
    // Typing adds to the end of what the field already holds, so the echo has to show the old
    // character followed by the three new ones.
    type("牛来了");
    EXPECT_EQ(window->echo()->text_input()->text(), "牛牛来了");
    // The echo strip stays hidden on the desktop all the while.
    EXPECT_FALSE(window->echo()->visible());

    // The table goes while the keyboard is open: the text page lets the keyboard go.
    window->remove_from_parent();
    EXPECT_EQ(engine::Director::instance().text_focus(), nullptr);
}

/// The sentence each phrase voice says: the comment above its line in the voices table, per gender.
std::map<std::string, std::array<std::string, 7>> voiced_sentences() {
    // Without the file no line is read and the map stays empty; the caller notices by counting the
    // genders.
    std::map<std::string, std::array<std::string, 7>> said;
    std::ifstream table(BULL_VOICES_TABLE);
    // The first group is the gender and the second the phrase number, 0 to 6. The path must open
    // the line and be followed by a space and a bar, so other sounds in the table do not match.
    const std::regex voice(R"(^res/scene_game103/sound/(man|woman)/chat([0-6])\.mp3 \|)");
    std::string line, comment;
    while (std::getline(table, line)) {
        std::smatch m;
        // Uses the comment kept from the line before, so this has to run ahead of the next
        // statement, which replaces it. A line "# Hello" followed by the line of man/chat2.mp3
        // stores "Hello" as the man's sentence 2.
        if (std::regex_search(line, m, voice)) said[m[1]][std::stoi(m[2])] = comment;
        // Any line that is not a comment clears the memory, so a voice without a sentence directly
        // above it gets an empty one and not its neighbour's.
        comment = line.rfind("# ", 0) == 0 ? line.substr(2) : std::string{};
    }
    return said;
}

TEST_F(WindowTest, ScreenshotsOfTheEmotionAndPhrasePagesTheSentencesBeingWhatTheVoicesSay) {
    open();
    shot("bull_chat_emotion_page");
    // Measured once, after the slide has ended, and used for both pages: switching tabs is not
    // expected to move the body.
    const testing_support::ScreenBox body = testing_support::screen_box(*window->body());
    for (int i = 0; i < 24; ++i) {
        engine::Widget* cell = window->emotion_page()->widget<engine::Widget>("ImageEmotion_%d", i);
        ASSERT_NE(cell, nullptr);
        SCOPED_TRACE(i);
        EXPECT_TRUE(cell->visible());
        EXPECT_TRUE(testing_support::screen_box(*cell).inside(body));
        EXPECT_TRUE(testing_support::drawn_within_its_box(*cell, 0.3));
    }

    tap(tab("CheckBoxTalk"));
    run_for(0.05f);
    shot("bull_chat_phrase_page");
    // In phrase order. Each sentence is compared with four things: what the window returns for the
    // number, what the row displays, and the man's and the woman's lines in the voices table.
    // Changing a phrase means changing all of them together.
    const std::string sentences[] = {"快点吧，我等到花儿都谢了！",
                                     "大家好，很高兴见到各位！",
                                     "今天手气不错，看我通杀！",
                                     "牛牛来了，挡都挡不住！",
                                     "又断线了，网络怎么这么差！",
                                     "不要走，决战到天亮！",
                                     "不好意思，我要走了。"};
    const auto said = voiced_sentences();
    // Both genders must be present before the loop, because at() throws on a missing key.
    ASSERT_EQ(said.size(), 2u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        engine::Widget* row = window->talk_page()->widget<engine::Widget>("ImageChat_%d", i);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(testing_support::screen_box(*row).inside(body));
        EXPECT_TRUE(testing_support::drawn_within_its_box(*row, 0.3));
        EXPECT_EQ(window->PhraseText(i), sentences[i]);
        // The whole sentence fits its row, and both voices of the phrase say it.
        EXPECT_EQ(window->talk_page()->widget<engine::Text>("TextChat_%d", i)->display_text(), sentences[i]);
        EXPECT_EQ(said.at("man")[i], sentences[i]);
        EXPECT_EQ(said.at("woman")[i], sentences[i]);
    }
    // Numbers just outside 0 to 6 give an empty text.
    EXPECT_EQ(window->PhraseText(7), "");
    EXPECT_EQ(window->PhraseText(-1), "");
}

TEST_F(WindowTest, ScreenshotOfTheTextPageWithTheTablesHistory) {
    // The names come from here, while the users below carry none; the last two checks expect
    // exactly these names on the rows.
    room_knows(kOwnUserId, "望岚");
    room_knows(10002, "南山");
    room_knows(10003, "听雨");
    tagUserData own = table_user(kOwnUserId, 1, 1);
    tagUserData nanshan = table_user(10002, 2, 1);
    tagUserData tingyu = table_user(10003, 4, 0);
    auto* page = window->chat_page();
    // The rows are added while the window is still closed, so the history must fill without being
    // shown. The last two texts are a single character each, which the paper checks below rely on.
    page->AddChat(&nanshan, "这把我抢庄了，谁来跟？");
    page->AddChat(&tingyu, "牛八翻两倍，运气不错");
    page->AddChat(&own, "下一把看我的牛牛");
    page->AddChat(&tingyu, "好");
    page->AddChat(&own, "来");
    open();
    tap(tab("CheckBoxChat"));
    run_for(0.1f);
    shot("bull_chat_text_page");

    // One drawing supplies the pixels for both rows, taken after the page has had time to settle.
    const engine::Pixels frame = testing_support::draw_screen();
    const auto& rows = page->history();
    ASSERT_EQ(rows.size(), 5u);
    const testing_support::ScreenBox view =
        testing_support::screen_box(*page->widget<engine::ScrollView>("ScrollViewChat"));
    // The newest rows are in view: the own at the right in jade, the others' on white paper at the left, each
    // paper hugging its one word at the top of its tall box, level with the head.
    for (int i : {3, 4}) {
        SCOPED_TRACE(i);
        // Picks the side in every call below: a row is asked for its bubble, paper, head, text and
        // name by whether it is the own side.
        const bool own_row = rows[i]->own();
        EXPECT_EQ(own_row, i == 4);
        const testing_support::ScreenBox box = testing_support::screen_box(*rows[i]->bubble(own_row));
        const testing_support::ScreenBox paper = testing_support::screen_box(*rows[i]->paper(own_row));
        const testing_support::ScreenBox head = testing_support::screen_box(*rows[i]->head(own_row));
        EXPECT_TRUE(paper.inside(view.grown(2)));
        EXPECT_TRUE(paper.inside(box.grown(1)));
        // The paper must take less than half of its box: in a box 100 pixels high, 49 passes and
        // 50 does not.
        EXPECT_LT(paper.h * 2, box.h);
        EXPECT_NEAR(paper.y, head.y, 2);
        EXPECT_TRUE(testing_support::screen_box(*rows[i]->text(own_row)).inside(paper));
        if (own_row) {
            EXPECT_GT(paper.x + paper.w / 2, view.x + view.w / 2);
            // The box is shrunk by 12 on its sides to leave the paper's edge out of the average.
            // The text still counts in it, so the checks ask for a tendency, green at least 11
            // above red here and a brightness over 200 below, and not for an exact colour.
            const engine::Color4B jade = testing_support::mean_colour(frame, paper.grown(-12));
            EXPECT_GT(jade.g, jade.r + 10);
        } else {
            EXPECT_LT(paper.x + paper.w / 2, view.x + view.w / 2);
            EXPECT_GT(testing_support::luma(testing_support::mean_colour(frame, paper.grown(-12))), 200);
        }
        EXPECT_TRUE(testing_support::drawn_within_its_box(*rows[i]->head(own_row)));
        EXPECT_TRUE(testing_support::drawn_within_its_box(*rows[i]->text(own_row)));
    }
    EXPECT_EQ(rows[3]->name(false)->text(), "听雨");
    EXPECT_EQ(rows[4]->name(true)->text(), "望岚");
}

// With the fixture's own window the building order is bull, mahjong, bull, so each table builds
// after the other has registered its readers.
TEST_F(WindowTest, BothTablesChatPanelsBuildTheirOwnClassesInOneProcess) {
    // The two tables' readers share their names; each build registers its own before it loads.
    auto mahjong = Game207::ChatLayer2::CreateSelf();
    ASSERT_TRUE(mahjong);
    table->add_child(mahjong.get(), 2);
    run_for(0.02f);
    auto bull = Game103::ChatLayer2::CreateSelf();
    ASSERT_TRUE(bull);
    table->add_child(bull.get(), 1003);
    run_for(0.02f);

    room_knows(10002, "南山");
    tagUserData nanshan = table_user(10002, 2, 1);
    mahjong->chat_page()->AddChat(&nanshan, "胡了");
    bull->chat_page()->AddChat(&nanshan, "牛牛");
    window->chat_page()->AddChat(&nanshan, "通杀");
    // One row in each history shows that the three windows share none, though two of them are of
    // the same class.
    EXPECT_EQ(mahjong->chat_page()->history().size(), 1u);
    EXPECT_EQ(bull->chat_page()->history().size(), 1u);
    EXPECT_EQ(window->chat_page()->history().size(), 1u);
    EXPECT_EQ(mahjong->PhraseText(0), "大家好，很高兴见到各位！");
    EXPECT_EQ(bull->PhraseText(0), "快点吧，我等到花儿都谢了！");
    // The two tables take turns once more, and the mahjong bubble must still build after the bull
    // one.
    EXPECT_TRUE(Game207::ChatNode::CreateChatNode());
    EXPECT_TRUE(Game103::ChatNode::CreateChatNode());
    EXPECT_TRUE(Game207::ChatNode::CreateChatNode());
}

/// The window on a 4:3, a 16:9 and a 20:9 screen: the shade covers the screen, the body stands whole at its
/// right edge with every tab and the text page's input in reach.
class WindowAspectTest : public WindowTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The size is set before the base set-up, which already builds the window and runs it; set
    // afterwards, it would come too late for the layout.
    void SetUp() override {
        options.width = GetParam().first;
        options.height = GetParam().second;
        WindowTest::SetUp();
    }
};

TEST_P(WindowAspectTest, TheBodyStandsWholeAtTheRightEdgeOverAFullShade) {
    room_knows(10002, "南山");
    tagUserData nanshan = table_user(10002, 2, 1);
    window->chat_page()->AddChat(&nanshan, "快点吧，我等到花儿都谢了！");
    open();
    tap(tab("CheckBoxChat"));
    run_for(0.1f);
    // The size in the name keeps the three runs from writing the same picture, as in
    // bull_chat_text_page_960x720.
    shot("bull_chat_text_page_" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second));

    const testing_support::ScreenBox screen{0, 0, GetParam().first, GetParam().second};
    // The screen must lie within the shade and not the other way round, so a shade larger than the
    // screen passes too. One pixel is allowed for rounding.
    EXPECT_TRUE(screen.inside(testing_support::screen_box(*window->cover()).grown(1)));
    const testing_support::ScreenBox body = testing_support::screen_box(*window->body());
    EXPECT_NEAR(body.x + body.w, screen.w, 1);
    EXPECT_LE(body.y, 0);
    for (const char* name : kTabs) EXPECT_TRUE(testing_support::screen_box(*tab(name)).inside(screen)) << name;
    auto* page = window->chat_page();
    // The list needs a single element type, so the field and the scroll view are cast to the node
    // type that send_button() already returns.
    for (engine::Node* node : {static_cast<engine::Node*>(page->field()),
                               send_button(),
                               static_cast<engine::Node*>(page->widget<engine::ScrollView>("ScrollViewChat"))})
        EXPECT_TRUE(testing_support::screen_box(*node).inside(screen));
}

// The height stays at 720 and only the width changes, so the runs differ in how much room lies to
// the left of the body.
INSTANTIATE_TEST_SUITE_P(Screens, WindowAspectTest,
                         ::testing::Values(std::pair{960, 720}, std::pair{1280, 720}, std::pair{1600, 720}));

} // namespace

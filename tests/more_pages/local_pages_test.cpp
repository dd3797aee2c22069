// The local pages of the rules and history pages, and those pages below the whole client: each page is written
// in the subset the page view draws and has every picture it names; the rules page steps back from a game's
// rules to the choice before it slides out, the history page loads its page each time it is shown, and the
// family keeps exactly one of its check boxes selected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/data/global_data.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/check_box.h"
#include "engine/ui/page_view.h"
#include "engine/ui/text.h"
#include "lobby/more/game_rule_layer.h"
#include "lobby/more/his_layer.h"
#include "lobby/more/more_layer.h"
#include "panel_scene.h"
#include "ui/loading_layer.h"

namespace {

namespace fs = std::filesystem;
using engine::Director;

// Runs the pages in the engine with the real assets but no server, and reads positions, visibility
// and text back from the nodes. SetUp opens the panel scene and makes a scene current, add puts a
// hidden layer into it, and run_for moves the clock so that slides can finish. Tests call the
// click handlers directly, so what they check before run_for must have happened within the call
// itself. The Director and g_the_global_data are shared by the whole process.
class LocalPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(panel.open({.temp_prefix = "wlqp-more-pages-", .design_resolution = false}));
        assets = panel.assets();
        scene = engine::Scene::create();
        Director::instance().run_with_scene(scene);
        panel.step();
    }
    void TearDown() override {
        // Releases the fixture's reference before panel.close, in the reverse order of SetUp.
        scene.reset();
        panel.close();
    }
    /// Runs the engine for `seconds` in steps of a frame.
    void run_for(float seconds) {
        auto& d = Director::instance();
        // Each step is 25 ms, so run_for(1.0f) takes about 40. The clock advances before the step
        // so that the step sees the new time.
        for (float t = 0; t < seconds; t += 0.025f) {
            d.clock().advance(25);
            d.step();
        }
    }
    template <typename T>
    T* add(engine::RefPtr<T> panel) {
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed build is
        // recorded here and null returned; callers assert on the pointer.
        EXPECT_TRUE(panel) << "the panel was not built";
        if (!panel) return nullptr;
        panel->set_visible(false);
        scene->add_child(panel.get(), 10);
        // The result is a plain pointer: the parameter's reference ends here, and the layer lives
        // on as a child of the scene.
        return panel.get();
    }

    testing_support::PanelScene panel;
    fs::path assets;
    engine::RefPtr<engine::Scene> scene;
};

const char* kPages[] = {"html/207.html", "html/103.html", "html/his.html"};

TEST_F(LocalPages, UseOnlyTheElementsThePageViewDrawsAndNameOnlyPicturesThatExist) {
    const std::set<std::string> drawn = {"html", "head", "meta",   "title", "body",  "h1", "h2", "h3",
                                         "p",    "ul",   "ol",     "li",    "table", "tr", "th", "td",
                                         "img",  "b",    "strong", "span",  "font",  "br"};
    // Takes opening and closing tags alike, so </Table> yields Table, lowered before the lookup.
    // Comments and the doctype are passed over because a letter must follow the bracket. A bare <
    // before a letter in the text would count as a tag.
    const std::regex tag(R"(<\s*/?\s*([A-Za-z][A-Za-z0-9]*))");
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote. Only sources in double quotes are found.
    const std::regex picture(R"re(<img[^>]*\ssrc="([^"]+)")re");
    for (const char* page : kPages) {
        std::ifstream in(assets / page);
        ASSERT_TRUE(in) << page;
        std::stringstream text;
        text << in.rdbuf();
        // A named string, because the regex iterators and their matches point into it; they would
        // dangle on a temporary.
        const std::string html = text.str();
        for (std::sregex_iterator it(html.begin(), html.end(), tag), end; it != end; ++it) {
            std::string name = (*it)[1];
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(drawn.count(name)) << page << ": <" << name << ">";
        }
        for (std::sregex_iterator it(html.begin(), html.end(), picture), end; it != end; ++it)
            EXPECT_TRUE(fs::is_regular_file(assets / (*it)[1].str())) << page << ": " << (*it)[1];

        auto view = engine::PageView::create();
        view->set_content_size({740, 880});
        scene->add_child(view.get());
        ASSERT_TRUE(view->load_file(page)) << page;
        EXPECT_FALSE(view->page().truncated) << page;
        EXPECT_GT(view->laid_blocks().size(), 10u) << page;
        EXPECT_GT(view->content_height(), 880.0f) << page; // longer than the view: it scrolls
        // Drawn before the missing assets are read, so that pictures looked up only while drawing
        // count too.
        Director::instance().draw(true);
        // The streamed message is evaluated only on failure, when the set has a first element to
        // dereference.
        EXPECT_TRUE(Director::instance().missing_assets().empty()) << *Director::instance().missing_assets().begin();
        // Taken out so that the next page is drawn without this one.
        view->remove_from_parent();
    }
}

TEST_F(LocalPages, TheRulesPageShowsAGamesRulesAndStepsBackToTheChoiceBeforeItSlidesOut) {
    GameRuleLayer* rules = add(GameRuleLayer::CreateSelf());
    ASSERT_TRUE(rules);
    ASSERT_TRUE(rules->web_view());
    ASSERT_TRUE(rules->body());
    engine::Node* mahjong = rules->find("ButtonWLMJ");
    engine::Node* bull = rules->find("ButtonNiuNiu");
    ASSERT_TRUE(mahjong && bull);
    engine::Node* content = rules->find("ImageContentBack");
    // The page lies exactly over the content area.
    EXPECT_EQ(rules->web_view()->position().x, content->position().x);
    EXPECT_EQ(rules->web_view()->position().y, content->position().y);
    EXPECT_EQ(rules->web_view()->content_size().width, content->content_size().width);
    EXPECT_FALSE(rules->web_view()->visible());

    const float width = Director::instance().visible_size().width;
    // The body has two resting places: x equals the view's width when open, and that plus its own
    // width when closed. With a view 1280 wide and a body 500 wide these would be 1280 and 1780.
    const float parked = width + rules->body()->content_size().width;
    EXPECT_EQ(rules->body()->position().x, parked);
    rules->ShowLayer(true);
    run_for(1.0f);
    EXPECT_TRUE(rules->cover()->visible());
    EXPECT_EQ(rules->body()->position().x, width);

    struct Case {
        void (GameRuleLayer::*choose)(engine::Ref*);
        const char* page;
        const char* title;
    };
    for (const Case& c : {Case{&GameRuleLayer::OnClickWLMJ, "html/207.html", "望岚麻将 · 玩法规则"},
                          Case{&GameRuleLayer::OnClickNiuNiu, "html/103.html", "牛牛 · 玩法规则"}}) {
        (rules->*c.choose)(nullptr);
        // No frame has run since the click, so the load must be complete when the handler returns.
        EXPECT_TRUE(rules->web_view()->visible()) << c.page;
        EXPECT_EQ(rules->web_view()->path(), c.page);
        EXPECT_EQ(rules->web_view()->page().title, c.title);
        EXPECT_FALSE(rules->loading()->visible()) << "the overlay ends with the load";
        EXPECT_FALSE(mahjong->visible());
        EXPECT_FALSE(bull->visible());
        // The same handler does different things by state: with a page showing, it brings back the
        // two buttons and leaves the body where it is.
        rules->OnClickSpace(nullptr); // back to the choice, the page stays open
        run_for(1.0f);
        EXPECT_FALSE(rules->web_view()->visible());
        EXPECT_TRUE(mahjong->visible() && bull->visible());
        EXPECT_EQ(rules->body()->position().x, width);
    }
    rules->OnClickReturn(nullptr); // now the page slides out; the widget stays visible
    run_for(1.0f);
    EXPECT_EQ(rules->body()->position().x, parked);
    EXPECT_FALSE(rules->cover()->visible());
    EXPECT_TRUE(rules->visible());
    EXPECT_TRUE(Director::instance().missing_assets().empty()) << *Director::instance().missing_assets().begin();
}

// OnClickClose hides the layer at once and leaves the body at its open position, so the next
// ShowLayer(true) has nothing to slide. ShowLayer(false) hides the page view at once, while the
// body still needs time to slide out.
TEST_F(LocalPages, TheHistoryPageLoadsItsPageWhenShownAndAClosedPageReopensInItsPlace) {
    HisLayer* his = add(HisLayer::CreateSelf());
    ASSERT_TRUE(his && his->web_view());
    const float width = Director::instance().visible_size().width;
    his->ShowLayer(true);
    EXPECT_TRUE(his->web_view()->visible());
    EXPECT_EQ(his->web_view()->path(), "html/his.html");
    run_for(1.0f);
    his->OnClickClose(nullptr);
    EXPECT_FALSE(his->visible());
    EXPECT_EQ(his->body()->position().x, width); // not moved away
    his->ShowLayer(true);
    EXPECT_TRUE(his->visible());
    EXPECT_EQ(his->body()->position().x, width);
    his->ShowLayer(false);
    EXPECT_FALSE(his->web_view()->visible());
    run_for(1.0f);
    EXPECT_EQ(his->body()->position().x, width + his->body()->content_size().width);
}

TEST_F(LocalPages, ExactlyOneCheckBoxStaysSelectedOnceOneWasTapped) {
    MoreLayer* more = add(MoreLayer::CreateSelf());
    ASSERT_TRUE(more);
    auto* info = more->find_as<engine::CheckBox>("CheckBoxInfo");
    auto* gift = more->find_as<engine::CheckBox>("CheckBoxGift");
    auto* gold = more->find_as<engine::CheckBox>("CheckBoxGold");
    ASSERT_TRUE(info && gift && gold);
    // Spells out the selected boxes, so one comparison checks all three: two selected would give
    // IG, none an empty string.
    auto selected = [&] {
        return std::string() + (info->selected() ? "I" : "") + (gift->selected() ? "G" : "") +
               (gold->selected() ? "$" : "");
    };
    // Plays a tap in two steps: the box changes its own state, then the handler is told.
    gift->set_selected(true);
    more->OnEventGift(gift, lobby::kCheckEventSelected);
    EXPECT_EQ(selected(), "G");
    gift->set_selected(false); // a tap on the selected box unselects it
    // The handler must select the box again; otherwise selected() would be empty here.
    more->OnEventGift(gift, lobby::kCheckEventUnselected);
    EXPECT_EQ(selected(), "G");
    gold->set_selected(true);
    more->OnEventGold(gold, lobby::kCheckEventSelected);
    EXPECT_EQ(selected(), "$");
    info->set_selected(true);
    more->OnEventInfo(info, lobby::kCheckEventSelected);
    EXPECT_EQ(selected(), "I");
}

TEST_F(LocalPages, TheVersionTipNamesTheAppsVersionUntilAnUpdateWaits) {
    // Set before the layer is created, since the tip, the hint and the button are checked on a
    // layer just built. The waiting update is therefore checked on a second layer, not on this
    // one.
    g_the_global_data.update_available = 0;
    MoreLayer* latest = add(MoreLayer::CreateSelf());
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->find_as<engine::Text>("Text_tip")->text(), "最新版本(101)");
    EXPECT_FALSE(latest->find("Image_updatehint")->visible());
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(latest->update_button())->touch_enabled());

    g_the_global_data.update_available = 1;
    g_the_global_data.latest_version_text = "102";
    MoreLayer* waiting = add(MoreLayer::CreateSelf());
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->find_as<engine::Text>("Text_tip")->text(), "更新版本(102)");
    EXPECT_TRUE(waiting->find("Image_updatehint")->visible());
    EXPECT_TRUE(dynamic_cast<engine::Widget*>(waiting->update_button())->touch_enabled());
    // The flag is global and outlives the fixture, so it is put back for tests that run later in
    // the same process.
    g_the_global_data.update_available = 0;
}

} // namespace

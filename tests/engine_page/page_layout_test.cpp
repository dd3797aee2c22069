// The page view's layout, loading and scrolling, without a display (texts measured as a Text measures them then).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/temp_folder.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/page_view.h"
#include "engine/ui/text.h"

using namespace engine;
using html::BlockKind;

namespace {

// Fixture for a PageView of 740 x 880 in a running scene. The tests load html into it and read
// back its blocks, pieces and texts; distances in the view's space grow to the right and upwards,
// while a block's top is counted down from the page's start.
class PageLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = Director::instance();
        // The director is one instance shared by all tests, so it is emptied before this test
        // builds its own view and scene.
        d.reset();
        d.clock().set_manual(0);
        d.set_view(std::make_unique<View>("test", Size{1280, 720}));
        // A 720 high window for 1080 design units gives a scale of 2/3, and 1280 / (2/3) = 1920
        // leaves the full design width.
        d.view()->set_design_resolution({1920, 1080}, ResolutionPolicy::FixedHeight);
        scene = Scene::create();
        d.run_with_scene(scene);
        page = PageView::create();
        page->set_content_size({740, 880});
        page->set_position(100, 100);
        scene->add_child(page.get());
    }
    void TearDown() override {
        // The page may already be null here, since one test gives up its reference early. The
        // fixture's references go before the director drops its own state.
        page.reset();
        scene.reset();
        Director::instance().reset();
    }

    /// An asset root of this test's own holding the given pages.
    void make_assets(const std::vector<std::pair<std::string, std::string>>& files) {
        for (auto& [path, text] : files) {
            // The file is opened in a folder that must exist already. The stream is a temporary,
            // closed at the end of its statement, so the text is on disk before a page is loaded.
            std::filesystem::create_directories((root / path).parent_path());
            std::ofstream(root / path) << text;
        }
        // With an empty list only the root is set, which leaves an asset folder without the page
        // asked for.
        Director::instance().files().set_asset_root(root.string() + "/");
    }

    /// Every text of the page, with its box in the view's space.
    std::vector<std::pair<Text*, Rect>> texts() {
        std::vector<std::pair<Text*, Rect>> out;
        // Drawing order decides the order of the result, and the tests rely on it when they pick
        // texts by index.
        for_each_in_drawing_order(page->inner(), [&](Node* n) {
            if (auto* t = dynamic_cast<Text*>(n)) {
                // The lower left corner goes through world space into the page view's space, so
                // the box already includes the scrolling.
                Vec2 o = page->world_to_node(t->node_to_world_point({0, 0}));
                out.push_back({t, {o, t->content_size()}});
            }
        });
        return out;
    }

    // One finger's touch, given in the view's space: down, a move to halfway, a move to the end
    // and up. All four events are queued first and handled by one step.
    void drag(Vec2 from, Vec2 to) {
        auto& d = Director::instance();
        Vec2 a = d.view()->to_window(page->node_to_world_point(from));
        Vec2 b = d.view()->to_window(page->node_to_world_point(to));
        d.queue_input({InputEvent::Kind::TouchBegan, a, {}});
        d.queue_input({InputEvent::Kind::TouchMoved, {(a.x + b.x) / 2, (a.y + b.y) / 2}, {}});
        d.queue_input({InputEvent::Kind::TouchMoved, b, {}});
        d.queue_input({InputEvent::Kind::TouchEnded, b, {}});
        d.step();
    }

    // Each sentence has 19 characters, so a text's length is known: 4 sentences make 76
    // characters.
    std::string long_text(int sentences) {
        std::string s;
        for (int i = 0; i < sentences; ++i) s += "四人一桌，先凑成胡牌的一家赢下这一局。";
        return s;
    }

    RefPtr<Scene> scene;
    RefPtr<PageView> page;
    // Members are built in the order they are declared, so the folder has to stand before root,
    // which refers to its path.
    testing_support::TempFolder folder{"engine_page_test_"};
    const std::filesystem::path& root = folder.path();
};

} // namespace

TEST_F(PageLayoutTest, BlocksFollowOneAnotherInPageOrder) {
    page->load_html(
        "<h1>标题</h1><p>正文</p><h2>小节</h2><ul><li>一</li><li>二</li></ul>"
        "<table><tr><th>番型</th><th>冲数</th></tr><tr><td>清一色</td><td>8</td></tr></table>"
        "<img src=\"res/none.png\" width=\"200\" height=\"100\"><p>完</p>");
    // The list itself makes no block, only its two items do, while the table is a single block
    // whatever its rows. That makes eight blocks, with the picture at index 6.
    const auto& laid = page->laid_blocks();
    std::vector<BlockKind> kinds;
    for (auto& b : laid) kinds.push_back(b.kind);
    EXPECT_EQ(kinds,
              (std::vector<BlockKind>{BlockKind::Heading,
                                      BlockKind::Paragraph,
                                      BlockKind::Heading,
                                      BlockKind::ListItem,
                                      BlockKind::ListItem,
                                      BlockKind::Table,
                                      BlockKind::Picture,
                                      BlockKind::Paragraph}));
    for (size_t i = 0; i < laid.size(); ++i) {
        EXPECT_GT(laid[i].height, 0) << i;
        if (i > 0) {
            // A block may start lower than the end of the one before it, but must not overlap it.
            EXPECT_GE(laid[i].top, laid[i - 1].top + laid[i - 1].height) << i;
        }
    }
    EXPECT_FLOAT_EQ(laid[6].height, 100); // a missing picture whose size the page gave keeps its room
    // The page keeps some room below its last block.
    EXPECT_GT(page->content_height(), laid.back().top + laid.back().height);
}

TEST_F(PageLayoutTest, HeightsGrowWithTheContentAndWithNarrowerViews) {
    float heights[4];
    const int sentences[4] = {1, 4, 16, 16};
    for (int k = 0; k < 4; ++k) {
        // The last round repeats the 16 sentences of the third in a view of 400 instead of 740, so
        // only the width can make it taller. The view stays this narrow for the tables below.
        if (k == 3) page->set_content_size({400, 880});
        page->load_html("<p>" + long_text(sentences[k]) + "</p>");
        ASSERT_EQ(page->laid_blocks().size(), 1u);
        heights[k] = page->laid_blocks()[0].height;
    }
    EXPECT_LT(heights[0], heights[1]);
    EXPECT_LT(heights[1], heights[2]);
    EXPECT_LT(heights[2], heights[3]);

    page->load_html("<table><tr><td>a</td></tr></table>");
    float one_row = page->laid_blocks().at(0).height;
    page->load_html("<table><tr><td>a</td></tr><tr><td>" + long_text(6) + "</td></tr></table>");
    // Two rows of one line each would be about 2 rows high. The 114 characters of the second cell
    // have to wrap, which takes the table beyond 3.
    EXPECT_GT(page->laid_blocks().at(0).height, 3 * one_row);
}

TEST_F(PageLayoutTest, LinesStayInsideTheMarginsAndHeadingsAreSerifBold) {
    // The long word offers no place to break, so it has to be split inside the word to stay within
    // the margins.
    page->load_html("<h2>" + long_text(2) + "</h2><p>" + long_text(12) +
                    " averyveryveryveryveryveryveryveryveryveryveryverylongwordthatcannotfitinalineatall</p>");
    const PageLook& look = page->look();
    auto all = texts();
    ASSERT_GT(all.size(), 10u);
    for (auto& [t, box] : all) {
        // Half a unit is allowed for rounding in the measured widths and in the change of spaces.
        EXPECT_GE(box.min_x(), look.margin - 0.5f) << t->text();
        EXPECT_LE(box.max_x(), 740 - look.margin + 0.5f) << t->text();
        EXPECT_GE(t->font_size(), 26);
    }
    // The first text in drawing order belongs to the heading and the last one to the paragraph.
    EXPECT_EQ(all.front().first->style().font, "serif");
    EXPECT_TRUE(all.front().first->style().bold);
    EXPECT_EQ(all.back().first->style().font, "sans");
    // No line starts with a closing mark.
    for (auto& [t, box] : all) EXPECT_NE(t->text().rfind("，", 0), 0u) << t->text();
}

TEST_F(PageLayoutTest, BoldAndColourReachTheTexts) {
    page->load_html("<p>普通<b>粗体</b><font color=\"#c0392b\">红字</font></p>");
    auto all = texts();
    // Each change of style starts a text of its own, so the one line is made of three.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_FALSE(all[0].first->style().bold);
    EXPECT_EQ(all[0].first->text_color(), (Color4B{0x10, 0x26, 0x2b, 255}));
    EXPECT_TRUE(all[1].first->style().bold);
    EXPECT_EQ(all[2].first->text_color(), (Color4B{0xc0, 0x39, 0x2b, 255}));
    // Neighbours on a line may overlap by less than one unit, which rounding can cause.
    EXPECT_LT(all[0].second.max_x(), all[1].second.min_x() + 1);
    EXPECT_LT(all[1].second.max_x(), all[2].second.min_x() + 1);
}

TEST_F(PageLayoutTest, ListItemsHaveBulletsOrNumbersBeforeTheirText) {
    page->load_html("<ul><li>甲</li></ul><ol><li>乙</li><li>丙</li></ol>");
    auto all = texts();
    std::vector<std::string> shown;
    for (auto& [t, box] : all) shown.push_back(t->text());
    // An item's text is drawn before its marker, so even indices hold texts and odd ones markers.
    // The numbering starts at 1 in the ordered list, although an item of the other list came
    // before.
    EXPECT_EQ(shown, (std::vector<std::string>{"甲", "•", "乙", "1.", "丙", "2."}));
    EXPECT_LT(all[1].second.max_x(), all[0].second.min_x()); // the marker stands left of its text
    EXPECT_LT(all[3].second.max_x(), all[2].second.min_x());
}

TEST_F(PageLayoutTest, TableColumnsFillTheWidthAndFollowTheirContent) {
    page->load_html(
        "<table><tr><th>名</th><th>说明</th></tr>"
        "<tr><td>胡</td><td>凑成四组牌加一对将，全部十四张牌</td></tr></table>");
    auto all = texts();
    // One text per cell, row by row: 0 and 1 are the header, 2 and 3 the second row. The long cell
    // still fits on one line.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_TRUE(all[0].first->style().bold); // header cells
    EXPECT_FALSE(all[2].first->style().bold);
    // Columns of equal width would start the second one at the middle, 370, or further right with
    // padding.
    float second_column = all[3].second.min_x();
    EXPECT_GT(second_column, all[2].second.max_x());
    EXPECT_LT(second_column, 740 / 2.0f); // the short first column takes less than half
    // Each row of the table spans the room between the margins.
    ASSERT_EQ(page->pieces().size(), 2u);
    for (Node* row : page->pieces()) EXPECT_FLOAT_EQ(row->content_size().width, 740 - 2 * page->look().margin);
}

TEST_F(PageLayoutTest, TheContentIsNeverSmallerThanTheView) {
    page->load_html("<p>短</p>");
    EXPECT_LT(page->content_height(), 880);
    // The inner node takes the larger of the content's height and the view's 880.
    EXPECT_FLOAT_EQ(page->inner_size().height, 880);
    auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    // Since y grows upwards, the view's top is at 880. A short page resting on the bottom would
    // have its only text far below 780.
    EXPECT_GT(all[0].second.max_y(), 880 - 100); // the page starts at the view's top
    page->load_html("<p>" + long_text(60) + "</p>");
    EXPECT_GT(page->content_height(), 880);
    EXPECT_FLOAT_EQ(page->inner_size().height, page->content_height());
}

TEST_F(PageLayoutTest, ADragScrollsWithinTheContent) {
    page->load_html("<p>" + long_text(80) + "</p>");
    // The furthest the page can scroll: its last line of content then reaches the bottom of the
    // view.
    float range = page->content_height() - 880;
    // With more than 500 to go, the 300 of the first drag cannot be cut short by the end of the
    // page.
    ASSERT_GT(range, 500);
    EXPECT_FLOAT_EQ(page->scrolled_distance(), 0);
    drag({300, 300}, {300, 600}); // the finger moves up: the page follows
    EXPECT_NEAR(page->scrolled_distance(), 300, 1);
    drag({300, 600}, {300, 500});
    EXPECT_NEAR(page->scrolled_distance(), 200, 1);
    // A finger's way of 20000 is more than the page has left, so the distance stops at the range;
    // the drag back stops at 0 in the same way.
    drag({300, 100}, {300, 100 + 20000});
    EXPECT_NEAR(page->scrolled_distance(), range, 1);
    drag({300, 800}, {300, 800 - 20000});
    EXPECT_NEAR(page->scrolled_distance(), 0, 1);
}

TEST_F(PageLayoutTest, LinesOutOfSightAreHidden) {
    page->load_html("<p>" + long_text(200) + "</p>");
    auto pieces = page->pieces();
    ASSERT_GT(pieces.size(), 60u);
    EXPECT_TRUE(pieces.front()->visible_in_tree());
    EXPECT_FALSE(pieces.back()->visible_in_tree());
    // A distance far past the end is cut to the largest one, so this means the end of the page.
    page->scroll_to(1e9f);
    EXPECT_FALSE(pieces.front()->visible_in_tree());
    EXPECT_TRUE(pieces.back()->visible_in_tree());
    size_t shown = 0;
    // A bool adds 0 or 1, which makes the sum the number of pieces shown.
    for (Node* p : pieces) shown += p->visible_in_tree();
    EXPECT_LT(shown, pieces.size() / 2);
    // Every line within the view is shown.
    for (Node* p : pieces) {
        // The upper left corner of the piece in the view's space. A piece whose top edge is in
        // view must be shown even if its lower part is cut off.
        Vec2 top = page->world_to_node(p->node_to_world_point({0, p->content_size().height}));
        if (top.y > 0 && top.y < 880) {
            EXPECT_TRUE(p->visible_in_tree());
        }
    }
}

TEST_F(PageLayoutTest, AResizeLaysOutAgainAndKeepsTheScrolledDistance) {
    page->load_html("<p>" + long_text(80) + "</p>");
    page->scroll_to(400);
    float wide = page->content_height();
    page->set_content_size({500, 880});
    // Narrower lines mean more of them, so the content grows. The distance stays 400 units from
    // the top and is not scaled with the new height.
    EXPECT_GT(page->content_height(), wide);
    EXPECT_NEAR(page->scrolled_distance(), 400, 1);
    for (auto& [t, box] : texts()) EXPECT_LE(box.max_x(), 500 - page->look().margin + 0.5f);
}

TEST_F(PageLayoutTest, LoadsAPageBelowTheAssetRootAndTellsItsProgress) {
    make_assets({{"html/x.html", "<h1>页</h1><p>内容</p>"}});
    std::vector<PageView::LoadEvent> events;
    page->set_load_callback([&](PageView*, PageView::LoadEvent e) { events.push_back(e); });
    EXPECT_TRUE(page->load_file("html/x.html"));
    // Both events have arrived when load_file returns, so the load is finished within the call.
    EXPECT_EQ(events, (std::vector{PageView::LoadEvent::Started, PageView::LoadEvent::Finished}));
    EXPECT_EQ(page->path(), "html/x.html");
    EXPECT_EQ(page->laid_blocks().size(), 2u);
    EXPECT_TRUE(Director::instance().missing_assets().empty());
}

TEST_F(PageLayoutTest, AMissingPageIsAMissingAssetAndLeavesTheViewEmpty) {
    make_assets({});
    // An earlier page is put in first, so that the empty view below proves the failed load removed
    // it.
    page->load_html("<p>旧的</p>");
    std::vector<PageView::LoadEvent> events;
    page->set_load_callback([&](PageView*, PageView::LoadEvent e) { events.push_back(e); });
    EXPECT_FALSE(page->load_file("html/207.html"));
    EXPECT_EQ(events, (std::vector{PageView::LoadEvent::Started, PageView::LoadEvent::Failed}));
    // The missing asset is noted under the path as it was asked for, below the asset root.
    EXPECT_EQ(Director::instance().missing_assets().count("html/207.html"), 1u);
    EXPECT_TRUE(page->laid_blocks().empty());
    EXPECT_TRUE(page->pieces().empty());
    EXPECT_TRUE(page->inner()->children().empty());
    EXPECT_FLOAT_EQ(page->inner_size().height, 880);

    // A path out of the asset root is no page of ours, even where a file lies.
    make_assets({{"html/x.html", "<p>x</p>"}});
    EXPECT_FALSE(page->load_file((root / "html/x.html").string()));
    // This path leads back to the existing file inside the root and is refused all the same
    // because of its \"..\" step.
    EXPECT_FALSE(page->load_file("html/../html/x.html"));
    EXPECT_TRUE(page->pieces().empty());
}

TEST_F(PageLayoutTest, ALayoutPassAtTheSameSizeKeepsTheScrolledDistance) {
    page->load_html("<p>" + long_text(80) + "</p>");
    page->scroll_to(250);
    // Setting the size it already has must not send the reader back to the top.
    page->set_content_size({740, 880});
    EXPECT_NEAR(page->scrolled_distance(), 250, 1);
}

TEST_F(PageLayoutTest, TheLoadCallbackMayReplaceThePageOrRemoveTheView) {
    make_assets({{"html/a.html", "<p>甲</p>"}});
    page->set_load_callback([](PageView* v, PageView::LoadEvent e) {
        // The path and event are both tested, so only the finished load of html/a.html replaces
        // the page.
        if (e == PageView::LoadEvent::Finished && v->path() == "html/a.html") v->load_html("<p>乙</p><p>丙</p>");
    });
    EXPECT_TRUE(page->load_file("html/a.html"));
    // Two blocks are those of the replacement; load_file must not put its own single paragraph
    // back after the callback.
    EXPECT_EQ(page->laid_blocks().size(), 2u);

    // The scene holds the view alone; the callback takes it away while the view is still loading.
    PageView* raw = page.get();
    page.reset();
    bool removed = false;
    raw->set_load_callback([&](PageView* v, PageView::LoadEvent e) {
        if (e == PageView::LoadEvent::Started) {
            // This drops the scene's reference, the last one outside the call. The view has to
            // keep itself alive until load_file has returned.
            v->remove_from_parent();
            removed = true;
        }
    });
    WeakPtr<PageView> weak(raw);
    // The load still succeeds, but raw must not be used after this line, as the view is gone.
    EXPECT_TRUE(raw->load_file("html/a.html"));
    EXPECT_TRUE(removed);
    EXPECT_FALSE(weak.alive());
}

TEST_F(PageLayoutTest, AHugePageIsLaidOutWithinItsBounds) {
    // A round adds 217 bytes and three blocks, so 5 MiB take about 24000 rounds and over 72000
    // blocks.
    std::string html;
    while (html.size() < (5u << 20)) html += "<h2>规则</h2><p>" + long_text(3) + "</p><ul><li>一项</li></ul>";
    page->load_html(html);
    EXPECT_TRUE(page->page().truncated);
    EXPECT_GT(page->laid_blocks().size(), 100u);
    EXPECT_LE(page->laid_blocks().size(), html::kMaxBlocks);
    EXPECT_GT(page->content_height(), 880);
    // Halfway down there are lines above and below the view, and both kinds have to be hidden.
    page->scroll_to(page->content_height() / 2);
    size_t shown = 0;
    for (Node* p : page->pieces()) shown += p->visible_in_tree();
    EXPECT_GT(shown, 10u);
    // The number shown depends on the view's height, not on the length of the page.
    EXPECT_LT(shown, 200u);
}

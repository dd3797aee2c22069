/*
 * Checks how layout files become node trees, from JSON written to a temporary folder to the
 * finished nodes. A typical test registers readers for its layouts' class names, writes the files,
 * has the loader build one and inspects the tree, the log lines or the director's record of
 * missing assets. The panels that the readers build answer handler lookups by name, which gives
 * buttons their callbacks. The loader is one shared instance while the readers are locals of a
 * test, so a layout must not name a class whose reader belonged to an earlier test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../support/temp_folder.h"
#include "engine/base/log.h"
#include "engine/layout/loader.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "engine_fixture.h"

using namespace engine;
using engine::layout::LayoutNode;
using engine::layout::Loader;

namespace {

// A panel that knows the handlers in its list.
class TestPanel : public Widget, public WidgetCallbackHandler {
public:
    std::vector<std::string> known;
    // Borrowed from the test; it must be set and still alive when a click callback runs.
    std::vector<std::string>* clicks = nullptr;
    std::string id;
    Widget::TouchCallback on_locate_touch_callback(const std::string&) override { return nullptr; }
    // A known name yields a callback that records "id:name", so the record tells which panel was
    // bound. Null means the name is unknown here and leaves it to an enclosing panel. The callback
    // captures this and must not outlive the panel.
    Widget::ClickCallback on_locate_click_callback(const std::string& name) override {
        for (auto& k : known)
            if (k == name) return [this, name](Ref*) { clicks->push_back(id + ":" + name); };
        return nullptr;
    }
    Widget::EventCallback on_locate_event_callback(const std::string&) override { return nullptr; }
};

// Builds a TestPanel for a layout node and hands it the reader's id, known handlers and click
// record, so that a test can tell panels from different readers apart.
struct PanelReader : layout::NodeReader {
    PanelReader(std::string i, std::vector<std::string> k, std::vector<std::string>* c)
        : id(std::move(i)), known(std::move(k)), clicks(c) {}
    std::string id;
    std::vector<std::string> known;
    std::vector<std::string>* clicks;
    int built = 0;
    RefPtr<Node> create_node(const LayoutNode& d) override {
        auto p = make_ref<TestPanel>();
        p->known = known;
        p->clicks = clicks;
        p->id = id;
        // The reader applies the node's own properties, such as name, place and size, to the panel
        // it made.
        layout::apply_properties(p.get(), d);
        ++built;
        return p;
    }
};

class LayoutTest : public EngineTest {
protected:
    void SetUp() override {
        // The base goes first because it resets the director; the asset root is set on the
        // director after that.
        EngineTest::SetUp();
        std::filesystem::create_directories(root_ / "RoomScene");
        director().files().set_asset_root(root_.string());
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        set_log_sink([this](const std::string& l) { logged_.push_back(l); });
    }
    void TearDown() override {
        set_log_sink(nullptr);
        EngineTest::TearDown();
    }
    // Wraps the root node in the envelope of format and version, so tests spell out only the node.
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    void write(const std::string& path, const std::string& root_json) {
        std::ofstream(root_ / path) << R"({"format":"wlqp-layout","version":1,"root":)" << root_json << "}";
    }
    bool logged(const std::string& part) const {
        for (auto& l : logged_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Must be declared before root_, which refers to the path held inside it. Members are
    // initialised in declaration order.
    testing_support::TempFolder folder_{"wlqp-layout-"};
    const std::filesystem::path& root_ = folder_.path();
    std::vector<std::string> logged_;
};

} // namespace

TEST_F(LayoutTest, HandlersBindToTheNearestEnclosingPanelThatKnowsThem) {
    std::vector<std::string> clicks;
    PanelReader outer{"outer", {"OnClickA", "OnClickB"}, &clicks};
    PanelReader inner{"inner", {"OnClickA"}, &clicks};
    // A reader is registered under the layout's class name with "Reader" appended: "Outer" finds
    // "OuterReader".
    Loader::instance().register_reader("OuterReader", &outer);
    Loader::instance().register_reader("InnerReader", &inner);
    // Both panels know A's handler, only the outer one knows B's, and neither knows C's. B
    // therefore binds only if the search goes on past the inner panel.
    write("Panel.csb", R"({"type":"Panel","class":"Outer","w":1920,"h":1080,"children":[
        {"type":"Panel","class":"Inner","name":"Inner","children":[
            {"type":"Button","name":"A","click":"OnClickA","w":10,"h":10},
            {"type":"Button","name":"B","click":"OnClickB","w":10,"h":10},
            {"type":"Button","name":"C","click":"OnClickNobody","w":10,"h":10}]}]})");
    auto root = Loader::instance().create_node("Panel.csb");
    ASSERT_TRUE(root);
    for (const char* n : {"A", "B", "C"}) {
        auto* b = root->find_as<Button>(n);
        ASSERT_NE(b, nullptr) << n;
        EXPECT_EQ(b->has_click_callback(), std::string(n) != "C") << n;
    }
    // An unbound button still keeps the handler name from its layout.
    EXPECT_EQ(root->find_as<Button>("C")->handler_name(), "OnClickNobody");
}

TEST_F(LayoutTest, AHandlerNameThatNoPanelBindsIsLoggedOncePerLayoutKindAndName) {
    std::vector<std::string> clicks;
    PanelReader panel{"panel", {"OnClickKnown"}, &clicks};
    Loader::instance().register_reader("QuietPanelReader", &panel);
    const char* layout = R"({"type":"Panel","class":"QuietPanel","children":[
        {"type":"Button","name":"Known","click":"OnClickKnown","w":10,"h":10},
        {"type":"Button","name":"Lost","click":"OnClickLost","event":"OnEventLost","w":10,"h":10},
        {"type":"Button","name":"LostToo","click":"OnClickLost","w":10,"h":10}]})";
    write("Unbound.csb", layout);
    write("UnboundToo.csb", layout);
    // Two buttons lack OnClickLost and the file is loaded three times, which makes six misses for
    // a single log line.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Loader::instance().create_node("Unbound.csb"));
    // The same content under another file name must be reported anew, so the file is part of what
    // makes a message unique.
    ASSERT_TRUE(Loader::instance().create_node("UnboundToo.csb"));

    // Compares whole lines, so the exact wording of the message is tested too.
    auto count = [&](const std::string& line) { return std::count(logged_.begin(), logged_.end(), line); };
    EXPECT_EQ(count("layout Unbound.csb: no panel binds the click handler 'OnClickLost'"), 1);
    EXPECT_EQ(count("layout Unbound.csb: no panel binds the event handler 'OnEventLost'"), 1);
    EXPECT_EQ(count("layout UnboundToo.csb: no panel binds the click handler 'OnClickLost'"), 1);
    EXPECT_FALSE(logged("OnClickKnown"));
}

TEST_F(LayoutTest, RegisteringAReaderNameAgainReplacesTheEarlierReader) {
    std::vector<std::string> clicks;
    PanelReader first{"first", {}, &clicks}, second{"second", {}, &clicks};
    Loader::instance().register_reader("SameNameReader", &first);
    Loader::instance().register_reader("SameNameReader", &second);
    write("Same.csb", R"({"type":"Panel","class":"SameName"})");
    auto root = Loader::instance().create_node("Same.csb");
    EXPECT_EQ(first.built, 0);
    EXPECT_EQ(second.built, 1);
    EXPECT_EQ(dynamic_cast<TestPanel*>(root.get())->id, "second");
}

TEST_F(LayoutTest, ALayoutEmbedsAnotherWithItsOwnClassNameAndPlace) {
    std::vector<std::string> clicks;
    PanelReader row{"row", {"OnClickRow"}, &clicks};
    Loader::instance().register_reader("RowNodeReader", &row);
    write(
        "RoomScene/RowNode.csb",
        R"({"type":"Panel","class":"RowNode","w":300,"h":80,"children":[{"type":"Button","name":"Go","click":"OnClickRow","w":10,"h":10}]})");
    // The embedding entry gives only name and place. Size, class and children come from the
    // embedded file, so Row_1 must be 300 x 80 and built by the row reader.
    write("List.csb", R"({"type":"Panel","w":1920,"h":1080,"children":[
        {"type":"Layout","file":"RoomScene/RowNode.csb","name":"Row_1","x":40,"y":500}]})");
    auto root = Loader::instance().create_node("List.csb");
    ASSERT_TRUE(root);
    auto* r = root->find("Row_1");
    ASSERT_NE(r, nullptr);
    EXPECT_NE(dynamic_cast<TestPanel*>(r), nullptr);
    EXPECT_EQ(r->position(), (Vec2{40, 500}));
    EXPECT_EQ(r->content_size(), (Size{300, 80}));
    EXPECT_TRUE(r->find_as<Button>("Go")->has_click_callback());
}

TEST_F(LayoutTest, BadLayoutsYieldNoNodeAndSayWhy) {
    struct Case {
        const char* body;
        const char* message;
    };
    // Each body breaks one rule and is paired with a part of the message it must cause.
    for (auto c : {Case{R"({"type":"Image","colour":"#ffffff"})", "unknown key \"colour\""},
                   Case{R"({"type":"Sprite3D"})", "unknown type"},
                   Case{R"({"type":"Text","font_size":"big"})", "\"font_size\" must be a number"},
                   Case{R"({"type":"Panel","children":{}})", "\"children\" must be an array"},
                   Case{R"({"type":"Layout"})", "needs \"file\""}}) {
        // The same file is overwritten for each case, so this also needs a failed load not to be
        // remembered by path.
        write("Bad.csb", c.body);
        // Cleared so that a message from an earlier case cannot satisfy this one.
        logged_.clear();
        EXPECT_FALSE(Loader::instance().create_node("Bad.csb")) << c.body;
        EXPECT_TRUE(logged(c.message)) << c.body;
    }
    std::ofstream(root_ / "Garbage.csb") << "\x01\x02not json";
    EXPECT_FALSE(Loader::instance().create_node("Garbage.csb"));
    EXPECT_FALSE(Loader::instance().create_node("Missing.csb"));
    // An absent file is also recorded by name, besides giving no node.
    EXPECT_TRUE(director().missing_assets().count("Missing.csb"));
}

TEST_F(LayoutTest, AMissingPictureIsCountedAndDrawsNothing) {
    write("Pic.csb",
          R"({"type":"Panel","children":[{"type":"Image","name":"I","picture":"res/none.png","w":50,"h":50}]})");
    // A missing picture does not fail the load: the image node exists and keeps the 50 x 50 size
    // from the layout.
    auto root = Loader::instance().create_node("Pic.csb");
    ASSERT_TRUE(root);
    auto* img = root->find_as<ImageView>("I");
    ASSERT_NE(img, nullptr);
    EXPECT_FALSE(img->has_picture());
    EXPECT_EQ(img->content_size(), (Size{50, 50}));
    EXPECT_TRUE(director().missing_assets().count("res/none.png"));
}

TEST_F(LayoutTest, DockedChildrenFollowTheRootWhenItIsResized) {
    // R sits 40 units from the right edge, T at the horizontal centre and F has no size of its
    // own. Widening the root from 1920 to 2400 moves R to 2400 - 40 = 2360 and T to 2400 / 2 =
    // 1200, while F takes the full size.
    write("Dock.csb", R"({"type":"Panel","w":1920,"h":1080,"children":[
        {"type":"Node","name":"R","x":1880,"y":40,"dock":"right"},
        {"type":"Node","name":"T","x":960,"y":1040,"dock":"hcenter top"},
        {"type":"Panel","name":"F","dock":"fill"}]})");
    auto root = Loader::instance().create_node("Dock.csb");
    ASSERT_TRUE(root);
    root->set_content_size({2400, 1080});
    // The docked children are checked after an explicit layout pass that follows the resize.
    root->do_layout();
    EXPECT_EQ(root->find("R")->position(), (Vec2{2360, 40}));
    EXPECT_EQ(root->find("T")->position(), (Vec2{1200, 1040}));
    EXPECT_EQ(root->find("F")->content_size(), (Size{2400, 1080}));
}

TEST_F(LayoutTest, AsynchronousLoadsCompleteInRequestOrderFailedOnesToo) {
    // Two real pictures and a missing one between them.
    Pixels px{2, 2, std::vector<uint8_t>(16, 255)};
    ASSERT_TRUE(write_png((root_ / "a.png").string(), px));
    ASSERT_TRUE(write_png((root_ / "b.png").string(), px));
    std::vector<std::string> order;
    auto& cache = director().textures();
    // Each callback gets null when its load failed. It holds a reference to the local list, so it
    // must run before the test ends.
    cache.add_image_async("a.png", [&](Texture* t) { order.push_back(t ? "a" : "a-failed"); });
    cache.add_image_async("gone.png", [&](Texture* t) { order.push_back(t ? "gone" : "gone-failed"); });
    cache.add_image_async("b.png", [&](Texture* t) { order.push_back(t ? "b" : "b-failed"); });
    // Once the workers are done, a single step must deliver the three callbacks. The failed one
    // keeps its place between the others, whichever worker finished first.
    cache.wait_for_workers();
    steps(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "gone-failed", "b"}));
}

TEST_F(LayoutTest, AScrollViewsChildrenGoInsideItAndAListsBecomeItsItems) {
    write("Scroll.csb", R"({"type":"Panel","children":[
        {"type":"ScrollView","name":"S","w":400,"h":300,"inner_h":900,"children":[{"type":"Text","name":"T","text":"x"}]},
        {"type":"ListView","name":"L","w":400,"h":300,"gap":10,"children":[
            {"type":"Panel","name":"R1","w":400,"h":100},{"type":"Panel","name":"R2","w":400,"h":100}]}]})");
    auto root = Loader::instance().create_node("Scroll.csb");
    ASSERT_TRUE(root);
    auto* s = root->find_as<ScrollView>("S");
    ASSERT_NE(s, nullptr);
    // The text's parent is the scroll view's inner container, not the view itself; that container
    // is 900 high inside a 300 high view.
    EXPECT_EQ(root->find("T")->parent(), s->inner());
    EXPECT_EQ(s->inner_size().height, 900);
    auto* l = root->find_as<ListView>("L");
    ASSERT_EQ(l->items().size(), 2u);
    EXPECT_EQ(l->item(0)->name(), "R1");
    // y points up, so the first item has the larger y: 100 of height plus the gap of 10.
    EXPECT_EQ(l->item(0)->position().y - l->item(1)->position().y, 110); // stacked from the top with the gap
}

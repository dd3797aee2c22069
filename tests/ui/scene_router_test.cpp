// The scene router and the panel registry that let the features open one another without linking one another:
// a scene or panel nobody registered is said to be missing and changes nothing, a registered one is made,
// added hidden and opened with its mode, and what the lobby shares is used only while the lobby lives.
#include <string>
#include <vector>

#include "ui/loading_layer.h"
#include "ui/panel_registry.h"
#include "ui/scene_router.h"
#include "ui/toast_layer.h"
#include "ui_fixture.h"

namespace {

engine::RefPtr<engine::Scene> named_scene(const std::string& name) {
    auto scene = engine::Scene::create();
    scene->set_name(name);
    return scene;
}

// With no scene on stage this gives a plain word, so a failed comparison prints something readable
// and no null scene is followed.
std::string running_name() {
    engine::Scene* running = engine::Director::instance().running_scene();
    return running ? running->name() : "<none>";
}

/// A panel that remembers the modes it was opened with.
class ModePanel final : public engine::Node {
public:
    static engine::RefPtr<ModePanel> CreateSelf() { return engine::RefPtr<ModePanel>::adopt(new ModePanel); }
    // panel_factory is handed only the class and the opening lambda, so the layout that layout_of
    // reports for this panel has to come from this constant.
    static constexpr const char* kLayout = "ModePanel.csb";
    void ShowLayer(int mode) { modes.push_back(mode); }
    std::vector<int> modes;
};

class SceneRouter : public PanelTest {
protected:
    // The makers, the kit, the pages and the registry are reached through free functions and a
    // singleton, so they outlast a test. Each is emptied here before the base drops the scene, or
    // the next test would find scenes and panels it never registered.
    void TearDown() override {
        ui::set_logon_scene_maker(nullptr);
        ui::set_lobby_scene_maker(nullptr);
        // These are the table kinds the tests here ask for; a test that registers another kind has
        // to add it to this list.
        for (int kind : {103, 207}) ui::set_table_scene_maker(kind, nullptr);
        ui::set_lobby_kit(nullptr, nullptr);
        ui::set_lobby_pages(nullptr, nullptr);
        ui::PanelRegistry::instance().clear();
        PanelTest::TearDown();
    }
};

TEST_F(SceneRouter, OpensWhatIsRegisteredAndNothingElse) {
    scene->set_name("Before");
    ui::set_table_scene_maker(103, [] { return named_scene("BullTable"); });
    ui::set_lobby_scene_maker([] { return engine::RefPtr<engine::Scene>(); }); // makes nothing
    const struct {
        const char* what;
        bool (*open)();
        bool opened;
    } cases[] = {
        {"logon, none registered", [] { return ui::open_logon_scene(); }, false},
        {"lobby, its maker makes nothing", [] { return ui::open_lobby_scene(); }, false},
        {"table 207, none registered", [] { return ui::open_table_scene(207); }, false},
    };
    // Half a second is 50 steps of the director. Running them after each refused call shows that
    // no scene change was left waiting to happen on a later step.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.open(), c.opened);
        run_for(0.5f);
        EXPECT_EQ(running_name(), "Before");
    }
    EXPECT_FALSE(ui::has_table_scene(207));
    EXPECT_TRUE(ui::has_table_scene(103));
    EXPECT_TRUE(ui::open_table_scene(103));
    run_for(0.5f);
    EXPECT_EQ(running_name(), "BullTable");

    ui::set_logon_scene_maker([] { return named_scene("Logon"); });
    EXPECT_TRUE(ui::open_logon_scene({}));
    run_for(0.1f);
    EXPECT_EQ(running_name(), "Logon");
    // Opening a table had worked with this maker a moment ago, so the refusal below can only come
    // from the null maker having replaced it.
    ui::set_table_scene_maker(103, nullptr);
    EXPECT_FALSE(ui::has_table_scene(103)) << "an empty maker takes the registration back";
}

TEST_F(SceneRouter, TheLobbysKitAndPagesServeOnlyWhileTheLobbyLives) {
    auto host = engine::Node::create();
    scene->add_child(host.get());
    {
        // The lobby is never added to the scene, so the references local to this block are what
        // hold it and its two children. The closing brace is the moment the lobby dies.
        auto lobby = engine::Node::create();
        auto loading = LoadingLayer::CreateLayer(0);
        auto toast = ToastLayer::CreateSelf();
        ASSERT_TRUE(loading && toast);
        lobby->add_child(loading.get());
        lobby->add_child(toast.get());
        std::vector<int> pages;
        ui::set_lobby_kit(loading.get(), toast.get());
        // A page being hidden is recorded as its negative, so one list holds both the page and the
        // direction: showing and then hiding the bills page gives {kPageBills, -kPageBills}. The
        // lambda refers to a vector that ends with this block, so it must not run after the lobby
        // is gone.
        ui::set_lobby_pages(lobby.get(), [&pages](int page, bool show) { pages.push_back(show ? page : -page); });
        EXPECT_EQ(ui::lobby_loading(host.get()), loading.get());
        EXPECT_EQ(ui::lobby_toast(host.get()), toast.get());
        EXPECT_TRUE(ui::switch_lobby_page(ui::kPageBills, true));
        EXPECT_TRUE(ui::switch_lobby_page(ui::kPageBills, false));
        EXPECT_EQ(pages, (std::vector<int>{ui::kPageBills, -ui::kPageBills}));
        // While the lobby lives its own overlay and toast are handed out, so asking on behalf of
        // the host must not have given the host children.
        EXPECT_TRUE(host->children().empty());
    }
    // The lobby is gone: a panel shown elsewhere waits and speaks on its own, made once.
    EXPECT_FALSE(ui::switch_lobby_page(ui::kPageBills, true));
    LoadingLayer* own_loading = ui::lobby_loading(host.get());
    ToastLayer* own_toast = ui::lobby_toast(host.get());
    ASSERT_NE(own_loading, nullptr);
    ASSERT_NE(own_toast, nullptr);
    EXPECT_EQ(own_loading->parent(), host.get());
    EXPECT_FALSE(own_loading->visible());
    // Asking again has to find the layers made the first time. Two requests for each leave two
    // children under the host, where making them anew would leave four.
    EXPECT_EQ(ui::lobby_loading(host.get()), own_loading);
    EXPECT_EQ(ui::lobby_toast(host.get()), own_toast);
    EXPECT_EQ(host->children().size(), 2u);
    // Without a host there is nothing to attach an own overlay to, so the answer is null and
    // callers have to expect it.
    EXPECT_EQ(ui::lobby_loading(nullptr), nullptr);
}

TEST_F(SceneRouter, ASharedPanelIsMadeByNameAddedHiddenAndOpenedWithItsMode) {
    ui::PanelRegistry& panels = ui::PanelRegistry::instance();
    auto host = engine::Node::create();
    scene->add_child(host.get());

    ui::SharedPanel missing = panels.add_hidden_to(*host, "ModePanel");
    EXPECT_FALSE(missing);
    missing.open(ui::kPanelOpen); // nothing to open: no call, no crash
    EXPECT_TRUE(host->children().empty());
    EXPECT_FALSE(panels.has("ModePanel"));
    EXPECT_EQ(panels.layout_of("ModePanel"), "");

    // The lambda is the one place that knows how this class takes its mode; the registry and its
    // callers deal in a name and an int.
    panels.add("ModePanel", ui::panel_factory<ModePanel>([](ModePanel& p, int mode) { p.ShowLayer(mode); }));
    EXPECT_TRUE(panels.has("ModePanel"));
    EXPECT_EQ(panels.layout_of("ModePanel"), "ModePanel.csb");
    ui::SharedPanel made = panels.add_hidden_to(*host, "ModePanel", 7);
    ASSERT_TRUE(made);
    // The handle gives a plain node. The cast proves that the right class was made and gives
    // access to the recorded modes.
    auto* panel = dynamic_cast<ModePanel*>(made.node());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), host.get());
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(panel->local_z(), 7);
    made.open(ui::kUpdateMust);
    made.open(ui::kPanelClose);
    EXPECT_EQ(panel->modes, (std::vector<int>{ui::kUpdateMust, ui::kPanelClose}));

    // The host held the panel, so removing it destroys it and the raw pointer must not be used
    // from here on. The handle notices this by itself: it turns false, and opening through it does
    // nothing.
    panel->remove_from_parent();
    EXPECT_FALSE(made) << "the handle does not keep a removed panel alive";
    made.open(ui::kPanelOpen);

    // This entry is written out by hand, with a layout, a maker that gives nothing and no opener.
    // Its name is known, yet the result is the same empty handle as for an unknown name, and the
    // host gains no child.
    panels.add("Broken", {"Broken.csb", [] { return engine::RefPtr<engine::Node>(); }, nullptr});
    EXPECT_FALSE(panels.add_hidden_to(*host, "Broken"));
    EXPECT_TRUE(host->children().empty());
}

} // namespace

/*
 * Runs engine scenes without a window on screen or a real-time clock, for tests that tap, type and
 * take screenshots. open() prepares the shared director and has to succeed before anything else is
 * used; input is then queued on that director and takes effect in the step that follows. Stepping
 * goes through step(), which keeps the step count true. The director is a single instance, so
 * close() resets it for the next user.
 */
#include "panel_scene.h"

#include <cstdlib>

#include "engine/render/renderer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget.h"

namespace testing_support {
namespace fs = std::filesystem;

PanelScene::~PanelScene() { close(); }

::testing::AssertionResult PanelScene::open(const PanelSceneOptions& options) {
    const char* build = std::getenv("WLQP_BUILD_DIR");
    // Without this check a null pointer would be turned into a path, which is undefined.
    if (!build) return ::testing::AssertionFailure() << "run through ctest (WLQP_BUILD_DIR names the baked assets)";
    build_dir_ = build;
    folder_ = std::make_unique<TempFolder>(options.temp_prefix);
    if (!folder_->made()) return ::testing::AssertionFailure() << "no temporary folder " << options.temp_prefix;
    steps_ = 0;

    auto& d = engine::Director::instance();
    d.reset();
    d.files().set_asset_root(assets().string());
    d.files().set_writable_path(folder_->path().string() + "/");
    screen_ = std::make_unique<engine::OffscreenRenderer>(options.width, options.height);
    if (!screen_->ok()) return ::testing::AssertionFailure() << "no offscreen screen";
    if (options.design_resolution) d.view()->set_design_resolution({1920, 1080}, engine::ResolutionPolicy::FixedHeight);
    d.clock().set_manual(0);
    return ::testing::AssertionSuccess();
}

void PanelScene::close() {
    // The destructor calls this again after an explicit close(); with nothing held, it must not
    // reset a director that someone else may have set up since.
    if (!screen_ && !folder_) return;
    // The director is reset while the screen and the writable folder it was given still exist;
    // they are let go afterwards.
    engine::Director::instance().reset();
    screen_.reset();
    folder_.reset();
}

engine::RefPtr<engine::Scene> PanelScene::run_backdrop_scene() {
    auto& d = engine::Director::instance();
    auto scene = engine::Scene::create();
    auto backdrop = engine::ImageView::create("res/lobby/backdrop.png");
    backdrop->set_cover(true);
    backdrop->set_anchor({0, 0});
    backdrop->set_content_size(d.visible_size());
    // The negative order puts the backdrop beneath children added at 0 or above.
    scene->add_child(backdrop.get(), -1);
    d.run_with_scene(scene);
    step();
    return scene;
}

void PanelScene::tap(engine::Node* node) {
    // On null the assertion fails the test and returns, so no tap is sent.
    ASSERT_NE(node, nullptr);
    const engine::Size s = node->content_size();
    tap_at(node->node_to_world_point({s.width / 2, s.height / 2}));
}

void PanelScene::tap_at(engine::Vec2 world) {
    auto& d = engine::Director::instance();
    const engine::Vec2 p = d.view()->to_window(world);
    // Both events carry the same window point and are queued before one step, so the touch begins
    // and ends without movement or time in between.
    d.queue_input({engine::InputEvent::Kind::TouchBegan, p, {}});
    d.queue_input({engine::InputEvent::Kind::TouchEnded, p, {}});
    step();
}

void PanelScene::type(const std::string& text) {
    engine::Director::instance().queue_input({engine::InputEvent::Kind::TextInput, {}, text});
    step();
}

void PanelScene::back_key() {
    engine::Director::instance().queue_input({engine::InputEvent::Kind::BackKey, {}, {}});
    step();
}

void PanelScene::step() {
    engine::Director::instance().step();
    ++steps_;
}

void PanelScene::run_for(float seconds) {
    // Adding a half rounds to the nearest step, so a float product just under a whole number loses
    // none: 0.02 s gives about 2.5, cut to 2 steps.
    for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5f); i < n; ++i) step();
}

bool PanelScene::run_until(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each step and once more at the end, so one that already holds
    // costs no step, and 5 s allows at most 500. It can be called again after it held, so it
    // should give the same answer twice.
    for (int i = 0, n = static_cast<int>(seconds * 100); i < n && !done(); ++i) step();
    return done();
}

bool PanelScene::step_until(const std::function<bool()>& done, std::chrono::milliseconds deadline,
                            const std::function<void()>& tick) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        // The deadline is looked at after the condition, so even a deadline of zero tests the
        // condition once. Engine time still moves by whole steps, whatever real time passes.
        if (std::chrono::steady_clock::now() > end) return false;
        if (tick) tick();
        step();
    }
    return true;
}

std::string PanelScene::screenshot(const std::string& folder, const std::string& name) {
    auto& d = engine::Director::instance();
    d.draw(true);
    const fs::path dir = build_dir_ / "screenshots" / folder;
    fs::create_directories(dir);
    const std::string path = (dir / (name + ".png")).string();
    // A failed write fails the test but does not stop it; the path is returned either way.
    EXPECT_TRUE(engine::write_png(path, d.renderer()->read_frame())) << path;
    return path;
}

engine::Node* PanelScene::by_handler(engine::Node* root, const std::string& handler) {
    if (!root) return nullptr;
    for (const auto& child : root->children()) {
        // The search is depth-first: a child is tested before its own descendants, and its whole
        // branch before the next sibling. The root itself is not tested.
        if (auto* w = dynamic_cast<engine::Widget*>(child.get()); w && w->handler_name() == handler) return w;
        if (engine::Node* found = by_handler(child.get(), handler)) return found;
    }
    return nullptr;
}

} // namespace testing_support

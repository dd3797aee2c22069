#include "panels_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/render/renderer.h"
#include "engine/ui/image_view.h"

namespace table_panels_test {

namespace fs = std::filesystem;

void PanelsTest::SetUp() {
    const char* build = std::getenv("WLQP_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "run through ctest (WLQP_BUILD_DIR names the baked assets)";
    build_dir_ = build;
    char pattern[] = "/tmp/wlqp-table-panels-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    client_dir_ = pattern;
    auto& d = engine::Director::instance();
    d.reset();
    d.files().set_asset_root(build_dir_ + "/assets");
    d.files().set_writable_path(client_dir_ + "/");
    screen_ = std::make_unique<engine::OffscreenRenderer>(1280, 720);
    ASSERT_TRUE(screen_->ok());
    d.view()->set_design_resolution({1920, 1080}, engine::ResolutionPolicy::FixedHeight);
    d.clock().set_manual(0);
    d.set_audio(std::make_unique<RecordingAudio>(effects));
    scene = engine::Scene::create();
    auto backdrop = engine::ImageView::create("res/lobby/backdrop.png");
    backdrop->set_cover(true);
    backdrop->set_anchor({0, 0});
    backdrop->set_content_size(d.visible_size());
    scene->add_child(backdrop.get(), -1);
    d.run_with_scene(scene);
    d.step();
}

void PanelsTest::TearDown() {
    scene.reset();
    engine::Director::instance().reset();
    engine::Director::instance().set_audio(nullptr);
    screen_.reset();
    std::error_code ec;
    fs::remove_all(client_dir_, ec);
}

void PanelsTest::tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    auto& d = engine::Director::instance();
    const engine::Size s = node->content_size();
    const engine::Vec2 p = d.view()->to_window(node->node_to_world_point({s.width / 2, s.height / 2}));
    d.queue_input({engine::InputEvent::Kind::TouchBegan, p, {}});
    d.queue_input({engine::InputEvent::Kind::TouchEnded, p, {}});
    d.step();
}

void PanelsTest::run_for(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5f); i < n; ++i) engine::Director::instance().step();
}

bool PanelsTest::pump_until(const std::function<bool()>& done, const std::function<void()>& tick) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (tick) tick();
        engine::Director::instance().step();
    }
    return true;
}

std::string PanelsTest::shot(const std::string& name) {
    auto& d = engine::Director::instance();
    d.draw(true);
    const fs::path folder = fs::path(build_dir_) / "screenshots" / "table_panels";
    fs::create_directories(folder);
    const std::string path = (folder / (name + ".png")).string();
    EXPECT_TRUE(engine::write_png(path, d.renderer()->read_frame())) << path;
    return path;
}

std::vector<std::string> PanelsTest::take_effects() {
    std::vector<std::string> taken;
    taken.swap(effects);
    return taken;
}

} // namespace table_panels_test

#pragma once
// Panels built from the baked layouts of this build, in a running scene drawn offscreen, driven by the engine's
// own input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/sdl_offscreen.h"
#include "engine/scene/director.h"

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = engine::Director::instance();
        d.reset();
        const char* build = std::getenv("WLQP_BUILD_DIR");
        ASSERT_NE(build, nullptr) << "run through ctest (WLQP_BUILD_DIR names the baked assets)";
        d.files().set_asset_root(std::string(build) + "/assets");
        screen_ = std::make_unique<engine::OffscreenRenderer>(1280, 720);
        ASSERT_TRUE(screen_->ok());
        d.clock().set_manual(0);
        scene = engine::Scene::create();
        d.run_with_scene(scene);
    }
    void TearDown() override {
        scene.reset();
        screen_.reset();
    }
    void run_for(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5f); i < n; ++i) engine::Director::instance().step();
    }
    /// A tap at the centre of a node, through the window-pixel road of the host.
    void tap(engine::Node* n) {
        auto& d = engine::Director::instance();
        engine::Size s = n->content_size();
        engine::Vec2 p = d.view()->to_window(n->node_to_world_point({s.width / 2, s.height / 2}));
        d.queue_input({engine::InputEvent::Kind::TouchBegan, p, {}});
        d.queue_input({engine::InputEvent::Kind::TouchEnded, p, {}});
        d.step();
    }
    engine::RefPtr<engine::Scene> scene;

private:
    std::unique_ptr<engine::OffscreenRenderer> screen_;
};

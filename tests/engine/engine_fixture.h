#pragma once
// Each engine test starts from a clean director with a stopped clock and a running empty scene.
#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = engine::Director::instance();
        d.reset();
        d.clock().set_manual(0);
        d.set_view(std::make_unique<engine::View>("test", engine::Size{1280, 720}));
        d.view()->set_design_resolution({1920, 1080}, engine::ResolutionPolicy::FixedHeight);
        scene = engine::Scene::create();
        d.run_with_scene(scene);
    }
    void TearDown() override { engine::Director::instance().reset(); }

    /// Runs n steps of 10 ms.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().step();
    }
    engine::Director& director() { return engine::Director::instance(); }

    engine::RefPtr<engine::Scene> scene;
};

#pragma once
// Panels in a scene of a test program, drawn offscreen at 1280 x 720 from the baked assets of the build
// (WLQP_BUILD_DIR), with the engine's clock stepped by hand: a writable folder of the test's own, taps and typing
// through the engine's own input road (window pixels, as the host sends them), steps until a condition holds, and
// screenshots into <build>/screenshots/<folder>/. Needs `engine` (and gtest for its results).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "temp_folder.h"

namespace testing_support {

struct PanelSceneOptions {
    /// The writable folder is "<tmp>/<temp_prefix>XXXXXX".
    std::string temp_prefix = "wlqp-panels-";
    /// The client's design resolution, 1920 x 1080 kept by its height; off: the engine's own default.
    bool design_resolution = true;
    /// The window in pixels (other shapes: 960 x 720 is 4:3, 1600 x 720 is 20:9).
    int width = 1280;
    int height = 720;
};

class PanelScene {
public:
    PanelScene() = default;
    ~PanelScene();
    PanelScene(const PanelScene&) = delete;
    PanelScene& operator=(const PanelScene&) = delete;

    /// Resets the director onto the baked assets, a fresh writable folder, the offscreen screen and a manual
    /// clock at 0. No scene runs yet.
    ::testing::AssertionResult open(const PanelSceneOptions& options = {});
    /// Resets the director, lets go of the screen and removes the writable folder.
    void close();

    /// A scene with the lobby's backdrop under everything, running after one step.
    engine::RefPtr<engine::Scene> run_backdrop_scene();

    /// A tap at the centre of `node`.
    void tap(engine::Node* node);
    /// A tap at a point of the world (design coordinates).
    void tap_at(engine::Vec2 world);
    /// Text typed into whatever field holds the keyboard.
    void type(const std::string& text);
    void back_key();
    /// One engine step (10 ms of the manual clock).
    void step();
    /// Steps for `seconds` of engine time.
    void run_for(float seconds);
    /// Steps until `done` holds, for at most `seconds` of engine time; whether it held.
    bool run_until(const std::function<bool()>& done, float seconds = 5);
    /// Runs `tick` and a step until `done` holds or `deadline` of real time passed (for what other threads or
    /// processes answer); whether it held.
    bool step_until(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(15),
                    const std::function<void()>& tick = {});
    /// Draws the screen and writes it as <build>/screenshots/<folder>/<name>.png; the path.
    std::string screenshot(const std::string& folder, const std::string& name);

    /// The first widget below `root` bound to the layout handler `handler`.
    static engine::Node* by_handler(engine::Node* root, const std::string& handler);

    /// Engine steps run through this object since `open`.
    const long& steps() const { return steps_; }
    const std::filesystem::path& build_dir() const { return build_dir_; }
    std::filesystem::path assets() const { return build_dir_ / "assets"; }
    std::filesystem::path writable_dir() const { return folder_ ? folder_->path() : std::filesystem::path{}; }

private:
    std::filesystem::path build_dir_;
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<engine::OffscreenRenderer> screen_;
    long steps_ = 0;
};

} // namespace testing_support

// The lobby drawn frame after frame, repainting only what changed, looks as the same lobby drawn whole.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "lobby/notices/notice_layer.h"
#include "lobby_fixture.h"

namespace {

long differing_pixels(const engine::Pixels& a, const engine::Pixels& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return -1;
    long n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++n;
    return n;
}

class LobbyPartialFrames : public LobbyTest {
protected:
    /// Runs `frames` frames of 30 ms, each repainting what changed, then checks the window against a whole repaint;
    /// the window as the frames left it is kept as <build>/screenshots/partial_frames/<when>.png.
    void expect_frames_as_whole(int frames, const std::string& when) {
        auto& d = engine::Director::instance();
        for (int i = 0; i < frames; ++i) {
            run_for(0.03f);
            d.draw();
        }
        engine::Pixels kept = d.renderer()->read_frame();
        if (const char* build = std::getenv("WLQP_BUILD_DIR")) {
            const auto dir = std::filesystem::path(build) / "screenshots" / "partial_frames";
            std::filesystem::create_directories(dir);
            engine::write_png((dir / (when + ".png")).string(), kept);
        }
        d.draw(true);
        EXPECT_EQ(differing_pixels(kept, d.renderer()->read_frame()), 0) << when;
    }
};

} // namespace

TEST_F(LobbyPartialFrames, TheRunningMarqueeAndASlidingPanelLookAsAWholeRepaint) {
    g_the_global_data.start_tick = 12345; // a fresh logon: the health advisory runs in the marquee
    enter_lobby();
    run_for(1.1f);
    ASSERT_EQ(text_of("TextMsg").rfind("《健康游戏忠告》", 0), 0u);
    auto& d = engine::Director::instance();
    d.draw(true);
    d.take_stats();
    for (int round = 0; round < 4; ++round) expect_frames_as_whole(10, "marquee");
    EXPECT_GE(d.take_stats().frames, 40);

    scene->notice_layer()->ShowLayer(true);
    for (int round = 0; round < 4; ++round) expect_frames_as_whole(3, "panel_sliding_in");
    scene->notice_layer()->ShowLayer(false);
    for (int round = 0; round < 4; ++round) expect_frames_as_whole(3, "panel_sliding_out");
}

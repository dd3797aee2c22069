/*
 * Opens the offscreen panel, records effects into a list that tests empty by swapping, and runs a
 * scene; teardown releases the scene before closing the panel.
 */
#include "panels_fixture.h"

namespace table_panels_test {

void PanelsTest::SetUp() {
    ASSERT_TRUE(panel_.open({.temp_prefix = "wlqp-table-panels-"}));
    engine::Director::instance().set_audio(std::make_unique<RecordingAudio>(effects));
    scene = panel_.run_backdrop_scene();
}

void PanelsTest::TearDown() {
    scene.reset();
    panel_.close();
    engine::Director::instance().set_audio(nullptr);
}

std::vector<std::string> PanelsTest::take_effects() {
    std::vector<std::string> taken;
    taken.swap(effects);
    return taken;
}

} // namespace table_panels_test

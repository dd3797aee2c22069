// The client and the devserver as real programs: the first screen comes up and can be read and captured.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <set>

#include "driven_client.h"
#include "engine/render/renderer.h"

using testing_support::DrivenClient;

namespace {

// Malformed text leaves the document null instead of throwing, so callers test IsObject before
// they index into the result.
rapidjson::Document parse(const std::string& s) {
    rapidjson::Document d;
    d.Parse(s.c_str());
    return d;
}

// The tree must already be known to be an object with a "nodes" array, because RapidJSON asserts
// on a missing member. Unnamed nodes are skipped and repeated names collapse into one.
std::set<std::string> names_in(const rapidjson::Document& tree) {
    std::set<std::string> names;
    for (auto& n : tree["nodes"].GetArray())
        if (n.HasMember("name")) names.insert(n["name"].GetString());
    return names;
}

} // namespace

TEST(LogonScreen, TreeShowsTheLogonSceneWithItsLoginWays) {
    DrivenClient c(WLQP_DEVSERVER, WLQP_CLIENT);
    ASSERT_TRUE(c.ready());
    // The chooser shows once the configuration fetch has answered.
    std::set<std::string> handlers, names;
    std::string scene, answer;
    // Each poll overwrites the captured results, so the checks after the wait all judge the one
    // snapshot in which the visitor button first appeared. The handler set is cleared for the same
    // reason. An answer that is not an object counts as not ready and is asked for again.
    auto chooser_shown = [&] {
        answer = c.command("tree");
        auto tree = parse(answer);
        if (!tree.IsObject()) return false;
        scene = tree["scene"].GetString();
        names = names_in(tree);
        handlers.clear();
        for (auto& n : tree["nodes"].GetArray())
            if (n.HasMember("handler")) handlers.insert(n["handler"].GetString());
        return handlers.count("OnClickVisitor") > 0;
    };
    ASSERT_TRUE(testing_support::wait_until(chooser_shown, std::chrono::seconds(15))) << answer;
    EXPECT_EQ(scene, "LogonScene");
    for (const char* name : {"ImageBack", "LogonTypeLayer"}) EXPECT_TRUE(names.count(name)) << name;
    for (const char* h : {"OnClickVisitor", "OnClickWeixin", "OnClickPasswd", "OnClickMobile"})
        EXPECT_TRUE(handlers.count(h)) << h;
}

TEST(LogonScreen, ShotWritesAPictureThatIsNotBlank) {
    DrivenClient c(WLQP_DEVSERVER, WLQP_CLIENT);
    ASSERT_TRUE(c.ready());
    auto file = (c.dir() / "shot.png").string();
    ASSERT_EQ(c.command("shot " + file), "{}");
    engine::Pixels px;
    ASSERT_TRUE(engine::decode_image_file(file, px));
    EXPECT_EQ(px.width, 1280);
    EXPECT_EQ(px.height, 720);
    std::set<uint32_t> colours;
    // Every 97th pixel is sampled, 9502 of the 921600, and packed into 24 bits without its alpha.
    // As 97 does not divide the width of 1280, the sampled columns shift from row to row instead
    // of forming stripes.
    for (size_t i = 0; i + 3 < px.rgba.size(); i += 4 * 97)
        colours.insert(px.rgba[i] << 16 | px.rgba[i + 1] << 8 | px.rgba[i + 2]);
    EXPECT_GT(colours.size(), 50u) << "the screen is nearly one colour";
}

TEST(LogonScreen, UnknownCommandIsAnError) {
    DrivenClient c(WLQP_DEVSERVER, WLQP_CLIENT);
    ASSERT_TRUE(c.ready());
    auto answer = parse(c.command("fly 1 2"));
    ASSERT_TRUE(answer.IsObject());
    // The command must still be answered with a JSON object, so a driver sees the refusal instead
    // of waiting for a reply.
    EXPECT_TRUE(answer.HasMember("error"));
}

TEST(LogonScreen, StatsReportNoMissingAssets) {
    DrivenClient c(WLQP_DEVSERVER, WLQP_CLIENT);
    ASSERT_TRUE(c.ready());
    c.command("tree");
    auto stats = parse(c.command("stats"));
    ASSERT_TRUE(stats.IsObject());
    EXPECT_EQ(stats["missing_assets"].Size(), 0u);
    // A time above zero shows that a first frame was really measured.
    EXPECT_GT(stats["first_frame_ms"].GetDouble(), 0);
}

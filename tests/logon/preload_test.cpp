// The preload after the logon: its layout step against a folder of its own, and the baked sheets and textures
// of its lists as the engine loads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "../support/temp_folder.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "logon/layout_preload.h"
#include "logon/preload_lists.h"

namespace {

namespace fs = std::filesystem;

// Runs the layout step on a temporary folder, so a test decides which files exist. put() writes a
// file below the root that files reads from, and held() shows what the cache has for a path
// afterwards.
class LayoutStep : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        files.set_asset_root(root.string() + "/");
    }
    void put(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    std::string held(const std::string& path) {
        auto bytes = cache.lookup(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }

    testing_support::TempFolder folder{"wlqp-preload-"};
    // Refers to the path inside folder, so folder has to be declared before it and live as long.
    const fs::path& root = folder.path();
    engine::FileUtils files;
    class_layout_cache cache;
};

TEST_F(LayoutStep, EveryEntryIsStoredOnceAndEachMissingFileIsNamedOnce) {
    put("RoomScene/RoomLayer.csb", "room");
    put("RoomScene/RankNode.csb", "rank"); // listed twice
    put("RoomScene/SwitchUserLayer.csb", "from the file");
    cache.store("RoomScene/SwitchUserLayer.csb", {'k', 'e', 'p', 't'});
    std::vector<int> percents;
    std::map<std::string, int> missing;
    // Called for each entry of the list, repeated ones included. The path is empty unless a
    // missing file is being named.
    logon::read_preload_layouts(cache, files, [&](int percent, const std::string& path) {
        percents.push_back(percent);
        if (!path.empty()) ++missing[path];
    });

    ASSERT_EQ(percents.size(), static_cast<size_t>(g_listCSBCount));
    // The values fit (index + 1) * 100 / count, rounded down: with 65 entries, index 31 gives 3200
    // / 65 = 49.
    EXPECT_EQ(percents.front(), 1);
    EXPECT_EQ(percents[31], 49);
    EXPECT_EQ(percents.back(), 100);
    // The same layout is found by its bare name and by its full path.
    EXPECT_EQ(held("RoomLayer"), "room");
    EXPECT_EQ(held("RoomScene/RoomLayer.csb"), "room");
    EXPECT_EQ(held("RoomScene/RankNode.csb"), "rank");
    EXPECT_EQ(held("RoomScene/SwitchUserLayer.csb"), "kept") << "an entry stored before is not read again";
    EXPECT_EQ(held("RoomScene/ShopLayer.csb"), "") << "a file that cannot be read is stored empty";
    EXPECT_EQ(missing.count("RoomScene/RankNode.csb"), 0u);
    EXPECT_EQ(missing.count("RoomScene/SwitchUserLayer.csb"), 0u);
    EXPECT_EQ(missing["RoomScene/PhoneCardLayer.csb"], 1) << "listed twice, named once";
    // 59 distinct files, 3 of them present.
    EXPECT_EQ(missing.size(), 56u);
}

class BakedPreload : public testing::Test {
protected:
    // The Director is shared by the whole process, so it is reset before its asset root is set. If
    // the variable is not set, the fatal check keeps the test body from running.
    void SetUp() override {
        const char* build = std::getenv("WLQP_BUILD_DIR");
        ASSERT_NE(build, nullptr) << "run through ctest (WLQP_BUILD_DIR names the baked assets)";
        auto& d = engine::Director::instance();
        d.reset();
        d.files().set_asset_root(std::string(build) + "/assets");
    }
    void TearDown() override { engine::Director::instance().reset(); }
};

TEST_F(BakedPreload, EveryTextureOfTheListDecodes) {
    auto& d = engine::Director::instance();
    for (const char* path : g_listPreloadRes) {
        engine::Pixels pixels;
        EXPECT_TRUE(engine::decode_image_file(d.files().full_path(path), pixels)) << path;
    }
}

TEST_F(BakedPreload, EverySheetLoadsAndEachFrameLiesInsideItsPictureAndDrawsSomething) {
    auto& d = engine::Director::instance();
    for (const char* name : g_listPreloadPlist) {
        SCOPED_TRACE(name);
        const std::string picture = std::string(name) + ".png";
        ASSERT_TRUE(d.textures().add_sprite_frames(std::string(name) + ".plist", picture));
        engine::Pixels pixels;
        ASSERT_TRUE(engine::decode_image_file(d.files().full_path(picture), pixels));
        auto text = d.files().read_text(std::string(name) + ".plist");
        ASSERT_TRUE(text);
        int frames = 0;
        // Finds each frame by the end of its quoted name and the bracket after it. In "a.png": [
        // the match is at 2 and the opening quote at 0, so 5 characters from 1 give a.png. Going
        // on from at + 1 avoids finding the same match twice.
        for (size_t at = text->find(".png\": ["); at != std::string::npos; at = text->find(".png\": [", at + 1)) {
            size_t open = text->rfind('"', at - 1);
            const std::string frame = text->substr(open + 1, at + 4 - open - 1);
            engine::SpriteFrame f = d.textures().sprite_frame(frame);
            ASSERT_TRUE(f) << frame;
            const int x = static_cast<int>(f.rect.origin.x), y = static_cast<int>(f.rect.origin.y);
            const int w = static_cast<int>(f.rect.size.width), h = static_cast<int>(f.rect.size.height);
            ASSERT_GT(w, 0);
            ASSERT_GT(h, 0);
            ASSERT_LE(x + w, pixels.width) << frame;
            ASSERT_LE(y + h, pixels.height) << frame;
            // The frame's centre is opaque: the picture has a drawing where the list says.
            const size_t centre = (static_cast<size_t>(y + h / 2) * pixels.width + (x + w / 2)) * 4;
            // Four bytes per pixel, with alpha last. A 40 x 30 frame at (10, 20) in a picture 256
            // wide has its centre at (35 * 256 + 30) * 4 = 35960, and alpha at 35963. The bounds
            // checked above keep this index inside the picture.
            EXPECT_GT(pixels.rgba[centre + 3], 200) << frame;
            ++frames;
        }
        // Without this, a sheet in which the search finds no frame would pass with nothing
        // checked.
        EXPECT_GE(frames, 1);
    }
    EXPECT_TRUE(d.missing_assets().empty());
}

} // namespace

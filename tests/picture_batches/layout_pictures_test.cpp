// Which pictures a layout decodes as it is built, so that a scene can decode those of all its panels together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/temp_folder.h"
#include "engine/layout/loader.h"
#include "engine/scene/director.h"

using engine::layout::Loader;

namespace {

// Hands small JSON layouts to the loader's pictures_of and compares the returned picture paths,
// order included. layout() wraps a root node in the format and version envelope, both for bytes
// passed in directly and for the files that write() puts below a temporary folder. Embedded
// layouts are named by paths relative to that folder, so SetUp makes it the Director's asset root
// before a test runs.
std::string layout(const std::string& root_json) {
    return R"({"format":"wlqp-layout","version":1,"root":)" + root_json + "}";
}

class LayoutPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        // write() opens its files with an ofstream, which creates no directories, so Rows has to
        // exist first.
        std::filesystem::create_directories(root_ / "Rows");
        engine::Director::instance().files().set_asset_root(root_.string());
    }
    void TearDown() override { engine::Director::instance().reset(); }
    void write(const std::string& path, const std::string& root_json) {
        std::ofstream(root_ / path) << layout(root_json);
    }
    testing_support::TempFolder folder_{"wlqp-layout-pictures-"};
    // Bound to folder_, and so declared after it: members are initialised in the order of their
    // declaration.
    const std::filesystem::path& root_ = folder_.path();
};

} // namespace

TEST_F(LayoutPicturesTest, TheLooksShownAtOnceCountAndThoseShownOnFirstUseDoNot) {
    const std::string bytes = layout(R"({"type":"Panel","w":1920,"h":1080,"children":[
        {"type":"Image","picture":"res/back.png"},
        {"type":"Button","picture":"res/btn.png","pressed":"res/btn_pressed.png","disabled":"res/btn_off.png"},
        {"type":"CheckBox","picture":"res/tab.png","pressed":"res/tab_on.png"},
        {"type":"Slider","back":"res/track.png","picture":"res/fill.png","knob":"res/knob.png"},
        {"type":"Panel","children":[{"type":"LoadingBar","picture":"res/bar.png"}]}]})");
    // The button adds its normal look alone, while the check box adds its "pressed" picture too.
    // The order follows the loader and not the JSON keys: the slider names its track first, yet
    // the fill comes before it.
    EXPECT_EQ(Loader::instance().pictures_of(bytes, "Panel.csb"),
              (std::vector<std::string>{"res/back.png",
                                        "res/btn.png",
                                        "res/tab.png",
                                        "res/tab_on.png",
                                        "res/fill.png",
                                        "res/track.png",
                                        "res/knob.png",
                                        "res/bar.png"}));
}

TEST_F(LayoutPicturesTest, AnEmbeddedLayoutsPicturesCountAndAnUnreadableOneAddsNothing) {
    // Row embeds Badge, so Badge's picture is reached two files deep.
    write("Rows/Row.csb", R"({"type":"Panel","children":[{"type":"Image","picture":"res/row.png"},
        {"type":"Layout","file":"Rows/Badge.csb"}]})");
    write("Rows/Badge.csb", R"({"type":"Image","picture":"res/badge.png"})");
    std::ofstream(root_ / "Rows/Broken.csb") << "{not a layout";
    const std::string bytes = layout(R"({"type":"Panel","children":[
        {"type":"Layout","file":"Rows/Row.csb","name":"Row_1"},
        {"type":"Layout","file":"Rows/Nowhere.csb"},
        {"type":"Layout","file":"Rows/Broken.csb"},
        {"type":"Image","picture":"res/after.png"}]})");
    // The missing and the broken file stand before res/after.png, which shows that the walk goes
    // on past them.
    EXPECT_EQ(Loader::instance().pictures_of(bytes, "List.csb"),
              (std::vector<std::string>{"res/row.png", "res/badge.png", "res/after.png"}));
}

TEST_F(LayoutPicturesTest, ALayoutThatEmbedsItselfEnds) {
    write("Rows/Loop.csb", R"({"type":"Panel","children":[{"type":"Image","picture":"res/loop.png"},
        {"type":"Layout","file":"Rows/Loop.csb"}]})");
    const auto pictures = Loader::instance().pictures_of(layout(R"({"type":"Layout","file":"Rows/Loop.csb"})"), "L");
    ASSERT_FALSE(pictures.empty());
    // Loop.csb adds one picture per level, so 17 pictures mean 17 levels at most. The exact depth
    // is left open.
    EXPECT_LE(pictures.size(), 17u);
}

TEST_F(LayoutPicturesTest, BytesThatAreNoLayoutHaveNoPictures) {
    for (const char* bytes : {"", "{", R"({"format":"wlqp-layout","version":1})", "\xff\xfe"})
        EXPECT_TRUE(Loader::instance().pictures_of(bytes, "Bad.csb").empty()) << bytes;
}

// Styles, includes and repeats expand as the format documents; values are written with their JSON types and
// defaults are left to the reader. Checked on the baked good/layouts/Expand.xml.
#include <filesystem>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include "baker_run.h"

namespace baker_test {
namespace {

namespace fs = std::filesystem;
using rapidjson::Value;

// Bakes the good fixture once for the whole suite and reads the result back as JSON.
// SetUpTestSuite runs the baker into a scratch folder and parses Expand.csb and Sub/Other.csb into
// static documents, which the tests then only read. A test usually picks a node by name through
// child() and compares its members, while keys() and child_names() turn a node into a list, so
// that a whole set can be compared at once, order included. Nothing may change the documents,
// because the tests share them.
class LayoutExpansion : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Held by pointer so that the folder is made when the suite starts and given up in
        // TearDownTestSuite, not when the program's statics are destroyed.
        out_ = new ScratchDir;
        const auto run = run_baker({"--assets",
                                    fixture("good").string(),
                                    "--out",
                                    out_->path().string(),
                                    "--only",
                                    "pictures",
                                    "--only",
                                    "layouts",
                                    "--quiet"});
        // A failure here returns before anything is parsed, and both documents stay null.
        ASSERT_EQ(run.exit_code, 0) << run.output;
        // This form of Parse copies the strings into the document, so the temporary text may die
        // at the end of the statement.
        expand_.Parse(read_text(out_->path() / "Expand.csb").c_str());
        other_.Parse(read_text(out_->path() / "Sub" / "Other.csb").c_str());
    }
    static void TearDownTestSuite() {
        delete out_;
        out_ = nullptr;
    }

    // RapidJSON's operator[] asserts that the member is there; it neither adds a missing key nor
    // returns an optional. Every test that goes through here therefore relies on a parsed file
    // with a "root".
    static const Value& root() { return expand_["root"]; }

    /// The root's child of that name; fails the test when there is none.
    static const Value& child(const char* name) {
        // The function returns a reference, so the fallback has to outlive the call; it is a JSON
        // null.
        static const Value none;
        // Looks at the root's direct children only: "Slot_01" is found, the "Inner_0" inside it is
        // not. With a name used twice the first in document order wins. HasMember comes first
        // because a child may have no name, and reading it would assert.
        for (const auto& c : root()["children"].GetArray())
            if (c.HasMember("name") && std::string(c["name"].GetString()) == name) return c;
        // ADD_FAILURE records the failure without returning; the ASSERT macros cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "no child " << name;
        return none;
    }

    // Keeps the order in which the members stand in the file, so a comparison with a list checks
    // the order of the keys as well.
    static std::vector<std::string> keys(const Value& node) {
        std::vector<std::string> out;
        for (const auto& m : node.GetObject()) out.emplace_back(m.name.GetString());
        return out;
    }

    // A child without a name gives an empty string instead of being skipped. Positions and count
    // stay true, and an unexpected nameless node shows up in the comparison.
    static std::vector<std::string> child_names(const Value& node) {
        std::vector<std::string> out;
        for (const auto& c : node["children"].GetArray())
            out.emplace_back(c.HasMember("name") ? c["name"].GetString() : "");
        return out;
    }

    // Static because GoogleTest builds a new fixture object for each test, while the baked output
    // is shared by all of them.
    static inline ScratchDir* out_ = nullptr;
    static inline rapidjson::Document expand_;
    static inline rapidjson::Document other_;
};

TEST_F(LayoutExpansion, FileCarriesFormatVersionAndSource) {
    // An ASSERT, since the lookups below need an object and would themselves assert on anything
    // else.
    ASSERT_TRUE(expand_.IsObject());
    EXPECT_STREQ(expand_["format"].GetString(), "wlqp-layout");
    EXPECT_EQ(expand_["version"].GetInt(), 1);
    EXPECT_STREQ(expand_["source"].GetString(), "good/layouts/Expand.xml");
    EXPECT_STREQ(root()["type"].GetString(), "Panel");
    EXPECT_STREQ(root()["class"].GetString(), "ExpandLayer");
    EXPECT_EQ(root()["w"].GetInt(), 1920);
    // The layout's own attributes "path" and the source-only <style> do not reach the baked file.
    EXPECT_FALSE(root().HasMember("path"));
}

TEST_F(LayoutExpansion, StylesApplyBaseFirstThenTheStyleThenTheElement) {
    const Value& styled = child("Styled");
    EXPECT_STREQ(styled["picture"].GetString(), "res/t/pill.png"); // from the base style
    EXPECT_EQ(styled["w"].GetInt(), 300);
    EXPECT_EQ(styled["h"].GetInt(), 110); // the style overrides its base
    EXPECT_EQ(styled["font_size"].GetInt(), 40);
    EXPECT_TRUE(styled["bold"].GetBool());
    EXPECT_STREQ(styled["text_color"].GetString(), "#5a2d0c");
    EXPECT_STREQ(styled["click"].GetString(), "OnBtnYes");

    const Value& own = child("Own");
    EXPECT_EQ(own["h"].GetInt(), 130); // the element overrides the style
    EXPECT_EQ(own["font_size"].GetInt(), 36);
}

TEST_F(LayoutExpansion, SeveralStylesApplyInTheOrderNamed) {
    // Of two styles that set the same key the one named last wins, so "faint half" ends at 128.
    // OrderedOwn names them the other way round, but its own opacity of 7 beats both.
    EXPECT_EQ(child("Ordered")["opacity"].GetInt(), 128);  // style="faint half"
    EXPECT_EQ(child("OrderedOwn")["opacity"].GetInt(), 7); // style="half faint" opacity="7"
    EXPECT_TRUE(child("OrderedOwn")["visible"].GetBool());
    EXPECT_EQ(child("Local")["opacity"].GetInt(), 40); // a style of the layout itself
    EXPECT_STREQ(child("Local")["picture"].GetString(), "res/t/back.png");
}

TEST_F(LayoutExpansion, IncludesPasteTheFragmentsChildrenInPlace) {
    // The whole list is compared, so a missing, extra or misplaced child fails. An include leaves
    // no node of its own: RowTitle and Cell stand directly between Before and After. A repeat
    // likewise leaves just its three slots, whereas Embedded stays one node.
    const std::vector<std::string> expected = {"Styled",
                                               "Own",
                                               "Ordered",
                                               "OrderedOwn",
                                               "Local",
                                               "Before",
                                               "RowTitle",
                                               "Cell", // parts/row.xml, and parts/cell.xml within it
                                               "After",
                                               "Slot_01",
                                               "Slot_02",
                                               "Slot_03",
                                               "Typed",
                                               "Lettered",
                                               "Bar",
                                               "Embedded"};
    EXPECT_EQ(child_names(root()), expected);
    EXPECT_EQ(child("RowTitle")["x"].GetInt(), 10);
}

TEST_F(LayoutExpansion, RepeatsCopyTheirChildWithTheIndexFilledIn) {
    const int expected_x[] = {164, 228, 292}; // 100+64*i for i = 1, 2, 3
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const std::string name = "Slot_0" + std::to_string(i);
        const Value& slot = child(name.c_str());
        EXPECT_STREQ(slot["type"].GetString(), "Panel");
        // The repeat counts from 1 and the array from 0, hence i - 1: slot 2 has x = 100 + 64 * 2
        // = 228.
        EXPECT_EQ(slot["x"].GetInt(), expected_x[i - 1]);
        EXPECT_EQ(slot["y"].GetInt(), 200); // the child's own attribute
        // EXPECT_EQ compares text here because one side is a std::string; with two char pointers
        // it would compare addresses, which is why the other checks use EXPECT_STREQ.
        EXPECT_EQ(slot["user"].GetString(), "slot " + std::to_string(i) + " of 3, 100%");
        // Descendants see the index too; a nested repeat counts with its own.
        EXPECT_EQ(child_names(slot), (std::vector<std::string>{"Num_" + std::to_string(i), "Inner_0", "Inner_1"}));
        const Value& num = slot["children"][0];
        EXPECT_EQ(num["text"].GetString(), std::to_string(i));
        // Gives 990, 900 and 810 for the three slots.
        EXPECT_EQ(num["y"].GetInt(), 1080 - 90 * i);
        // Elements 1 and 2 are Inner_0 and Inner_1. Their x is the same in every slot, so it
        // follows the inner index (0, 1) and not the outer one.
        EXPECT_EQ(slot["children"][1]["x"].GetInt(), 0);
        EXPECT_EQ(slot["children"][2]["x"].GetInt(), 10);
    }
}

TEST_F(LayoutExpansion, ValuesHaveTheirJsonTypes) {
    const Value& typed = child("Typed");
    ASSERT_TRUE(typed["slice"].IsArray());
    // Checked with ASSERT because indexing past the end of a RapidJSON array asserts.
    ASSERT_EQ(typed["slice"].Size(), 4u);
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(typed["slice"][i].GetInt(), static_cast<int>(i + 1));
    // IsInt holds only for a number written without a fraction: 0 passes, 0.0 would be read as a
    // double and fail.
    EXPECT_TRUE(typed["ax"].IsInt());
    EXPECT_EQ(typed["ax"].GetInt(), 0);
    EXPECT_DOUBLE_EQ(typed["rotation"].GetDouble(), -12.5);
    EXPECT_TRUE(typed["z"].IsInt());
    EXPECT_STREQ(typed["dock"].GetString(), "right top");
    EXPECT_STREQ(typed["fit"].GetString(), "cover");
    EXPECT_STREQ(typed["color"].GetString(), "#aabbcc");

    const Value& lettered = child("Lettered");
    // Arrays may mix types: an outline is a number and then a colour string, a shadow two numbers
    // and then a colour string.
    ASSERT_TRUE(lettered["outline"].IsArray());
    EXPECT_EQ(lettered["outline"][0].GetInt(), 2);
    EXPECT_STREQ(lettered["outline"][1].GetString(), "#10262b");
    ASSERT_TRUE(lettered["shadow"].IsArray());
    EXPECT_EQ(lettered["shadow"][0].GetInt(), 0);
    EXPECT_EQ(lettered["shadow"][1].GetInt(), -3);
    EXPECT_STREQ(lettered["shadow"][2].GetString(), "#00000080");
    EXPECT_TRUE(lettered["wrap"].IsBool());
    EXPECT_STREQ(lettered["font"].GetString(), "serif");

    const Value& bar = child("Bar");
    EXPECT_EQ(bar["percent"].GetInt(), 65);
    EXPECT_STREQ(bar["direction"].GetString(), "right");
    EXPECT_STREQ(bar["back"].GetString(), "res/t/more/chip_c.png");
}

TEST_F(LayoutExpansion, DefaultsAreLeftToTheReader) {
    // An exact list: any default written out by the baker would add a key and fail the comparison.
    EXPECT_EQ(keys(child("Before")), (std::vector<std::string>{"type", "name", "text"}));
}

TEST_F(LayoutExpansion, EmbeddedLayoutNamesAnotherBakedLayout) {
    const Value& embedded = child("Embedded");
    EXPECT_STREQ(embedded["type"].GetString(), "Layout");
    // The value is the embedded layout's path below the output folder, the same path from which
    // SetUpTestSuite read other_. Its content stays in that file and is not copied into this one.
    EXPECT_STREQ(embedded["file"].GetString(), "Sub/Other.csb");
    ASSERT_TRUE(other_.IsObject());
    EXPECT_STREQ(other_["root"]["type"].GetString(), "Node");
    EXPECT_STREQ(other_["root"]["class"].GetString(), "OtherNode");
    EXPECT_STREQ(other_["root"]["children"][0]["dock"].GetString(), "fill");
}

} // namespace
} // namespace baker_test

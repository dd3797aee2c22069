// A layout with a fault fails the bake with "file:line: message", a non-zero exit, and no output.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "baker_run.h"

namespace baker_test {
namespace {

namespace fs = std::filesystem;

// Feeds the baker one faulty layout at a time and checks how it refuses. Each row of the table
// becomes a test of its own, which plants an old output, bakes only that layout, and then looks
// for the exact place and message, a total of one error, and the old output gone. Two further
// tests stand outside the table: one writes its own small tree in which two layouts claim the same
// output path, the other passes unusable command lines, which exit with 2 where a faulty layout
// exits with 1.
struct Fault {
    const char* layout;   // under broken_layouts/layouts/
    const char* reported; // the file the message names, when not the layout itself
    // Counted in the file that is reported, which for a fault in a fragment or style sheet is not
    // the layout.
    int line;
    // Searched for as part of the output, so the beginning of a longer message is enough.
    const char* message;
    const char* output; // the .csb the layout would make (unknown when the file cannot be parsed)
};

// A new row needs a layout that causes exactly one error, since the total is checked too, and a
// file name that is unique up to its first dot, since that part names the test.
const Fault kFaults[] = {
    {"missing_picture.xml", nullptr, 4, "missing picture 'res/t/nope.png'", "MissingPicture.csb"},
    {"unknown_style.xml", nullptr, 3, "unknown style 'pill-golden'", "UnknownStyle.csb"},
    {"unknown_attribute.xml", nullptr, 5, "unknown attribute 'colour' on <Image>", "UnknownAttribute.csb"},
    {"missing_include.xml", nullptr, 4, "missing include 'parts/nope.xml'", "MissingInclude.csb"},
    {"unknown_font.xml", nullptr, 3, "unknown font 'comic'", "UnknownFont.csb"},
    {"key_of_other_type.xml", nullptr, 3, "'picture' does not apply to Text", "KeyOfOtherType.csb"},
    {"value_out_of_range.xml", nullptr, 3, "opacity: value 300 is out of range [0, 255]", "ValueOutOfRange.csb"},
    {"missing_layout.xml", nullptr, 3, "missing layout 'Nope.csb'", "MissingLayout.csb"},
    {"style_for_other_type.xml", nullptr, 3, "style 'pill' is for Button, not Image", "StyleForOtherType.csb"},
    {"local_style_fault.xml", nullptr, 3, "'font_size' does not apply to Image", "LocalStyleFault.csb"},
    {"repeat_two_children.xml", nullptr, 3, "a <repeat> holds exactly one widget element", "RepeatTwoChildren.csb"},
    {"repeat_conflict.xml", nullptr, 3, "'x' is given both on <repeat> and on its <Node>", "RepeatConflict.csb"},
    {"index_outside_repeat.xml", nullptr, 3, "x: 'i' is only known inside a <repeat>", "IndexOutsideRepeat.csb"},
    {"text_between_tags.xml", nullptr, 3, "text belongs in text=", "TextBetweenTags.csb"},
    {"unknown_element.xml", nullptr, 3, "unknown element <Sprite>", "UnknownElement.csb"},
    {"not_well_formed.xml", nullptr, 4, "not well-formed XML", nullptr},
    {"unbound_key_not_given.xml",
     nullptr,
     3,
     "unbound names 'event', which the element does not give",
     "UnboundKeyNotGiven.csb"},
    {"unbound_unknown_key.xml",
     nullptr,
     3,
     "unbound: 'clik' is not click, touch_handler or event",
     "UnboundUnknownKey.csb"},
    // Faults that lie in another file are reported there.
    {"fault_in_fragment.xml", "parts/faulty.xml", 4, "unknown attribute 'wdth' on <Node>", "FaultInFragment.csb"},
    {"include_cycle.xml", "parts/cycle_b.xml", 4, "include 'parts/cycle_a.xml' includes itself", "IncludeCycle.csb"},
    {"style_loop.xml", "styles.xml", 4, "style 'loop-a' is based on itself", "StyleLoop.csb"},
};

class LayoutFault : public ::testing::TestWithParam<Fault> {};

TEST_P(LayoutFault, FailsWithFileLineAndMessageAndWritesNothing) {
    const Fault& fault = GetParam();
    ScratchDir out;
    // A stale output from an earlier, sound version must not survive the failed bake.
    if (fault.output) std::ofstream(out.path() / fault.output) << "{}";

    // The expected text is built from this path and compared literally, so it has to be spelled as
    // the baker prints it, starting from the same --assets folder.
    const fs::path layouts = fixture("broken_layouts") / "layouts";
    // All the faulty layouts lie in one tree; without --layout the errors of the others would be
    // counted as well.
    const auto run = run_baker({"--assets",
                                fixture("broken_layouts").string(),
                                "--out",
                                out.path().string(),
                                "--only",
                                "layouts",
                                "--layout",
                                fault.layout,
                                "--quiet"});

    EXPECT_EQ(run.exit_code, 1) << run.output;
    // For fault_in_fragment.xml this is layouts/parts/faulty.xml; a row with a null here expects
    // its own layout to be named.
    const fs::path reported = layouts / (fault.reported ? fault.reported : fault.layout);
    // The row for unknown_style.xml gives a text ending in "unknown_style.xml:3: unknown style
    // 'pill-golden'".
    const std::string expected = reported.string() + ":" + std::to_string(fault.line) + ": " + fault.message;
    EXPECT_NE(run.output.find(expected), std::string::npos) << "expected: " << expected << "\ngot:\n" << run.output;
    // One fault, one message: nothing follows from it.
    EXPECT_NE(run.output.find("wlqp-baker: 1 error(s)"), std::string::npos) << run.output;
    // Because a file was planted under this name, its absence shows that the baker removed it, not
    // merely that it wrote nothing. Rows with a null output planted none and skip the check.
    if (fault.output) {
        EXPECT_FALSE(fs::exists(out.path() / fault.output));
    }
}

INSTANTIATE_TEST_SUITE_P(Baker, LayoutFault, ::testing::ValuesIn(kFaults), [](const auto& info) {
    std::string name = info.param.layout;
    // GoogleTest accepts only letters, digits and underscores in these names, so the extension has
    // to go: "style_loop.xml" becomes "style_loop".
    name = name.substr(0, name.find('.'));
    return name;
});

TEST(LayoutFaults, TwoLayoutsForOnePathAreRefused) {
    ScratchDir tree;
    fs::create_directories(tree.path() / "layouts");
    const char* layout = "<layout path=\"Same.csb\">\n</layout>\n";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the baker runs.
    std::ofstream(tree.path() / "layouts" / "a.xml") << layout;
    std::ofstream(tree.path() / "layouts" / "b.xml") << layout;

    const auto run = run_baker({"--assets", tree.path().string(), "--out", (tree.path() / "out").string(), "--quiet"});

    EXPECT_EQ(run.exit_code, 1);
    // Pins b.xml as the one refused, with a.xml keeping the path. A std::filesystem directory walk
    // has no fixed order, so the baker must not let that order decide.
    const std::string expected = (tree.path() / "layouts" / "b.xml").string() + ":1: 'Same.csb' is also baked from ";
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
}

TEST(LayoutFaults, BadCommandLineIsAUsageError) {
    // No --out is given.
    EXPECT_EQ(run_baker({"--assets", fixture("good").string()}).exit_code, 2);
    // Here --out is given, but --only names no kind of asset.
    EXPECT_EQ(run_baker({"--assets", fixture("good").string(), "--out", "/tmp/x", "--only", "everything"}).exit_code,
              2);
}

} // namespace
} // namespace baker_test

// Given the panel classes' names, the bake checks each layout against them as the client builds it, and a
// layout that disagrees fails with "file:line: message" and leaves no output.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "baker_run.h"

namespace baker_test {
namespace {

namespace fs = std::filesystem;

const fs::path& tree() {
    static const fs::path path = fixture("checked_layouts");
    return path;
}

BakerRun bake(const fs::path& out, const std::vector<std::string>& layouts, const fs::path& names) {
    std::vector<std::string> args{"--assets", tree().string(), "--out", out.string(), "--only", "layouts", "--quiet"};
    for (const auto& l : layouts) args.insert(args.end(), {"--layout", l});
    if (!names.empty()) args.insert(args.end(), {"--names", names.string()});
    return run_baker(args);
}

struct NamesFault {
    const char* layout;   // under checked_layouts/layouts/
    const char* reported; // the file the message names, when not the layout itself
    int line;
    const char* message;
    const char* output;
};

// names.json declares Host (binds OnClickGo and OnEventPick; looks up the child Cover, the widget Frame, the
// Text Caption in Frame, the Buttons Button_0 and Button_1, the widget clicked by OnClickGo and the Row Inset) and
// Row (binds OnClickRow; looks up the Image RowBack); and for the layouts below scoped/ another Row (binds
// OnClickRow; looks up the Image ScopedBack).
const NamesFault kNamesFaults[] = {
    {"unknown_handler.xml",
     nullptr,
     4,
     "no panel around it binds the click handler 'OnClickNobody' (Row); unbound=\"click\" marks one left unbound "
     "on purpose",
     "UnknownHandler.csb"},
    {"missing_widget.xml", nullptr, 2, "Row looks up Image 'RowBack', which its layout lacks", "MissingWidget.csb"},
    // The code finds the first 'RowBack' in document order, a Panel.
    {"wrong_type.xml", nullptr, 4, "Row looks up 'RowBack' as Image, but it is built as Panel", "WrongType.csb"},
    {"inset_not_a_row.xml", nullptr, 9, "Host looks up 'Inset' as Row, but it is built as Panel", "InsetNotARow.csb"},
    {"caption_outside_frame.xml",
     nullptr,
     2,
     "Host looks up Text 'Caption' in 'Frame', which its layout lacks",
     "CaptionOutsideFrame.csb"},
    {"cover_not_a_child.xml",
     nullptr,
     2,
     "Host looks up Node 'Cover' among its children, which its layout lacks",
     "CoverNotAChild.csb"},
    {"series_short.xml", nullptr, 2, "Host looks up Button 'Button_1', which its layout lacks", "SeriesShort.csb"},
    {"no_go_button.xml",
     nullptr,
     2,
     "Host looks up the widget whose handler is 'OnClickGo', which its layout lacks",
     "NoGoButton.csb"},
    {"stale_mark.xml", nullptr, 4, "click handler 'OnClickRow' is marked unbound, but Row binds it", "StaleMark.csb"},
    {"unknown_class.xml", nullptr, 4, "class 'Stranger' is no panel class with a names table", "UnknownClass.csb"},
    {"node_handler.xml",
     nullptr,
     4,
     "a Node takes no handlers, so its click handler 'OnClickRow' is never bound (a Panel takes them)",
     "NodeHandler.csb"},
    // Row's OnClickGo is Host's to bind; embedded without a Host around it, nothing binds it.
    // Below scoped/ a Row is the other table's, at any depth.
    {"scoped_row_of_the_other_table.xml",
     nullptr,
     2,
     "Row looks up Image 'ScopedBack', which its layout lacks",
     "scoped/deeper/OtherRow.csb"},
    {"embedded_unbound.xml",
     "Row.xml",
     6,
     "no panel around it binds the click handler 'OnClickGo' (Row) where EmbeddedUnbound.csb embeds it",
     "EmbeddedUnbound.csb"},
};

class LayoutNamesFault : public ::testing::TestWithParam<NamesFault> {};

TEST_P(LayoutNamesFault, FailsWithFileLineAndNameAndWritesNothing) {
    const NamesFault& fault = GetParam();
    ScratchDir out;
    std::ofstream(out.path() / fault.output) << "{}";

    const auto run = bake(out.path(), {fault.layout}, tree() / "names.json");

    EXPECT_EQ(run.exit_code, 1) << run.output;
    const fs::path reported = tree() / "layouts" / (fault.reported ? fault.reported : fault.layout);
    const std::string expected = reported.string() + ":" + std::to_string(fault.line) + ": " + fault.message;
    EXPECT_NE(run.output.find(expected), std::string::npos) << "expected: " << expected << "\ngot:\n" << run.output;
    EXPECT_NE(run.output.find("wlqp-baker: 1 error(s)"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(out.path() / fault.output));
}

INSTANTIATE_TEST_SUITE_P(Baker, LayoutNamesFault, ::testing::ValuesIn(kNamesFaults), [](const auto& info) {
    std::string name = info.param.layout;
    return name.substr(0, name.find('.'));
});

// Host holds every kind of lookup, a logging name, a name marked unbound and an embedded Row whose OnClickGo
// Host binds; the mark is the source's alone.
TEST(LayoutNames, LayoutsThatAgreeWithTheNamesBakeWithoutTheirMarks) {
    ScratchDir out;
    const auto run = bake(out.path(), {"Host.xml", "Row.xml"}, tree() / "names.json");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::string host = read_text(out.path() / "Host.csb");
    EXPECT_NE(host.find("\"OnClickHelp\""), std::string::npos) << host;
    EXPECT_EQ(host.find("unbound"), std::string::npos) << host;
    EXPECT_TRUE(fs::exists(out.path() / "Row.csb"));
}

TEST(LayoutNames, ALayoutBelowAFolderIsCheckedAgainstThatFoldersTable) {
    ScratchDir out;
    const auto run = bake(out.path(), {"scoped_row.xml"}, tree() / "names.json");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(fs::exists(out.path() / "scoped/ScopedRow.csb"));
}

TEST(LayoutNames, WithoutTheNamesLayoutsAreNotChecked) {
    ScratchDir out;
    const auto run = bake(out.path(), {"unknown_handler.xml"}, {});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(fs::exists(out.path() / "UnknownHandler.csb"));
}

struct ManifestFault {
    const char* name;
    const char* panels; // the manifest's "panels"
    const char* message;
};

const ManifestFault kManifestFaults[] = {
    {"UnknownKey", R"([{"class": "Row", "handlers": [], "widgets": [], "colour": 1}])", "panel: unknown key 'colour'"},
    {"UnknownType",
     R"([{"class": "Row", "handlers": [], "widgets": [{"name": "A", "type": "Sprite"}]}])",
     "panel 'Row' widget 'A': unknown type 'Sprite'"},
    {"UnknownKind",
     R"([{"class": "Row", "handlers": [{"name": "A", "kind": "tap"}], "widgets": []}])",
     "panel 'Row' handler 'A': unknown kind 'tap'"},
    {"WithinLater",
     R"([{"class": "Row", "handlers": [], "widgets": [
        {"name": "A", "type": "Text", "within": "B"}, {"name": "B", "type": "Node"}]}])",
     "panel 'Row' widget 'A': 'within' names a single widget given before it"},
    {"SeriesWithoutIndex",
     R"([{"class": "Row", "handlers": [], "widgets": [
        {"name": "A", "type": "Text", "count": 3}]}])",
     "panel 'Row' widget 'A': a series, and only one, has one %d in its name"},
    {"ClassTwice",
     R"([{"class": "Row", "handlers": [], "widgets": []},
                      {"class": "Row", "handlers": [], "widgets": []}])",
     "panel 'Row' is given twice"},
    {"ClassTwiceInOneFolder",
     R"([{"class": "Row", "folder": "a/", "handlers": [], "widgets": []},
                      {"class": "Row", "folder": "a/", "handlers": [], "widgets": []}])",
     "panel 'a/Row' is given twice"},
    {"FolderWithoutSlash",
     R"([{"class": "Row", "folder": "a", "handlers": [], "widgets": []}])",
     "panel 'Row': 'folder' ends with '/'"},
};

class ManifestFaultTest : public ::testing::TestWithParam<ManifestFault> {};

TEST_P(ManifestFaultTest, FailsTheBakeAndBakesNoLayout) {
    ScratchDir work;
    const fs::path names = work.path() / "names.json";
    std::ofstream(names) << R"({"format": "wlqp-layout-names", "version": 1,
        "logging": {"click": "onClick", "touch": "onTouch", "event": "onEvent"}, "panels": )"
                         << GetParam().panels << "}";
    const fs::path out = work.path() / "out";

    const auto run = bake(out, {"Row.xml"}, names);

    EXPECT_EQ(run.exit_code, 1) << run.output;
    const std::string expected = names.string() + ": " + GetParam().message;
    EXPECT_NE(run.output.find(expected), std::string::npos) << "expected: " << expected << "\ngot:\n" << run.output;
    EXPECT_FALSE(fs::exists(out / "Row.csb"));
}

INSTANTIATE_TEST_SUITE_P(Baker, ManifestFaultTest, ::testing::ValuesIn(kManifestFaults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace baker_test

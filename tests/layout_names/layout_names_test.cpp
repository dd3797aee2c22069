// A names table says what its panel binds and looks up; the manifest carries each class with its base's names
// after its own, in the form the baker reads; a table that breaks the rules is named with its fault.
#include <string>

#include <gtest/gtest.h>

#include "names_manifest.h"

namespace {

constexpr ui::HandlerName kBaseHandlers[] = {ui::click("OnClickSpace")};
// direct_child() is what becomes "child": true in the manifest.
constexpr ui::WidgetName kBaseWidgets[] = {ui::node("ImageBack").direct_child()};
constexpr ui::PanelNames kBase{"Base", kBaseHandlers, kBaseWidgets};

constexpr ui::HandlerName kPageHandlers[] = {ui::event("OnEventPick"), ui::touch("OnTouchDrag")};
// One widget for each form an entry can take: a plain one, one looked up within another, a series,
// one found by its handler, and an inset with a class of its own. Caption has to come after Frame,
// because a lookup may only refer to a widget declared earlier.
constexpr ui::WidgetName kPageWidgets[] = {
    ui::any_widget("Frame"),
    ui::text("Caption").in("Frame"),
    ui::check_box("Box_%d").series(3),
    ui::clicked_by("OnClickGo"),
    ui::panel_of("Inset", "Row"),
};
constexpr ui::PanelNames kPage{"Page", kPageHandlers, kPageWidgets, ui::based_on(kBase)};
constexpr ui::PanelNames kEmpty{"Empty"};
constexpr ui::HandlerName kScopedHandlers[] = {ui::click("OnClickHead")};
// The two empty braces stand for no widgets and no base; the last value is the folder for which
// the names hold.
constexpr ui::PanelNames kScoped{"Head", kScopedHandlers, {}, {}, "GameScene103/"};

// The text is compared character for character, line breaks included, so a change of layout in the
// writer fails here too. OnClickSpace and ImageBack come from kBase and stand last in their lists.
TEST(LayoutNames, TheManifestListsEachClassWithItsBasesNamesAfterItsOwn) {
    const ui::PanelNames* panels[] = {&kPage, &kEmpty};
    EXPECT_EQ(layout_names::names_manifest(panels),
              R"({"format": "wlqp-layout-names", "version": 1,
 "logging": {"click": "onClick", "touch": "onTouch", "event": "onEvent"},
 "panels": [
  {"class": "Page",
   "handlers": [
    {"name": "OnEventPick", "kind": "event"},
    {"name": "OnTouchDrag", "kind": "touch"},
    {"name": "OnClickSpace", "kind": "click"}],
   "widgets": [
    {"name": "Frame", "type": "Widget"},
    {"name": "Caption", "type": "Text", "within": "Frame"},
    {"name": "Box_%d", "type": "CheckBox", "count": 3},
    {"name": "OnClickGo", "type": "Widget", "by_handler": true},
    {"name": "Inset", "type": "Class", "class": "Row"},
    {"name": "ImageBack", "type": "Node", "child": true}]},
  {"class": "Empty",
   "handlers": [],
   "widgets": []}]}
)");
}

// The "folder" member is written only for a table that has one, so Empty goes without it.
TEST(LayoutNames, AClassWhoseNamesHoldForOneFolderNamesIt) {
    const ui::PanelNames* panels[] = {&kScoped, &kEmpty};
    EXPECT_EQ(layout_names::names_manifest(panels),
              R"({"format": "wlqp-layout-names", "version": 1,
 "logging": {"click": "onClick", "touch": "onTouch", "event": "onEvent"},
 "panels": [
  {"class": "Head", "folder": "GameScene103/",
   "handlers": [
    {"name": "OnClickHead", "kind": "click"}],
   "widgets": []},
  {"class": "Empty",
   "handlers": [],
   "widgets": []}]}
)");
}

TEST(LayoutNames, LookupsAndSeriesAreFoundThroughTheBase) {
    // These are checked at compile time, so a failure stops the build instead of failing the test.
    static_assert(ui::find_widget(kPage, "ImageBack").found && ui::find_widget(kPage, "ImageBack").entry->child);
    static_assert(!ui::find_widget(kPage, "Nope").found);
    static_assert(ui::series_length(kPage, "Box_%d") == 3);
    // find_widget follows the base, while own_handler looks only at the table's own entries.
    static_assert(!ui::own_handler(kPage, "OnClickSpace").found, "the base binds its own handlers");
    static_assert(ui::own_handler(kPage, "OnEventPick").entry->kind == ui::HandlerKind::Event);
    static_assert(ui::well_formed(kPage) && ui::well_formed(kEmpty));
}

struct BadTable {
    const char* name;
    ui::PanelNames names;
    const char* fault;
};

// The kinds differ, yet the name alone decides that the two clash.
constexpr ui::HandlerName kTwiceHandlers[] = {ui::click("OnClickSpace"), ui::event("OnClickSpace")};
// Well formed by itself; the clash comes only from basing the table on kBase, which binds the same
// name.
constexpr ui::HandlerName kShadowingHandlers[] = {ui::click("OnClickSpace")};
constexpr ui::WidgetName kTwiceWidgets[] = {ui::node("A"), ui::text("A")};
// B exists but comes too late, so the order of the entries matters.
constexpr ui::WidgetName kLaterWithin[] = {ui::text("A").in("B"), ui::node("B")};
// B_%d is declared first, but it is a series and so no single widget to look within.
constexpr ui::WidgetName kWithinSeries[] = {ui::node("B_%d").series(2), ui::text("A").in("B_%d")};
constexpr ui::WidgetName kSeriesWithoutIndex[] = {ui::text("A").series(2)};
constexpr ui::WidgetName kIndexWithoutSeries[] = {ui::text("A_%d")};
constexpr ui::WidgetName kTwoIndexes[] = {ui::text("A_%d_%d").series(2)};
// The name has its index and the series its length, so the only rule broken is the one about
// handlers.
constexpr ui::WidgetName kSeriesByHandler[] = {ui::clicked_by("OnClick%d").series(2)};

// Each table breaks one rule, so the expected text does not depend on the order in which the rules
// are checked.
const BadTable kBadTables[] = {
    {"NoClass", {"", {}, {}}, "a table names its class"},
    {"HandlerTwice", {"P", kTwiceHandlers}, "a handler name is declared twice"},
    {"HandlerOfTheBaseAgain", {"P", kShadowingHandlers, {}, ui::based_on(kBase)}, "a handler name is declared twice"},
    {"WidgetTwice", {"P", {}, kTwiceWidgets}, "a widget name is declared twice"},
    {"WithinDeclaredLater", {"P", {}, kLaterWithin}, "a widget is looked up within a single widget declared before it"},
    {"WithinASeries", {"P", {}, kWithinSeries}, "a widget is looked up within a single widget declared before it"},
    {"SeriesWithoutIndex", {"P", {}, kSeriesWithoutIndex}, "a series (and only a series) has one %d in its name"},
    {"IndexWithoutSeries", {"P", {}, kIndexWithoutSeries}, "a series (and only a series) has one %d in its name"},
    {"TwoIndexes", {"P", {}, kTwoIndexes}, "a series (and only a series) has one %d in its name"},
    {"SeriesFoundByHandler", {"P", {}, kSeriesByHandler}, "a widget found by its handler is a single widget"},
};

TEST(LayoutNames, ATableThatBreaksTheRulesIsNamedWithItsFault) {
    for (const BadTable& bad : kBadTables) {
        EXPECT_EQ(ui::fault_of(bad.names), bad.fault) << bad.name;
        // The sound kPage stands first, so first_fault has to pass over it and reach the bad
        // table.
        const ui::PanelNames* tables[] = {&kPage, &bad.names};
        // The class name is put before the fault, as in "P: a widget name is declared twice". For
        // NoClass the name is empty and the text starts with ": ".
        EXPECT_EQ(layout_names::first_fault(tables), std::string(bad.names.cls) + ": " + bad.fault) << bad.name;
    }
}

} // namespace

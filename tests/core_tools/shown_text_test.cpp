// Text from outside as a widget shows it: ended at its NUL, every byte that starts no character replaced, and
// bounded in characters.
#include <gtest/gtest.h>

#include <string>

#include "core/tools/shown_text.h"

namespace {

TEST(ShownText, EndsAtANulRepairsBrokenUtf8AndCutsWithAnEllipsis) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::string shown;
    } const cases[] = {
        {"plain", "三缺一", 10, "三缺一"},
        {"empty", "", 10, ""},
        {"exactly the limit", "三缺一", 3, "三缺一"},
        {"one past the limit", "三缺一!", 3, "三缺\xE2\x80\xA6"},
        {"limit 1", "ab", 1, "\xE2\x80\xA6"},
        {"limit 0", "ab", 0, ""},
        {"a NUL ends it", std::string("好\0藏起来", 13), 10, "好"},
        {"lead without continuation", "\xC3(", 10, "\xEF\xBF\xBD("},
        {"cut in the middle", "a\xE5\xA4", 10, "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"stray continuation", "\x80x", 10, "\xEF\xBF\xBDx"},
        {"overlong slash", "\xC0\xAF", 10, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong NUL", "\xC0\x80", 10, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", 10, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 10, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"five bytes", "\xF8\x88\x80\x80\x80", 2, "\xEF\xBF\xBD\xE2\x80\xA6"},
        {"FF and FE", "\xFF\xFE", 10, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"four bytes kept", "\xF0\x9F\x80\x84", 10, "\xF0\x9F\x80\x84"},
        {"a replaced byte counts as one", "\xFF\xFF\xFF", 2, "\xEF\xBF\xBD\xE2\x80\xA6"},
        {"newline kept", "一\n二", 10, "一\n二"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown_text(c.text, c.limit), c.shown) << c.name;
}

TEST(ShownText, AHugeTextStaysWithinItsBound) {
    std::string huge;
    for (int i = 0; i < 100000; ++i) huge += "字\xE5";
    const std::string shown = shown_text(huge, 256);
    EXPECT_LE(shown.size(), 256u * 3);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
}

} // namespace

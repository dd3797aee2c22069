// Where wrapped text breaks its lines.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

class TextWrapTest : public EngineTest {};

/// The lines of `text` wrapped in a box five wide characters wide (no backend: a wide character is one em).
std::vector<std::string> wrapped(const std::string& text) {
    auto t = Text::create(text, 10);
    t->set_wrap(true);
    t->set_box({50, 0});
    std::vector<std::string> lines;
    std::string shown = t->display_text();
    for (size_t start = 0;;) {
        size_t nl = shown.find('\n', start);
        lines.push_back(shown.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) return lines;
        start = nl + 1;
    }
}

using Lines = std::vector<std::string>;

} // namespace

TEST_F(TextWrapTest, ClosingPunctuationStaysAtTheEndOfTheLineBefore) {
    struct Case {
        const char* text;
        Lines lines;
    };
    const Case cases[] = {
        {"一二三四五，六七", {"一二三四五，", "六七"}},
        {"一二三四五。", {"一二三四五。"}},                 // no empty line after a hung mark
        {"一二三四五！」六七", {"一二三四五！」", "六七"}}, // marks in a row all stay
        {"一二三四五六七八九十。", {"一二三四五", "六七八九十。"}},
        {"一，二三四五六七", {"一，二三四", "五六七"}}, // inside a line nothing changes
        {"一二三四五（六）", {"一二三四五", "（六）"}}, // opening marks start lines as before
        {"一二三四五", {"一二三四五"}},
        {"一二三四五六", {"一二三四五", "六"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapped(c.text), c.lines) << c.text;
}

TEST_F(TextWrapTest, NoClosingMarkEverStartsAWrappedLine) {
    for (const char* mark : {"，", "。", "、", "！", "？", "：", "；", "）", "」", "》"}) {
        std::string m = mark;
        EXPECT_EQ(wrapped("一二三四五" + m + "六七"), (Lines{"一二三四五" + m, "六七"})) << m;
        EXPECT_EQ(wrapped("一二三四五六七八九十" + m), (Lines{"一二三四五", "六七八九十" + m})) << m;
    }
}

TEST_F(TextWrapTest, AHungMarkWidensTheTextPastItsBox) {
    auto t = Text::create("一二三四五，六七", 10);
    t->set_wrap(true);
    t->set_box({50, 0});
    EXPECT_EQ(t->text_size().width, 60);
    EXPECT_EQ(t->content_size().width, 50);
}

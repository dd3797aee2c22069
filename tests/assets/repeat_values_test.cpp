// The two rewrites of a <repeat>: the index in texts, and numbers of the form A+B*i.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "baker/repeat_values.h"

namespace {

// Calls the two functions behind a repeat directly, without running the baker. substitute_index
// writes the index into a text, while evaluate_number works out a number that may contain the
// index, or returns nothing and fills in an error. Each test walks a table of cases and prints the
// input with a failure.
TEST(RepeatValues, IndexIsWrittenIntoTexts) {
    struct Case {
        const char* text;
        int index;
        const char* expected;
    };
    // A sign counts towards the padded width, so -4 under "%03d" gives "-04". A percent sign that
    // begins no complete pattern stays as it is, as in "50% off" or "%0".
    const Case cases[] = {
        {"Image_%d", 3, "Image_3"},
        {"user2_%02d", 7, "user2_07"},
        {"%d_%d", 12, "12_12"},
        {"100%%", 1, "100%"},
        {"50% off", 1, "50% off"},
        {"%x%", 1, "%x%"},
        {"%0", 1, "%0"},
        {"%03d", -4, "-04"},
        {"no index", 9, "no index"},
    };
    for (const auto& c : cases) EXPECT_EQ(baker::substitute_index(c.text, c.index), c.expected) << c.text;
}

TEST(RepeatValues, NumbersOfTheFormAPlusBTimesI) {
    struct Case {
        const char* text;
        std::optional<int> index;
        double expected;
    };
    // The index may stand on either side of the factor and in several terms: "10+i+0.5*i" at 2 is
    // 10 + 2 + 1 = 13. Plain numbers need no index.
    const Case cases[] = {
        {"12", std::nullopt, 12},
        {"-3.5", std::nullopt, -3.5},
        {"+5", std::nullopt, 5},
        {"100+64*i", 2, 228},
        {"1080-90*i", 3, 810},
        {"i*2-8", 3, -2},
        {"i", 4, 4},
        {"-i", 4, -4},
        {"i*-2", 3, -6},
        {"10+i+0.5*i", 2, 13},
        {"0.5*i", 3, 1.5},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto v = baker::evaluate_number(c.text, c.index, error);
        // Has to be an ASSERT, because reading an empty optional on the next line would be
        // undefined.
        ASSERT_TRUE(v.has_value()) << c.text << ": " << error;
        EXPECT_DOUBLE_EQ(*v, c.expected) << c.text;
    }
}

TEST(RepeatValues, OtherTextsAreNotNumbers) {
    struct Case {
        const char* text;
        std::optional<int> index;
        const char* error;
    };
    // An index in a text evaluated without one gets its own message, apart from malformed texts.
    // Spaces and a product of two indices count as malformed.
    const Case cases[] = {
        {"", 1, "missing"},
        {"i", std::nullopt, "only known inside a <repeat>"},
        {"10+", 1, "not a number"},
        {"2*j", 1, "not a number"},
        {"5 + i", 1, "not a number"},
        {"i*i", 2, "not a number"},
        {"abc", 1, "not a number"},
        {"3**i", 1, "not a number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(baker::evaluate_number(c.text, c.index, error).has_value()) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
}

} // namespace

/*
 * Feeds JSON descriptions to read_emotion_strip, which returns the sizes and timing of an
 * animation strip, or an empty result when the description cannot be used.
 */
#include <gtest/gtest.h>

#include "Game207/emotion_strip.h"

namespace Game207 {
namespace {

TEST(EmotionStripTest, TheDescriptionGivesTheFramesAndTheirDelay) {
    const auto strip = read_emotion_strip(R"({"width": 120, "height": 100, "count": 4, "turn": 3, "time": 1.8})");
    // Fatal on purpose, as the lines below dereference the result.
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->width, 120);
    EXPECT_EQ(strip->height, 100);
    EXPECT_EQ(strip->count, 4);
    EXPECT_EQ(strip->turn, 3);
    // The time covers all turns of all frames: 1.8 / (4 * 3) = 0.15 seconds a frame.
    EXPECT_FLOAT_EQ(strip->frame_delay(), 0.15f);
}

// Refused are text that is no JSON object, a missing time, zero or negative numbers, and numbers
// written as strings.
TEST(EmotionStripTest, ADescriptionThatCannotBePlayedIsRefused) {
    const char* refused[] = {
        "",
        "[1, 2]",
        R"({"width": 120, "height": 100, "count": 4, "turn": 3})",
        R"({"width": 120, "height": 100, "count": 0, "turn": 3, "time": 1})",
        R"({"width": 120, "height": 100, "count": 4, "turn": -1, "time": 1})",
        R"({"width": "120", "height": 100, "count": 4, "turn": 3, "time": 1})",
        R"({"width": 120, "height": 100, "count": 4, "turn": 3, "time": "1"})",
        R"({"width": 120, "height": 100, "count": 4, "turn": 3, "time": 0})",
        R"({"width": 0, "height": 100, "count": 4, "turn": 3, "time": 1})",
    };
    for (const char* json : refused) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(read_emotion_strip(json));
    }
}

} // namespace
} // namespace Game207

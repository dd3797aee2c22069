#pragma once
// An emotion's animation: a strip of frames side by side in one picture, described by a small JSON file
// ({"width","height","count","turn","time"}), and the rule that a seat shows at most three at once.
#include <optional>
#include <string_view>

namespace Game207 {

struct EmotionStrip {
    int width = 0; // of one frame
    int height = 0;
    int count = 0;  // frames
    int turn = 0;   // times the frames run
    float time = 0; // seconds of the whole animation
    /// Seconds each frame shows.
    float frame_delay() const { return time / static_cast<float>(count * turn); }
};

/// The description; nothing for a file that is no object or whose sizes and counts are not positive.
std::optional<EmotionStrip> read_emotion_strip(std::string_view json);

} // namespace Game207

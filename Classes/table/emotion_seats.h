#pragma once
// The animated emotions over a table's seats, written once for both tables: an emotion is a strip of frames side
// by side ("res/sprite_public/emotion/<n>.png") with its description beside it ("<n>.json": "width", "height",
// "count", "turn", "time"). It plays at the seat's head, slides by its width as it starts, pushing the seat's
// earlier emotions along, and is removed when it ends; a seat keeps at most three.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace table {

inline constexpr int kEmotionSeats = 4;
inline constexpr int kEmotionsPerSeat = 3;

struct EmotionStrip {
    float width = 0; // of one frame
    float height = 0;
    int count = 0;  // frames in the strip
    int turn = 0;   // times the frames play
    float time = 0; // seconds of the whole animation
    /// Seconds each frame stays.
    float frame_seconds() const { return time / static_cast<float>(count * turn); }
};

/// Reads a strip's description; nothing (with a log line naming `source`) for one that does not parse, lacks a
/// member, or whose frames are empty, more than 64, played more than 20 times or longer than 60 s in all.
std::optional<EmotionStrip> read_emotion_strip(std::string_view json, const std::string& source);

/// One emotion on screen: the strip's frame it stands at.
class EmotionSprite final : public engine::Widget {
public:
    /// `picture` names the strip's file, as the sprite reports what it shows.
    static engine::RefPtr<EmotionSprite> create(engine::SpriteFrame strip, const EmotionStrip& description,
                                                std::string picture = {});
    /// Shows frame `index` of the strip (0 to count - 1).
    void show_frame(int index);
    int frame() const { return frame_; }
    const EmotionStrip& description() const { return description_; }
    void draw(engine::Renderer& r, const engine::Affine& t, float opacity) override;
    std::string display_picture() const override { return picture_; }

private:
    EmotionSprite() = default;
    engine::SpriteFrame strip_;
    std::string picture_;
    EmotionStrip description_;
    int frame_ = 0;
};

/// Lives as long as the table it plays on (the sprites call back into it when they end).
class EmotionSeats {
public:
    /// The strips and descriptions lie in `folder` (below the asset root, or absolute).
    explicit EmotionSeats(std::string folder = "res/sprite_public/emotion/") : folder_(std::move(folder)) {}

    /// Plays emotion `index` over `seat` (0-3) of `table` at `head`, drawn at `scale` and local z-order `z`,
    /// sliding by its width in the direction of `slide` (1 right, -1 left). Nothing for a seat outside the four,
    /// or an emotion whose strip or description is missing or refused, or whose strip is too small for its
    /// frames. Returns the sprite, or null.
    EmotionSprite* Play(engine::Node* table, int seat, engine::Vec2 head, int index, float slide, float scale, int z);
    /// The emotions playing over a seat, oldest first.
    const std::deque<engine::RefPtr<EmotionSprite>>& playing(int seat) const;
    /// Stops and removes every emotion.
    void Clear();

private:
    void on_emotion_start(EmotionSprite* sprite);
    void on_emotion_finish(EmotionSprite* sprite);
    std::string folder_;
    std::array<std::deque<engine::RefPtr<EmotionSprite>>, kEmotionSeats> seats_;
};

} // namespace table

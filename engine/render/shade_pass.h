#pragma once
// Blended fills of one colour over a window drawn in memory (the shades behind dialogs), added up and applied to
// its pixels in one pass. Each shade maps every byte of a pixel to a new value; shades that blend as
// value * mul / 255 + add (as SDL's software renderer does) are applied by that sum, a few bytes at a time, and
// any other by its table. Both give the pixels that the fills themselves give.
#include <array>
#include <cstdint>

#include "engine/render/frame_damage.h"

namespace engine {

/// One blended fill: the new value of each byte of a pixel (by its place in the pixel's 4 bytes).
struct Shade {
    using Table = std::array<std::array<uint8_t, 256>, 4>;
    Table table{};
    bool linear = false; // each byte becomes byte * mul / 255 + add (rounded down), which `table` holds too
    std::array<uint8_t, 4> mul{}, add{};

    /// The shade that `table` describes; linear when it is.
    static Shade from_table(const Table& table);
};

/// Shades applied in turn: none at first.
class ShadeSum {
public:
    bool empty() const { return count_ == 0; }
    /// Adds `shade` on top of those added so far.
    void then(const Shade& shade);
    /// Applies the sum to `area` of the 4-byte pixels at `pixels`, rows `pitch` bytes apart.
    void apply(uint8_t* pixels, int pitch, PixelRect area) const;

private:
    static constexpr size_t kMostSteps = 4; // past it the table is quicker than the steps
    struct Step {
        std::array<uint8_t, 4> mul, add;
    };
    Shade::Table table_{};
    std::array<Step, kMostSteps> steps_{}; // while every shade added is linear and there are few of them
    size_t step_count_ = 0, count_ = 0;
};

} // namespace engine

#pragma once
// What a frame recording noted of one subtree, kept by the subtree's root node: the next recording puts in the
// same marks without visiting the subtree when nothing in it changed and it is drawn under the same transform,
// opacity and clip.
#include <cstdint>

#include "engine/base/geometry.h"

namespace engine {

struct SubtreeRecord {
    uint64_t recording = 0;      // the recording that noted it; 0: none that may be replayed
    uint32_t begin = 0, end = 0; // its marks in that recording's list
    Affine parent;               // what the subtree was drawn under
    float opacity = 0;
    bool clipped = false;
    float clip_x0 = 0, clip_y0 = 0, clip_x1 = 0, clip_y1 = 0; // window pixels, when clipped
};

} // namespace engine

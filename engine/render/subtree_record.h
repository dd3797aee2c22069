#pragma once
// What frame recordings noted of one subtree, kept by the subtree's root node: the next recording puts in the
// same marks without visiting the subtree when nothing in it changed and it is drawn under the same transform,
// opacity and clip.
//
// A subtree's marks are found through its parent's: `rel` places them within the marks of the parent's subtree as
// the parent's visit `parent_visit` laid them out. A parent put in whole keeps that layout, and with it every record
// below it, however many recordings it is put in.
#include <cstdint>

#include "engine/base/geometry.h"

namespace engine {

struct SubtreeRecord {
    uint64_t visited = 0;      // the recording that last visited this node (0: none), which laid out its children
    uint64_t parent_visit = 0; // the parent's visit that `rel` refers to (the recording, for a root)
    uint32_t rel = 0, count = 0;
    bool replayable = false; // its marks say all it drew (no picture waiting to be decoded, no drawing into one)
    Affine parent;           // what the subtree was drawn under
    float opacity = 0;
    bool clipped = false;
    float clip_x0 = 0, clip_y0 = 0, clip_x1 = 0, clip_y1 = 0; // window pixels, when clipped
};

} // namespace engine

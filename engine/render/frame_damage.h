#pragma once
// What changed on screen between two frames, worked out from what each node drew.
//
// A frame is described by one mark per node that drew something: the window pixels its drawing covers and a
// fingerprint of its drawing calls (pictures, places, tints, clips). A node whose mark appeared, vanished or
// changed repaints its old and new pixels; a change of drawing order repaints everything.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A rectangle of window pixels, y down; empty when w or h is not positive.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long area() const { return empty() ? 0 : static_cast<long>(w) * h; }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    PixelRect united(const PixelRect& o) const;
    PixelRect intersected(const PixelRect& o) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct NodeMark {
    const void* node = nullptr;
    PixelRect box;
    uint64_t fingerprint = 0;
    PixelRect clip;  // the window pixels the node's drawing was clipped to (empty without a clip)
    PixelRect cover; // window pixels that the node paints fully opaque: nothing drawn before it shows there
    friend bool operator==(const NodeMark&, const NodeMark&) = default;
};

struct FrameDamage {
    bool everything = false;
    PixelRect area; // meaningful when not everything; empty: nothing to repaint
};

/// Where each mark of `after` stood in `before`: an index, or kNoMark for a node that did not draw then.
constexpr size_t kNoMark = static_cast<size_t>(-1);
std::vector<size_t> match_marks(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after);

/// Marks are in drawing order, at most one per node; `old_at` as match_marks gives it.
FrameDamage compare_frames(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after,
                           const std::vector<size_t>& old_at);
FrameDamage compare_frames(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after);

/// The layers under a change that a partial frame may keep. `split` is the index in `after` of the first mark that
/// is new or changed since `before` within `area` (its size when none is). `region` is where that mark is clipped to
/// when `area` lies within it (a marquee's strip), else `area`: what the marks before `split` paint there is what
/// they painted last frame. `key` names those marks and the region (0 when none of them covers it).
struct UnchangedUnder {
    size_t split = 0;
    PixelRect region;
    uint64_t key = 0;
};
/// The rectangles of `area` that a partial frame must repaint, at most `most` of them: `area` less the covers of
/// marks that are unchanged since `before` and over which nothing changed (what they hide is as it was shown).
/// Empty when nothing of `area` needs repainting.
std::vector<PixelRect> visible_parts(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after,
                                     const std::vector<size_t>& old_at, PixelRect area, size_t most);
std::vector<PixelRect> visible_parts(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after,
                                     PixelRect area, size_t most);

UnchangedUnder unchanged_under(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after,
                               const std::vector<size_t>& old_at, PixelRect area);
UnchangedUnder unchanged_under(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after, PixelRect area);

} // namespace engine

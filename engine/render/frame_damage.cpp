/*
 * Compares the marks of two frames to tell which window pixels need repainting. The comparisons
 * rest on match_marks, which gives each new mark its index in the old list; the other functions
 * take that pairing, and their shorter overloads compute it on the spot. Since both lists are in
 * drawing order, a higher index means drawn later, hence on top, and index comparisons decide what
 * can hide what. Nothing is kept between calls.
 */
#include "engine/render/frame_damage.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {
namespace {

/// Where each node's mark stands in `marks`: one allocation, looked up by halving.
class MarkIndex {
public:
    explicit MarkIndex(const std::vector<NodeMark>& marks) {
        at_.reserve(marks.size());
        for (size_t i = 0; i < marks.size(); ++i) at_.emplace_back(marks[i].node, i);
        std::sort(at_.begin(), at_.end());
    }
    /// The index of `node`'s mark; false when it has none.
    bool find(const void* node, size_t& index) const {
        // Index 0 sorts before any other for the same node, so the search lands on that node's
        // entry whatever its index.
        auto it = std::lower_bound(at_.begin(), at_.end(), std::pair<const void*, size_t>{node, 0});
        if (it == at_.end() || it->first != node) return false;
        index = it->second;
        return true;
    }

private:
    std::vector<std::pair<const void*, size_t>> at_;
};

} // namespace

PixelRect PixelRect::united(const PixelRect& o) const {
    // An empty rectangle must not pull the union towards its own corner: {} with {10, 10, 5, 5}
    // stays {10, 10, 5, 5}.
    if (empty()) return o;
    if (o.empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::intersected(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Walks both lists in step and looks a node up only where they part. From A B C D to A C D, C is
// found at 2, the walk goes on at 3, and D matches in step again. A new node is not found and
// leaves `next` alone, so its successors can still match.
std::vector<size_t> match_marks(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after) {
    std::vector<size_t> old_at(after.size(), kNoMark);
    std::unique_ptr<MarkIndex> index; // made at the first mark out of step: most frames draw the same nodes
    size_t next = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (next < before.size() && before[next].node == after[i].node) {
            old_at[i] = next++;
            continue;
        }
        if (!index) index = std::make_unique<MarkIndex>(before);
        size_t j = 0;
        if (index->find(after[i].node, j)) {
            old_at[i] = j;
            next = j + 1;
        }
    }
    return old_at;
}

FrameDamage compare_frames(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after) {
    return compare_frames(before, after, match_marks(before, after));
}

FrameDamage compare_frames(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after,
                           const std::vector<size_t>& old_at) {
    std::vector<bool> kept(before.size(), false);
    FrameDamage damage;
    // Means nothing until any_kept is set, because 0 is itself a valid old index.
    size_t last_old = 0;
    bool any_kept = false;
    // Kept nodes must show rising old indices: 0, 2, 3 passes, while 0, 2, 1 stops at the 1 and
    // asks for a full repaint.
    for (size_t k = 0; k < after.size(); ++k) {
        const NodeMark& m = after[k];
        const size_t i = old_at[k];
        if (i == kNoMark) {
            damage.area = damage.area.united(m.box);
            continue;
        }
        // Nodes drawn in both frames but in another order may now cover each other the other way round.
        if (any_kept && i <= last_old) return {true, {}};
        any_kept = true;
        last_old = i;
        kept[i] = true;
        const NodeMark& old = before[i];
        if (old.fingerprint != m.fingerprint || old.box != m.box)
            damage.area = damage.area.united(old.box).united(m.box);
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!kept[i]) damage.area = damage.area.united(before[i].box);
    return damage;
}

namespace {

/// `from` less `hole`: up to four pieces, the bands above and below the hole and the parts beside it.
void subtract(const PixelRect& from, const PixelRect& hole, std::vector<PixelRect>& out) {
    // Clipped first, so the hole's edges lie within `from`. {0, 0, 10, 10} less {2, 3, 4, 5} gives
    // {0, 0, 10, 3}, {0, 8, 10, 2}, {0, 3, 2, 5} and {6, 3, 4, 5}: they do not overlap, and their
    // 80 pixels with the 20 of the hole make 100.
    const PixelRect h = from.intersected(hole);
    if (h.empty()) {
        out.push_back(from);
        return;
    }
    const PixelRect pieces[4] = {{from.x, from.y, from.w, h.y - from.y},
                                 {from.x, h.y + h.h, from.w, from.y + from.h - (h.y + h.h)},
                                 {from.x, h.y, h.x - from.x, h.h},
                                 {h.x + h.w, h.y, from.x + from.w - (h.x + h.w), h.h}};
    for (const PixelRect& piece : pieces)
        if (!piece.empty()) out.push_back(piece);
}

} // namespace

std::vector<PixelRect> visible_parts(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after,
                                     PixelRect area, size_t most) {
    return visible_parts(before, after, match_marks(before, after), area, most);
}

std::vector<PixelRect> visible_parts(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after,
                                     const std::vector<size_t>& matched, PixelRect area, size_t most) {
    std::vector<PixelRect> parts;
    if (area.empty()) return parts;
    parts.push_back(area);
    constexpr size_t kNone = kNoMark;
    std::vector<size_t> old_at(after.size(), kNone); // of the unchanged marks only
    std::vector<bool> kept(before.size(), false);
    // What changed within the area: the new and changed marks of this frame, the vanished ones of the last.
    std::vector<size_t> changed;
    for (size_t i = 0; i < after.size(); ++i) {
        const NodeMark& m = after[i];
        const size_t j = matched[i];
        const bool found = j != kNoMark;
        // Set for changed marks as well: `vanished` below must hold only nodes with no mark in
        // this frame.
        if (found) kept[j] = true;
        if (found && before[j].fingerprint == m.fingerprint && before[j].box == m.box)
            old_at[i] = j;
        else if (m.box.intersects(area))
            changed.push_back(i);
    }
    std::vector<size_t> vanished;
    for (size_t j = 0; j < before.size(); ++j)
        if (!kept[j] && before[j].box.intersects(area)) vanished.push_back(j);
    struct Cover {
        PixelRect rect;
        size_t at;
    };
    std::vector<Cover> covers;
    for (size_t i = 0; i < after.size(); ++i) {
        if (old_at[i] == kNone) continue;
        const PixelRect c = after[i].cover.intersected(area);
        if (c.empty()) continue;
        // Whatever changed over the cover would show: it hides only what lies under it.
        const bool hidden_change =
            std::any_of(changed.begin(), changed.end(), [&](size_t k) { return k > i && after[k].box.intersects(c); });
        // A vanished mark has no index in `after`, so its order is compared in the old list,
        // through old_at[i].
        const bool gone_over = std::any_of(
            vanished.begin(), vanished.end(), [&](size_t j) { return j > old_at[i] && before[j].box.intersects(c); });
        if (!hidden_change && !gone_over) covers.push_back({c, i});
    }
    // Largest first, so that the limit on pieces is spent on the covers that save the most pixels.
    std::sort(
        covers.begin(), covers.end(), [](const Cover& a, const Cover& b) { return a.rect.area() > b.rect.area(); });
    std::vector<PixelRect> next;
    for (const Cover& c : covers) {
        next.clear();
        for (const PixelRect& part : parts) subtract(part, c.rect, next);
        // A cover whose cut would exceed the limit is skipped whole, which only repaints more.
        // With one part and `most` 3, a hole in the middle makes four pieces and is passed over; a
        // later, smaller cover may still fit.
        if (next.size() <= most) parts.swap(next);
        if (parts.empty()) break;
    }
    return parts;
}

UnchangedUnder unchanged_under(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after,
                               PixelRect area) {
    return unchanged_under(before, after, match_marks(before, after), area);
}

UnchangedUnder unchanged_under(const std::vector<NodeMark>& before, const std::vector<NodeMark>& after,
                               const std::vector<size_t>& old_at, PixelRect area) {
    UnchangedUnder out{after.size(), area, 0};
    for (size_t i = 0; i < after.size(); ++i) {
        const NodeMark& m = after[i];
        if (!m.box.intersects(area)) continue;
        const size_t j = old_at[i];
        if (j == kNoMark || before[j].fingerprint != m.fingerprint || before[j].box != m.box) {
            out.split = i;
            // Widens the region only if the clip contains all of `area`; a partial overlap keeps
            // `area`.
            if (!m.clip.empty() && area.intersected(m.clip) == area) out.region = m.clip;
            break;
        }
    }
    // Every changed mark reaches into `area`: those before `split` that cover the region are unchanged.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const PixelRect& r) {
        for (int v : {r.x, r.y, r.w, r.h})
            for (int b = 0; b < 4; ++b) h = (h ^ ((static_cast<uint32_t>(v) >> (8 * b)) & 0xff)) * 1099511628211ull;
    };
    auto mix64 = [&h](uint64_t v) {
        for (int b = 0; b < 8; ++b, v >>= 8) h = (h ^ (v & 0xff)) * 1099511628211ull;
    };
    // The region goes in first, so that the same marks under another region give another key.
    mix(out.region);
    bool any = false;
    for (size_t i = 0; i < out.split; ++i) {
        const NodeMark& m = after[i];
        if (!m.box.intersects(out.region)) continue;
        any = true;
        mix64(reinterpret_cast<uintptr_t>(m.node));
        mix64(m.fingerprint);
        mix(m.box);
    }
    // 0 is kept for "no mark covers the region", so a hash that happens to be 0 becomes 1.
    if (any) out.key = h ? h : 1;
    return out;
}

} // namespace engine

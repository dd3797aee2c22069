/*
 * Records a frame instead of painting it: each drawing call is hashed into the current node's
 * mark, and its window pixels are added to that mark's box. begin_node names the node, mix opens
 * its mark at the first drawing, note and its variants grow the box, note_cover tracks what is
 * painted opaque, and finish_mark closes the mark before anything else starts. Around the nodes,
 * begin_subtree and end_subtree store where a subtree's marks lie relative to its parent's, so
 * that replay_subtree can copy them from the previous recording. take_marks hands the list over at
 * the end.
 */
#include "engine/render/frame_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {
constexpr uint64_t kFnvOffset = 1469598103934665603ull, kFnvPrime = 1099511628211ull;
} // namespace

FrameRecorder::FrameRecorder(Renderer& real, PixelRect screen, size_t expected_marks, uint64_t recording)
    : real_(real), screen_(screen), recording_(recording) {
    copy_view_mapping(real);
    marks_.reserve(expected_marks + expected_marks / 8);
}

// Keeps a pointer, not a copy: `previous` must stay alive and unchanged while this recorder
// replays from it.
void FrameRecorder::replay_from(const std::vector<NodeMark>& previous, uint64_t previous_recording) {
    previous_ = &previous;
    previous_recording_ = previous_recording;
}

std::vector<NodeMark> FrameRecorder::take_marks() {
    // The last node's mark is still open here; without this call its cover would lack the
    // trimming, and a mark with an empty box could slip out.
    finish_mark();
    std::vector<NodeMark> out;
    out.swap(marks_);
    return out;
}

// A second call does nothing, since node_drew_ is cleared at once. Every step that starts a node
// or opens, closes or replays a subtree calls it before reading the size of marks_, as it may
// remove the last mark.
void FrameRecorder::finish_mark() {
    if (!node_drew_) return;
    node_drew_ = false;
    NodeMark& m = marks_.back();
    if (m.box.empty()) {
        marks_.pop_back();
        return;
    }
    // A pixel short on every side: the edges of a scaled picture may blend with the pixels beside them.
    if (!m.cover.empty()) m.cover = PixelRect{m.cover.x + 1, m.cover.y + 1, m.cover.w - 2, m.cover.h - 2};
    // A cover 2 wide shrinks to width 0 but keeps its x and y; zeroing it makes all empty covers
    // compare equal.
    if (m.cover.empty()) m.cover = {};
}

// Compares the clip exactly, in floats: the old marks hold boxes cut by that clip, so any
// difference rules out a replay.
bool FrameRecorder::same_clip(const SubtreeRecord& r) const {
    if (clips_.empty()) return !r.clipped;
    const Bounds& c = clips_.back();
    return r.clipped && r.clip_x0 == c.x0 && r.clip_y0 == c.y0 && r.clip_x1 == c.x1 && r.clip_y1 == c.y1;
}

FrameRecorder::OpenSubtree FrameRecorder::parent_of_next() const {
    if (!open_.empty()) return open_.back();
    OpenSubtree root;
    root.known = previous_ != nullptr;
    root.visit = previous_recording_;
    return root;
}

// Copies a subtree's marks from the previous recording in place of drawing it. Refuses, with
// nothing changed, unless the record is replayable, parent transform, opacity and clip equal those
// it holds, no open subtree has changed, and the place of the parent's marks in the previous
// recording is known.
bool FrameRecorder::replay_subtree(SubtreeRecord& r, const Affine& parent, float opacity) {
    if (!previous_ || changed_open_ > 0 || !r.replayable) return false;
    const OpenSubtree p = parent_of_next();
    if (!p.known || r.parent_visit != p.visit || !(r.parent == parent) || r.opacity != opacity || !same_clip(r))
        return false;
    // If the parent's marks began at 40 and `rel` is 5, these begin at 45. The count is compared
    // by subtraction after the first test, so nothing can wrap.
    const size_t from = p.previous_first + r.rel;
    if (from > previous_->size() || r.count > previous_->size() - from) return false;
    finish_mark();
    const size_t first = marks_.size();
    marks_.insert(marks_.end(), previous_->begin() + from, previous_->begin() + from + r.count);
    // `visited` stays as it was: the records further down were not touched and still name that
    // older recording as their parent's, which is how they are matched again in a later frame.
    r.parent_visit = recording_;
    r.rel = static_cast<uint32_t>(first - p.first_mark);
    ++replayed_;
    return true;
}

void FrameRecorder::begin_subtree(const SubtreeRecord& r, bool changed) {
    finish_mark();
    const OpenSubtree p = parent_of_next();
    OpenSubtree open;
    open.first_mark = marks_.size();
    // Both are compared again in end_subtree, to learn whether this subtree met a deferred picture
    // or a target.
    open.deferred = deferred_.size();
    open.unsure = unsure_;
    open.changed = changed;
    // Where this node's marks began in the previous recording, when that recording laid them out as `r` says.
    open.known = p.known && r.visited != 0 && r.parent_visit == p.visit;
    open.visit = r.visited;
    open.previous_first = open.known ? p.previous_first + r.rel : 0;
    open_.push_back(open);
    if (changed) ++changed_open_;
}

void FrameRecorder::end_subtree(SubtreeRecord& r, const Affine& parent, float opacity) {
    finish_mark();
    if (open_.empty()) return;
    const OpenSubtree open = open_.back();
    open_.pop_back();
    if (open.changed) --changed_open_;
    // Asked after the pop, or the subtree would get itself as its parent.
    const OpenSubtree p = parent_of_next();
    r.visited = recording_;
    r.parent_visit = recording_;
    r.rel = static_cast<uint32_t>(open.first_mark - p.first_mark);
    r.count = static_cast<uint32_t>(marks_.size() - open.first_mark);
    // A picture not decoded yet has no cover, and a drawing into a picture no mark: neither is replayed.
    r.replayable = deferred_.size() == open.deferred && unsure_ == open.unsure;
    r.parent = parent;
    r.opacity = opacity;
    r.clipped = !clips_.empty();
    if (r.clipped) {
        const Bounds& c = clips_.back();
        r.clip_x0 = c.x0, r.clip_y0 = c.y0, r.clip_x1 = c.x1, r.clip_y1 = c.y1;
    }
}

// Opens no mark yet: mix does that at the first drawing, so a node that draws nothing leaves none.
bool FrameRecorder::begin_node(const void* node) {
    finish_mark();
    node_ = node;
    node_drew_ = false;
    return true;
}

// Must run before any note in a drawing call, since it creates the mark that they write to through
// marks_.back().
void FrameRecorder::mix(const void* data, size_t bytes) {
    if (!node_drew_) {
        PixelRect clip;
        if (!clips_.empty()) {
            const Bounds& c = clips_.back();
            // Widened as the boxes are, so that every box drawn under the clip lies within it.
            const int x0 = static_cast<int>(std::floor(c.x0)) - 1, y0 = static_cast<int>(std::floor(c.y0)) - 1;
            const int x1 = static_cast<int>(std::ceil(c.x1)) + 1, y1 = static_cast<int>(std::ceil(c.y1)) + 1;
            clip = PixelRect{x0, y0, x1 - x0, y1 - y0}.intersected(screen_);
        }
        marks_.push_back({node_, {}, kFnvOffset, clip});
        node_drew_ = true;
    }
    // Eight bytes at a time: each step is a bijection of the running value, so no single difference is lost.
    uint64_t& h = marks_.back().fingerprint;
    auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        h = (h ^ word) * kFnvPrime;
        // Multiplying carries differences only towards the high bits; the shift brings them back
        // down.
        h ^= h >> 31;
    }
    for (; i < bytes; ++i) h = (h ^ p[i]) * kFnvPrime;
}

void FrameRecorder::mix_affine(const Affine& t) {
    const float v[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    mix(v, sizeof v);
}

void FrameRecorder::mix_tint(Color4B c) {
    const uint8_t v[4] = {c.r, c.g, c.b, c.a};
    mix(v, sizeof v);
}

// Bounds widen to whole pixels plus one: the rasteriser's rounding never reaches past them.
bool FrameRecorder::note(Bounds b) {
    // False tells the caller that nothing shows, so it can skip deferred pictures and covers. The
    // call has been hashed by then all the same.
    if (!clips_.empty()) {
        const Bounds& c = clips_.back();
        b = {std::max(b.x0, c.x0), std::max(b.y0, c.y0), std::min(b.x1, c.x1), std::min(b.y1, c.y1)};
        if (b.x1 <= b.x0 || b.y1 <= b.y0) return false;
    }
    int x0 = static_cast<int>(std::floor(b.x0)) - 1, y0 = static_cast<int>(std::floor(b.y0)) - 1;
    int x1 = static_cast<int>(std::ceil(b.x1)) + 1, y1 = static_cast<int>(std::ceil(b.y1)) + 1;
    PixelRect r = PixelRect{x0, y0, x1 - x0, y1 - y0}.intersected(screen_);
    marks_.back().box = marks_.back().box.united(r);
    return !r.empty();
}

bool FrameRecorder::note_snapped(PixelRect r) {
    if (!clips_.empty()) {
        // The clip as the renderer rounds it, or a pixel wider.
        const Bounds& c = clips_.back();
        const int x0 = static_cast<int>(std::floor(c.x0)), y0 = static_cast<int>(std::floor(c.y0));
        r = r.intersected({x0, y0, static_cast<int>(std::ceil(c.x1)) - x0, static_cast<int>(std::ceil(c.y1)) - y0});
        if (r.empty()) return false;
    }
    r = PixelRect{r.x - 1, r.y - 1, r.w + 2, r.h + 2}.intersected(screen_);
    marks_.back().box = marks_.back().box.united(r);
    return !r.empty();
}

bool FrameRecorder::note_points(const Affine& t, const Vec2* points, size_t count) {
    if (count == 0) return false;
    Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < count; ++i) {
        Vec2 px = to_pixels(t.apply(points[i]));
        b = {std::min(b.x0, px.x), std::min(b.y0, px.y), std::max(b.x1, px.x), std::max(b.y1, px.y)};
    }
    return note(b);
}

// Succeeds only without turn or skew; a negative scale passes, which is why the corners are
// ordered. Edges are rounded rather than the width: 10.4 to 20.6 becomes 10 to 21, and a neighbour
// starting at 20.6 meets it at 21 without a gap.
bool FrameRecorder::upright_pixels(const Affine& t, Size size, PixelRect& out) const {
    if (t.b != 0 || t.c != 0) return false;
    const Vec2 a = to_pixels(t.apply({0, 0})), b = to_pixels(t.apply({size.width, size.height}));
    const int x0 = static_cast<int>(std::round(std::min(a.x, b.x))),
              x1 = static_cast<int>(std::round(std::max(a.x, b.x)));
    const int y0 = static_cast<int>(std::round(std::min(a.y, b.y))),
              y1 = static_cast<int>(std::round(std::max(a.y, b.y)));
    out = {x0, y0, x1 - x0, y1 - y0};
    return !out.empty();
}

// Rounds the clip inwards, unlike the boxes: a cover may claim only pixels painted whole. A clip
// from 10.2 to 20.8 counts as 11 to 20.
void FrameRecorder::note_cover(PixelRect opaque) {
    if (!clips_.empty()) {
        const Bounds& c = clips_.back();
        const int x0 = static_cast<int>(std::ceil(c.x0)), y0 = static_cast<int>(std::ceil(c.y0));
        const int x1 = static_cast<int>(std::floor(c.x1)), y1 = static_cast<int>(std::floor(c.y1));
        opaque = opaque.intersected({x0, y0, x1 - x0, y1 - y0});
    }
    opaque = opaque.intersected(screen_);
    if (opaque.empty() || marks_.empty()) return;
    PixelRect& cover = marks_.back().cover;
    // Pieces side by side with the same span (a nine-slice's middle row) make one cover; else the larger stays.
    const bool beside =
        cover.y == opaque.y && cover.h == opaque.h && (cover.x + cover.w == opaque.x || opaque.x + opaque.w == cover.x);
    const bool above =
        cover.x == opaque.x && cover.w == opaque.w && (cover.y + cover.h == opaque.y || opaque.y + opaque.h == cover.y);
    // {0, 0, 10, 20} and {10, 0, 30, 20} join to {0, 0, 40, 20}. The last test holds when the new
    // piece contains the old cover, and also for the first piece, when the cover is still all
    // zero. Joining in other cases could claim pixels that neither piece paints.
    if (beside || above || opaque.intersected(cover) == cover)
        cover = cover.united(opaque);
    else if (opaque.area() > cover.area())
        cover = opaque;
}

void FrameRecorder::draw_texture(const Texture& texture, Rect src, const Affine& t, Size size, Color4B tint) {
    const uint64_t serial = texture.serial();
    mix(&serial, sizeof serial);
    const float s[4] = {src.origin.x, src.origin.y, src.size.width, src.size.height};
    mix(s, sizeof s);
    mix_tint(tint);
    PixelRect dst;
    const bool upright = upright_pixels(t, size, dst);
    if (upright) {
        // An upright picture is copied onto whole pixels: a move by a fraction of one that leaves them where they
        // were draws the same pixels, and changes nothing on screen.
        const int place[6] = {dst.x, dst.y, dst.w, dst.h, t.a < 0, t.d < 0};
        // The flips are mixed in because they leave the rectangle the same but turn the picture
        // round.
        mix(place, sizeof place);
        if (!note_snapped(dst)) return;
    } else {
        const float sized[2] = {size.width, size.height};
        mix(sized, sizeof sized);
        mix_affine(t);
        const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
        if (!note_points(t, corners, 4)) return;
    }
    if (texture.is_deferred()) {
        deferred_.push_back(const_cast<Texture*>(&texture));
        return;
    }
    if (tint.a != 255 || !upright) return;
    // The source pixels as the renderer picks them.
    const int pw = texture.pixel_width(), ph = texture.pixel_height();
    // From the texture's own units to its stored pixels: 100 wide stored as 200 gives 2, so x 10
    // becomes 20. The max keeps a zero size from dividing by zero.
    const float kx = static_cast<float>(pw) / static_cast<float>(std::max(1, texture.width()));
    const float ky = static_cast<float>(ph) / static_cast<float>(std::max(1, texture.height()));
    const int sx0 = static_cast<int>(std::round(src.origin.x * kx));
    const int sy0 = static_cast<int>(std::round(src.origin.y * ky));
    const int sx1 = static_cast<int>(std::round((src.origin.x + src.size.width) * kx));
    const int sy1 = static_cast<int>(std::round((src.origin.y + src.size.height) * ky));
    if (!texture.opaque_within(sx0, sy0, sx1, sy1)) return;
    // A filtering backend blends the pixels beside the source in over half a source pixel at each edge: where
    // those are not opaque, the cover stops short of that edge by as much.
    const int bleed_x = static_cast<int>(std::ceil(0.5f * static_cast<float>(dst.w) / static_cast<float>(sx1 - sx0)));
    const int bleed_y = static_cast<int>(std::ceil(0.5f * static_cast<float>(dst.h) / static_cast<float>(sy1 - sy0)));
    auto clear_beside = [&](int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, pw), y1 = std::min(y1, ph);
        return x0 < x1 && y0 < y1 && !texture.opaque_within(x0, y0, x1, y1); // off the picture: its edge repeats
    };
    int left = clear_beside(sx0 - 1, sy0, sx0, sy1) ? bleed_x : 0;
    int right = clear_beside(sx1, sy0, sx1 + 1, sy1) ? bleed_x : 0;
    int top = clear_beside(sx0, sy0 - 1, sx1, sy0) ? bleed_y : 0;
    int bottom = clear_beside(sx0, sy1, sx1, sy1 + 1) ? bleed_y : 0;
    // The bleeds were measured on the picture's own sides; a mirrored picture shows its left side
    // on the right.
    if (t.a < 0) std::swap(left, right);
    if (t.d < 0) std::swap(top, bottom);
    note_cover({dst.x + left, dst.y + top, dst.w - left - right, dst.h - top - bottom});
}

void FrameRecorder::draw_triangles(const Texture& texture, const std::vector<Vec2>& positions,
                                   const std::vector<Vec2>& uvs, const Affine& t, Color4B tint) {
    const uint64_t serial = texture.serial();
    mix(&serial, sizeof serial);
    if (!positions.empty()) mix(positions.data(), positions.size() * sizeof(Vec2));
    if (!uvs.empty()) mix(uvs.data(), uvs.size() * sizeof(Vec2));
    mix_affine(t);
    mix_tint(tint);
    if (note_points(t, positions.data(), positions.size()) && texture.is_deferred())
        deferred_.push_back(const_cast<Texture*>(&texture));
}

void FrameRecorder::fill_rect(const Affine& t, Rect rect, Color4B color) {
    const Vec2 corners[4] = {
        rect.origin, {rect.max_x(), rect.min_y()}, {rect.max_x(), rect.max_y()}, {rect.min_x(), rect.max_y()}};
    // Must precede note_cover, which writes into the mark that this call opens.
    fill_points(t, corners, 4, color);
    PixelRect dst;
    if (color.a == 255 && upright_pixels(t * Affine{1, 0, 0, 1, rect.origin.x, rect.origin.y}, rect.size, dst))
        note_cover(dst);
}

void FrameRecorder::fill_polygon(const Affine& t, const std::vector<Vec2>& points, Color4B color) {
    fill_points(t, points.data(), points.size(), color);
}

void FrameRecorder::fill_points(const Affine& t, const Vec2* points, size_t count, Color4B color) {
    const char kind = 'p';
    mix(&kind, 1);
    if (count > 0) mix(points, count * sizeof(Vec2));
    mix_affine(t);
    mix_tint(color);
    note_points(t, points, count);
}

void FrameRecorder::push_clip(const Affine& t, Size size) {
    Vec2 a = to_pixels(t.apply({0, 0})), b = to_pixels(t.apply({size.width, size.height}));
    Bounds c{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (!clips_.empty()) {
        const Bounds& p = clips_.back();
        c = {std::max(c.x0, p.x0), std::max(c.y0, p.y0), std::min(c.x1, p.x1), std::min(c.y1, p.y1)};
        // Clips that do not meet give zero size, not a negative one: 0 to 100 with 120 to 150
        // gives 120 to 120, under which note finds nothing to show.
        c.x1 = std::max(c.x0, c.x1);
        c.y1 = std::max(c.y0, c.y1);
    }
    clips_.push_back(c);
}

void FrameRecorder::pop_clip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Leaves the texture alone and raises the flag that end_subtree compares with its value at
// begin_subtree.
bool FrameRecorder::push_target(Texture&, float) {
    unsure_ = true;
    return false;
}

} // namespace engine

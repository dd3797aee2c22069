#pragma once
// A renderer that draws nothing: it notes, node by node, which window pixels a frame would cover and a
// fingerprint of the drawing, so that the next frame can repaint only what changed. Text and pictures are still
// made by the real renderer, which the recorder shares with the frame that follows.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class FrameRecorder final : public Renderer {
public:
    /// `real` lends its view mapping, fonts and pictures; `screen` bounds every mark; room is made for
    /// `expected_marks` (those of the last frame).
    /// `recording` numbers this recording for the subtrees' records (0: it notes none).
    FrameRecorder(Renderer& real, PixelRect screen, size_t expected_marks = 0, uint64_t recording = 0);
    /// Lets an unchanged subtree put in the marks that `previous`, the list of recording `previous_recording`
    /// under the same screen and view, holds for it; `previous` must outlive this recorder.
    void replay_from(const std::vector<NodeMark>& previous, uint64_t previous_recording);

    /// The marks of the nodes that drew, in drawing order.
    std::vector<NodeMark> take_marks();
    /// Subtrees put in from the previous recording, not visited.
    size_t replayed() const { return replayed_; }
    /// Something was drawn that the marks cannot describe (drawing into a picture): repaint everything.
    bool unsure() const { return unsure_; }
    /// The deferred pictures (see Texture::deferred) drawn on the screen: to be decoded before the frame is.
    const std::vector<Texture*>& deferred() const { return deferred_; }

    bool records_frames() const override { return recording_ != 0; }
    bool replay_subtree(SubtreeRecord& record, const Affine& parent, float opacity) override;
    void begin_subtree(const SubtreeRecord& record, bool changed) override;
    void end_subtree(SubtreeRecord& record, const Affine& parent, float opacity) override;
    bool begin_node(const void* node) override;
    void begin_frame(Color4B) override {}
    void end_frame() override {}
    void draw_texture(const Texture& texture, Rect src, const Affine& transform, Size size, Color4B tint) override;
    void draw_triangles(const Texture& texture, const std::vector<Vec2>& positions, const std::vector<Vec2>& uvs,
                        const Affine& transform, Color4B tint) override;
    void fill_rect(const Affine& transform, Rect rect, Color4B color) override;
    void fill_polygon(const Affine& transform, const std::vector<Vec2>& points, Color4B color) override;
    void push_clip(const Affine& transform, Size size) override;
    void pop_clip() override;
    RefPtr<Texture> make_target(int width, int height) override { return real_.make_target(width, height); }
    bool push_target(Texture&, float) override;
    void pop_target() override {}
    RefPtr<Texture> texture_from_pixels(const Pixels& pixels, const std::string& name) override {
        return real_.texture_from_pixels(pixels, name);
    }
    TextImage render_text(const std::string& utf8, const TextStyle& style) override {
        return real_.render_text(utf8, style);
    }
    float measure_text(const std::string& utf8, const TextStyle& style) override {
        return real_.measure_text(utf8, style);
    }
    Pixels read_frame() override { return {}; }
    Size output_size() const override { return real_.output_size(); }

private:
    struct Bounds {
        float x0, y0, x1, y1;
    };
    /// Adds the pixels to the node's mark; false when none of them is on the screen.
    bool note(Bounds pixels);
    /// Adds whole pixels (where an upright picture lands) to the node's mark; false when none is on the screen.
    bool note_snapped(PixelRect pixels);
    /// Ends the mark of the node that drew last: a mark without pixels goes, a cover shrinks to what is sure.
    void finish_mark();
    bool same_clip(const SubtreeRecord& record) const;
    void mix(const void* data, size_t bytes);
    void mix_value(float v) { mix(&v, sizeof v); }
    void mix_affine(const Affine& t);
    void mix_tint(Color4B c);
    bool note_points(const Affine& t, const Vec2* points, size_t count);
    /// Adds window pixels the node paints opaque to its cover, where they stand within the clip.
    void note_cover(PixelRect opaque);
    /// The pixels an upright quad of `size` under `t` lands on, snapped as the renderer snaps them; false when
    /// `t` turns or shears.
    bool upright_pixels(const Affine& t, Size size, PixelRect& out) const;
    void fill_points(const Affine& t, const Vec2* points, size_t count, Color4B color);

    Renderer& real_;
    PixelRect screen_;
    std::vector<NodeMark> marks_;
    std::vector<Bounds> clips_;
    std::vector<Texture*> deferred_;
    const void* node_ = nullptr;
    bool node_drew_ = false;
    bool unsure_ = false;

    uint64_t recording_ = 0, previous_recording_ = 0;
    const std::vector<NodeMark>* previous_ = nullptr;
    // The subtrees being visited: where their marks begin in this recording and, when known, in the previous one
    // (as the node's last visit `visit` laid them out); what they drew that no record may replay.
    struct OpenSubtree {
        size_t first_mark = 0;
        size_t deferred = 0;
        bool unsure = false;
        bool changed = false;
        bool known = false;
        uint64_t visit = 0;
        size_t previous_first = 0;
    };
    std::vector<OpenSubtree> open_;
    /// The innermost subtree being visited; for the roots, the recording itself.
    OpenSubtree parent_of_next() const;
    int changed_open_ = 0; // open subtrees whose root changed: nothing within them is replayed
    size_t replayed_ = 0;
};

} // namespace engine

#pragma once
// What the scene graph asks of the graphics backend. Coordinates are design units with y up; the renderer maps
// them to window pixels through the view.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/frame_damage.h"
#include "engine/render/subtree_record.h"
#include "engine/render/texture.h"

namespace engine {

struct TextStyle {
    std::string font = "sans"; // "sans" or "serif"
    float size = 30;           // design units
    bool bold = false;
    Color4B color{255, 255, 255, 255};
    float outline = 0; // design units
    Color4B outline_color{0, 0, 0, 255};
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// One line of text rasterised at a pixel scale. `size` is in design units.
struct TextImage {
    RefPtr<Texture> texture;
    Size size;
};

/// Decoded pixels, RGBA 8/8/8/8, rows top first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Design units per window pixel are set by the view: design (x, y) maps to window pixel
    /// (offset_x + x * scale, offset_y + (visible_height - y) * scale).
    void set_view_mapping(float scale, float offset_x, float offset_y, float visible_height) {
        scale_ = scale;
        offset_x_ = offset_x;
        offset_y_ = offset_y;
        visible_height_ = visible_height;
    }
    void copy_view_mapping(const Renderer& from) {
        set_view_mapping(from.scale_, from.offset_x_, from.offset_y_, from.visible_height_);
    }
    float scale() const { return scale_; }
    Vec2 to_pixels(Vec2 design) const {
        return {offset_x_ + design.x * scale_, offset_y_ + (visible_height_ - design.y) * scale_};
    }

    virtual void begin_frame(Color4B clear) = 0;
    /// Whether the window keeps the last frame's pixels, so that a frame may repaint only a part of it.
    virtual bool keeps_frame() const { return false; }
    /// Starts a frame that repaints only `area` (window pixels): clears it and clips all drawing to it. Called again
    /// before end_frame, it moves on to another area of the same frame; end_frame shows them all.
    virtual void begin_partial_frame(Color4B clear, PixelRect area) {
        (void)area;
        begin_frame(clear);
    }
    /// Keeps the pixels of `area` of the frame drawn so far, for `restore_area` to put back in a later frame;
    /// false when this backend cannot (nothing is kept then).
    virtual bool keep_area(PixelRect area) {
        (void)area;
        return false;
    }
    /// Puts the pixels kept by `keep_area` back where they were taken, replacing what is there in `area`; false
    /// when `area` does not lie within the kept area.
    virtual bool restore_area(PixelRect area) {
        (void)area;
        return false;
    }
    /// Called by each node before it draws itself (not its children); false leaves its drawing out.
    virtual bool begin_node(const void* node) { return !node_filter_ || node_filter_(node); }
    void set_node_filter(std::function<bool(const void*)> filter) { node_filter_ = std::move(filter); }
    /// Called by each visible node before its subtree is visited; false leaves the node and its subtree out.
    bool enters_subtree(const void* node) const { return !subtree_filter_ || subtree_filter_(node); }
    void set_subtree_filter(std::function<bool(const void*)> filter) { subtree_filter_ = std::move(filter); }

    // Frame recording (see FrameRecorder); a renderer that draws ignores these.
    /// Whether this renderer records frames: only then does a node offer its subtree for replay.
    virtual bool records_frames() const { return false; }
    /// Puts in the marks `record` holds for an unchanged subtree drawn under `parent` and `opacity`, instead of
    /// visiting it; false when the record does not fit (the subtree is visited then).
    virtual bool replay_subtree(SubtreeRecord& record, const Affine& parent, float opacity) {
        (void)record, (void)parent, (void)opacity;
        return false;
    }
    /// Brackets a subtree's visit; `changed`: the root itself changed, so nothing below it is replayed.
    virtual void begin_subtree(const SubtreeRecord& record, bool changed) { (void)record, (void)changed; }
    /// Notes in `record` what the subtree just visited drew, for the next recording.
    virtual void end_subtree(SubtreeRecord& record, const Affine& parent, float opacity) {
        (void)record, (void)parent, (void)opacity;
    }
    virtual void end_frame() = 0;
    /// Whether end_frame shows the frame on a screen (false: the frame is only kept, for read_frame).
    virtual bool presents() const { return false; }
    /// Draws `src` (texture pixels, y down) of the texture onto the quad `size` under `transform`, tinted.
    virtual void draw_texture(const Texture& texture, Rect src, const Affine& transform, Size size, Color4B tint) = 0;
    /// Textured triangles (a progress timer's fan): positions in local units, uvs in 0..1 of the texture.
    virtual void draw_triangles(const Texture& texture, const std::vector<Vec2>& positions,
                                const std::vector<Vec2>& uvs, const Affine& transform, Color4B tint) = 0;
    virtual void fill_rect(const Affine& transform, Rect rect, Color4B color) = 0;
    /// Filled polygon in local coordinates (a drawing node's shapes).
    virtual void fill_polygon(const Affine& transform, const std::vector<Vec2>& points, Color4B color) = 0;
    virtual void push_clip(const Affine& transform, Size size) = 0;
    virtual void pop_clip() = 0;

    /// Draws into `target` (made by `make_target`) until `pop_target`; design units map to target pixels by
    /// `scale`, y up from the target's bottom.
    virtual RefPtr<Texture> make_target(int width, int height) = 0;
    virtual bool push_target(Texture& target, float scale) = 0;
    virtual void pop_target() = 0;

    virtual RefPtr<Texture> texture_from_pixels(const Pixels& pixels, const std::string& name) = 0;
    virtual TextImage render_text(const std::string& utf8, const TextStyle& style) = 0;
    /// Width in design units of a text in a style, without rasterising it.
    virtual float measure_text(const std::string& utf8, const TextStyle& style) = 0;
    /// Reads the last drawn frame.
    virtual Pixels read_frame() = 0;
    virtual Size output_size() const = 0;
    /// Drops what the backend keeps to draw faster (scaled copies of pictures): the screen changed its scene.
    virtual void release_caches() {}

protected:
    std::function<bool(const void*)> node_filter_, subtree_filter_;
    float scale_ = 1, offset_x_ = 0, offset_y_ = 0, visible_height_ = 0;
};

/// Decodes an image file (PNG, JPEG) into pixels; false when it cannot.
bool decode_image_file(const std::string& path, Pixels& out);
bool decode_image_bytes(const std::vector<uint8_t>& bytes, Pixels& out);
bool write_png(const std::string& path, const Pixels& pixels);
/// A JPEG of `quality` 0..100 (the alpha is dropped).
bool write_jpg(const std::string& path, const Pixels& pixels, int quality);

} // namespace engine

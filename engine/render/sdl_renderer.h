#pragma once
// The SDL 2 backend of the renderer: SDL_RenderGeometry for every textured quad, SDL_ttf with Noto CJK for text.
// Handles are SDL objects behind void pointers so that no SDL header leaves the backend's files.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/shade_pass.h"

namespace engine {

class SdlRenderer final : public Renderer {
public:
    /// Takes an SDL_Renderer* (not owned). Fails (null) when the fonts cannot be opened.
    static std::unique_ptr<SdlRenderer> create(void* sdl_renderer);
    ~SdlRenderer() override;

    void begin_frame(Color4B clear) override;
    bool keeps_frame() const override;
    void begin_partial_frame(Color4B clear, PixelRect area) override;
    void end_frame() override;
    void draw_texture(const Texture& texture, Rect src, const Affine& transform, Size size, Color4B tint) override;
    void draw_triangles(const Texture& texture, const std::vector<Vec2>& positions, const std::vector<Vec2>& uvs,
                        const Affine& transform, Color4B tint) override;
    void fill_rect(const Affine& transform, Rect rect, Color4B color) override;
    void fill_polygon(const Affine& transform, const std::vector<Vec2>& points, Color4B color) override;
    void push_clip(const Affine& transform, Size size) override;
    void pop_clip() override;
    RefPtr<Texture> texture_from_pixels(const Pixels& pixels, const std::string& name) override;
    RefPtr<Texture> make_target(int width, int height) override;
    bool push_target(Texture& target, float scale) override;
    void pop_target() override;
    TextImage render_text(const std::string& utf8, const TextStyle& style) override;
    float measure_text(const std::string& utf8, const TextStyle& style) override;
    Pixels read_frame() override;
    Size output_size() const override;
    bool keep_area(PixelRect area) override;
    bool restore_area(PixelRect area) override;
    void release_caches() override {
        scaled_.clear();
        scaled_bytes_ = 0;
        kept_ = nullptr;
    }
    /// Whether end_frame presents (a window) or only keeps the frame for read_frame (the drive protocol).
    void set_present(bool present) { present_ = present; }
    bool presents() const override { return present_; }
    /// Presents through the surface of `sdl_window` (an SDL_Window*), on which the software renderer draws:
    /// a frame hands only the rectangle it repainted to the window system.
    void present_by_window_surface(void* sdl_window) { window_ = sdl_window; }
    /// The window pixels that the last present handed over (empty before the first): the rectangles, and the
    /// box around them.
    const std::vector<PixelRect>& last_presented_parts() const { return last_presented_parts_; }
    PixelRect last_presented() const { return last_presented_; }
    /// Whether frames are drawn into a texture of their own that is copied whole to the window at the end of each
    /// frame, so that a frame may repaint only a part of it. Chosen at creation for windows that may lose their
    /// pixels at a present (all but the software renderer's).
    void set_frame_in_texture(bool on);

private:
    explicit SdlRenderer(void* r) : renderer_(r) {}
    void* font(const TextStyle& style, int pixel_size);
    void apply_clip();
    /// Takes a blended fill of `fill` over x, y, w, h (window pixels) that covers the whole clip of a window drawn
    /// in memory, to be applied with the shades after it at once; false leaves it to be drawn as usual.
    bool shade_over_clip(float x, float y, float w, float h, Color4B fill);
    /// Clears a partial frame's area if it waits for it; called before anything draws.
    void apply_pending_clear();
    /// Applies the shades taken so far; called before anything else draws.
    void flush_shades();
    /// As flush_shades, but only where `area` (window pixels) lies: a picture that covers a part of the shaded
    /// region leaves the shades of the rest pending, to be added up with the next ones.
    void flush_shades_within(PixelRect area);
    void bind_frame();
    bool crosses_area_edge(float x, float y, float w, float h) const;
    /// The part `src_rect` (an SDL_Rect) of `texture` scaled to `width`×`height`, kept for later frames.
    void* prescaled(const Texture& texture, const void* src_rect, int flip, int width, int height);
    /// A texture of `width`×`height` pixels of `format` (an SDL_PixelFormatEnum) at `data`, rows `pitch` apart.
    RefPtr<Texture> texture_from_memory(const void* data, int pitch, uint32_t format, int width, int height,
                                        const std::string& name);

    void* renderer_;
    bool software_ = false;
    uint32_t texture_format_ = 0; // SDL_PixelFormatEnum of every texture made here
    void* window_ = nullptr;      // presents by the window surface's rectangles when set
    bool present_ = true;
    PixelRect last_presented_;
    std::vector<PixelRect> last_presented_parts_;
    // A partial frame's area: every drawing on the window is clipped to it.
    bool partial_ = false;
    bool frame_in_texture_ = false;
    void* frame_ = nullptr; // SDL_Texture*
    PixelRect area_;
    std::vector<PixelRect> parts_; // the areas of the partial frame drawn so far
    bool clear_pending_ = false;
    Color4B pending_clear_;
    using ScaledKey = std::tuple<uint64_t, int, int, int, int, int, int, int>;
    static constexpr size_t kScaledBudget = 32u << 20;
    std::map<ScaledKey, RefPtr<Texture>> scaled_;
    size_t scaled_bytes_ = 0;
    std::map<std::pair<uint32_t, uint32_t>, Shade> shade_tables_; // by fill colour and surface format
    // The shaded region split into parts that each wait for their own sum of shades (none: already applied).
    struct PendingShade {
        PixelRect rect;
        ShadeSum sum;
    };
    std::vector<PendingShade> shades_;
    PixelRect shade_area_; // where the shades taken so far fall; empty: none
    RefPtr<Texture> kept_; // the pixels of kept_area_, taken by keep_area
    PixelRect kept_area_;
    // One open face per family, weight and outline: a CJK face holds megabytes of tables, so sizes are switched
    // on the open face instead of opening it again for each size.
    struct OpenFont {
        void* font;
        int size;
    };
    std::map<std::tuple<std::string, bool, int>, OpenFont> fonts_;
    std::vector<std::tuple<float, float, float, float>> clips_; // pixel rectangles
    struct SavedMapping {
        void* target;
        float scale, offset_x, offset_y, visible_height;
        std::vector<std::tuple<float, float, float, float>> clips;
    };
    std::vector<SavedMapping> targets_;
};

} // namespace engine

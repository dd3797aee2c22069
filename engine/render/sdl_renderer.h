#pragma once
// The SDL 2 backend of the renderer: SDL_RenderGeometry for every textured quad, SDL_ttf with Noto CJK for text.
// Handles are SDL objects behind void pointers so that no SDL header leaves the backend's files.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class SdlRenderer final : public Renderer {
public:
    /// Takes an SDL_Renderer* (not owned). Fails (null) when the fonts cannot be opened.
    static std::unique_ptr<SdlRenderer> create(void* sdl_renderer);
    ~SdlRenderer() override;

    void begin_frame(Color4B clear) override;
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
    /// Whether end_frame presents (a window) or only keeps the frame for read_frame (the drive protocol).
    void set_present(bool present) { present_ = present; }

private:
    explicit SdlRenderer(void* r) : renderer_(r) {}
    void* font(const TextStyle& style, int pixel_size);
    void apply_clip();

    void* renderer_;
    bool present_ = true;
    // One open face per family, weight and outline: a CJK face holds megabytes of tables, so sizes are switched
    // on the open face instead of opening it again for each size.
    struct OpenFont {
        void* font;
        int size;
    };
    std::map<std::tuple<std::string, bool, int>, OpenFont> fonts_;
    std::vector<std::tuple<float, float, float, float>> clips_;  // pixel rectangles
    struct SavedMapping {
        void* target;
        float scale, offset_x, offset_y, visible_height;
        std::vector<std::tuple<float, float, float, float>> clips;
    };
    std::vector<SavedMapping> targets_;
};

} // namespace engine

#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/alpha_blend.h"

namespace engine {
namespace {

SDL_Renderer* sdl(void* r) { return static_cast<SDL_Renderer*>(r); }

const char* font_file(const std::string& family, bool bold) {
    if (family == "serif")
        return bold ? "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"
                    : "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc";
    return bold ? "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
                : "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
}
constexpr int kSimplifiedChineseFace = 2; // the collection's "SC" face

SDL_Color to_sdl(Color4B c) { return {c.r, c.g, c.b, c.a}; }

// Parts of a shaded region that wait for their shades, at most.
constexpr size_t kMostShadeParts = 24;

// Small pictures are looked at for one colour everywhere (shades are 16 × 16).
constexpr int kUniformCheckPixels = 64 * 64;

uint8_t modulate(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

void destroy_sdl_texture(void* t) { SDL_DestroyTexture(static_cast<SDL_Texture*>(t)); }

bool clip_scaled_copy(SDL_Renderer* renderer, SDL_Rect& src, SDL_FRect& dst, int flip) {
    if (src.w == static_cast<int>(dst.w) && src.h == static_cast<int>(dst.h)) return true; // a plain blit clips itself
    int width = 0, height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(renderer, &width, &height);
    }
    const float x0 = std::max(dst.x, 0.0f), x1 = std::min(dst.x + dst.w, static_cast<float>(width));
    const float y0 = std::max(dst.y, 0.0f), y1 = std::min(dst.y + dst.h, static_cast<float>(height));
    if (x0 >= x1 || y0 >= y1) return false;
    if (x0 == dst.x && y0 == dst.y && x1 == dst.x + dst.w && y1 == dst.y + dst.h) return true;
    // The software renderer scales a picture that reaches past the target's edge into a temporary picture of its
    // whole stretched size on every frame (34 MB for a shade drawn wide of the screen), so only the part on the
    // target is handed over, with the source part that lands there.
    const float kx = static_cast<float>(src.w) / dst.w, ky = static_cast<float>(src.h) / dst.h;
    const float cut_left = (flip & SDL_FLIP_HORIZONTAL) ? dst.x + dst.w - x1 : x0 - dst.x;
    const float cut_top = (flip & SDL_FLIP_VERTICAL) ? dst.y + dst.h - y1 : y0 - dst.y;
    SDL_Rect part{src.x + static_cast<int>(std::lround(cut_left * kx)),
                  src.y + static_cast<int>(std::lround(cut_top * ky)),
                  static_cast<int>(std::lround((x1 - x0) * kx)),
                  static_cast<int>(std::lround((y1 - y0) * ky))};
    if (part.x >= src.x + src.w || part.y >= src.y + src.h) return false;
    part.w = std::clamp(part.w, 1, src.x + src.w - part.x);
    part.h = std::clamp(part.h, 1, src.y + src.h - part.y);
    src = part;
    dst = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// How far, in window pixels, a quad's edge may lean and still be drawn as an axis-aligned copy.
constexpr float kQuarterTurnSlack = 1.0f / 16;

// Draws the picture part `src` (the picture's own pixels) as a copy turned by a multiple of a quarter turn, when its
// top edge runs along `across` and its left edge along `down` (window pixels, from the top-left corner `top_left`).
// False when the quad is not so turned, and nothing is drawn then.
bool copy_quarter_turn(SDL_Renderer* renderer, const Texture& texture, Rect src, Vec2 top_left, Vec2 across, Vec2 down,
                       Color4B tint) {
    const bool level = std::fabs(across.y) <= kQuarterTurnSlack && std::fabs(down.x) <= kQuarterTurnSlack;
    const bool upended = std::fabs(across.x) <= kQuarterTurnSlack && std::fabs(down.y) <= kQuarterTurnSlack;
    if (!level && !upended) return false;
    const float xs[4] = {top_left.x, top_left.x + across.x, top_left.x + down.x, top_left.x + across.x + down.x};
    const float ys[4] = {top_left.y, top_left.y + across.y, top_left.y + down.y, top_left.y + across.y + down.y};
    // Edges snap to whole pixels, as those of upright pictures do.
    const float x0 = std::round(*std::min_element(xs, xs + 4)), x1 = std::round(*std::max_element(xs, xs + 4));
    const float y0 = std::round(*std::min_element(ys, ys + 4)), y1 = std::round(*std::max_element(ys, ys + 4));
    const float kx = static_cast<float>(texture.pixel_width()) / static_cast<float>(std::max(1, texture.width()));
    const float ky = static_cast<float>(texture.pixel_height()) / static_cast<float>(std::max(1, texture.height()));
    const int sx0 = static_cast<int>(std::round(src.origin.x * kx)),
              sy0 = static_cast<int>(std::round(src.origin.y * ky));
    const SDL_Rect src_px{sx0,
                          sy0,
                          static_cast<int>(std::round((src.origin.x + src.size.width) * kx)) - sx0,
                          static_cast<int>(std::round((src.origin.y + src.size.height) * ky)) - sy0};
    if (src_px.w <= 0 || src_px.h <= 0 || x1 <= x0 || y1 <= y0) return true;
    auto* sdl_texture = static_cast<SDL_Texture*>(texture.handle());
    SDL_SetTextureColorMod(sdl_texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdl_texture, tint.a);
    // SDL mirrors the copy first, then turns it clockwise about the pivot.
    if (level) {
        const int flip = (across.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (down.y < 0 ? SDL_FLIP_VERTICAL : 0);
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopyExF(renderer, sdl_texture, &src_px, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return true;
    }
    // An upended picture's copy lies across the box before its quarter turn (its width is the box's height); turned
    // about the point half the box's width from its corner, it covers the box exactly, whatever the sizes' parity.
    const int flip = (across.y < 0 ? SDL_FLIP_HORIZONTAL : 0) | (down.x > 0 ? SDL_FLIP_VERTICAL : 0);
    const SDL_FRect dst{x0, y0, y1 - y0, x1 - x0};
    const SDL_FPoint pivot{(x1 - x0) / 2, (x1 - x0) / 2};
    SDL_RenderCopyExF(renderer, sdl_texture, &src_px, &dst, 90, &pivot, static_cast<SDL_RendererFlip>(flip));
    return true;
}

// Blends an unscaled upright copy of a software picture straight onto the window's surface, with the pixels SDL's
// blitter gives, in fewer steps. False, with nothing drawn, when the picture, the surface or the renderer's state
// is any other than this blend knows.
bool blend_onto_window(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888 || SDL_GetRenderTarget(renderer)) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
        mode != SDL_BLENDMODE_BLEND)
        return false;
    if (src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th) return false;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    if (sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0) return false;
    PixelRect bounds{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        bounds = bounds.intersected({clip.x, clip.y, clip.w, clip.h});
    }
    const PixelRect to{static_cast<int>(dst.x), static_cast<int>(dst.y), src.w, src.h};
    const PixelRect part = to.intersected(bounds);
    if (part.empty()) return true;
    SDL_RenderFlush(renderer); // the draws queued so far lie under this one
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    const auto* from = static_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(src.y + part.y - to.y) * pitch +
                       static_cast<ptrdiff_t>(src.x + part.x - to.x) * 4;
    auto* onto = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(part.y) * surface->pitch +
                 static_cast<ptrdiff_t>(part.x) * 4;
    blend_pixels_over(from, pitch, onto, surface->pitch, part.w, part.h);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UnlockTexture(texture);
    return true;
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(void* sdl_renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("SdlRenderer: TTF_Init failed: %s", TTF_GetError());
        return nullptr;
    }
    Texture::destroy_handle = destroy_sdl_texture;
    SDL_SetRenderDrawBlendMode(sdl(sdl_renderer), SDL_BLENDMODE_BLEND);
    auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(sdl_renderer));
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl(sdl_renderer), &info) != 0 || !info.name) info.name = "";
    out->software_ = std::strcmp(info.name, "software") == 0;
    // The software renderer blends fastest from pictures in the byte order of the window's surface (that of X11
    // and the dummy driver); the others take RGBA bytes as they are.
    out->texture_format_ = out->software_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
    if (!out->software_ && (info.flags & SDL_RENDERER_TARGETTEXTURE)) out->set_frame_in_texture(true);
    return out;
}

SdlRenderer::~SdlRenderer() {
    set_frame_in_texture(false);
    for (auto& [key, f] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(f.font));
}

Size SdlRenderer::output_size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl(renderer_), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::set_frame_in_texture(bool on) {
    frame_in_texture_ = on;
    if (!on && frame_) {
        if (SDL_GetRenderTarget(sdl(renderer_)) == frame_) SDL_SetRenderTarget(sdl(renderer_), nullptr);
        SDL_DestroyTexture(static_cast<SDL_Texture*>(frame_));
        frame_ = nullptr;
    }
}

void SdlRenderer::bind_frame() {
    if (!frame_in_texture_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl(renderer_), &w, &h);
    if (frame_) {
        int fw = 0, fh = 0;
        SDL_QueryTexture(static_cast<SDL_Texture*>(frame_), nullptr, nullptr, &fw, &fh);
        if (fw != w || fh != h) {
            SDL_DestroyTexture(static_cast<SDL_Texture*>(frame_));
            frame_ = nullptr;
        }
    }
    if (!frame_) {
        frame_ = SDL_CreateTexture(sdl(renderer_), texture_format_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!frame_) {
            log("SdlRenderer: cannot make the frame's texture: %s", SDL_GetError());
            frame_in_texture_ = false;
            return;
        }
        SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(frame_), SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(sdl(renderer_), static_cast<SDL_Texture*>(frame_));
}

void SdlRenderer::begin_frame(Color4B clear) {
    flush_shades();
    bind_frame();
    partial_ = false;
    clips_.clear();
    SDL_RenderSetClipRect(sdl(renderer_), nullptr);
    SDL_SetRenderDrawColor(sdl(renderer_), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl(renderer_));
}

// The software renderer draws straight onto the window's surface, which holds the last frame until drawn over;
// other renderers may hand back any buffer after a present.
bool SdlRenderer::keeps_frame() const {
    if (frame_in_texture_) return true;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl(renderer_), &info) != 0 || !info.name) return false;
    return std::strcmp(info.name, "software") == 0 && !SDL_GetRenderTarget(sdl(renderer_));
}

void SdlRenderer::begin_partial_frame(Color4B clear, PixelRect area) {
    flush_shades();
    bind_frame();
    clips_.clear();
    if (!partial_) parts_.clear();
    partial_ = true;
    area_ = area;
    parts_.push_back(area);
    apply_clip();
    // Cleared before anything draws, unless the kept pixels of the whole area are put back first.
    pending_clear_ = clear;
    clear_pending_ = true;
}

void SdlRenderer::apply_pending_clear() {
    if (!clear_pending_) return;
    clear_pending_ = false;
    SDL_SetRenderDrawColor(sdl(renderer_), pending_clear_.r, pending_clear_.g, pending_clear_.b, pending_clear_.a);
    SDL_Rect r{area_.x, area_.y, area_.w, area_.h};
    SDL_SetRenderDrawBlendMode(sdl(renderer_), SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl(renderer_), &r);
    SDL_SetRenderDrawBlendMode(sdl(renderer_), SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::crosses_area_edge(float x, float y, float w, float h) const {
    if (!partial_ || !targets_.empty()) return false;
    const float ax0 = static_cast<float>(area_.x), ay0 = static_cast<float>(area_.y);
    const float ax1 = ax0 + static_cast<float>(area_.w), ay1 = ay0 + static_cast<float>(area_.h);
    const bool meets = x < ax1 && ax0 < x + w && y < ay1 && ay0 < y + h;
    const bool inside = x >= ax0 && y >= ay0 && x + w <= ax1 && y + h <= ay1;
    return meets && !inside;
}

void* SdlRenderer::prescaled(const Texture& texture, const void* src_rect, int flip, int width, int height) {
    const SDL_Rect& src = *static_cast<const SDL_Rect*>(src_rect);
    const ScaledKey key{texture.serial(), src.x, src.y, src.w, src.h, width, height, flip};
    if (auto it = scaled_.find(key); it != scaled_.end()) return it->second->handle();
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (bytes > kScaledBudget) return nullptr;
    if (scaled_bytes_ + bytes > kScaledBudget) {
        scaled_.clear();
        scaled_bytes_ = 0;
    }
    SDL_Renderer* r = sdl(renderer_);
    SDL_Texture* out = SDL_CreateTexture(r, texture_format_, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!out) return nullptr;
    auto* source = static_cast<SDL_Texture*>(texture.handle());
    SDL_Texture* was = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, out);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_FRect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    SDL_RenderCopyExF(r, source, &src, &whole, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r, was);
    apply_clip();
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    scaled_bytes_ += bytes;
    return scaled_.emplace(key, make_ref<Texture>(out, width, height, "scaled")).first->second->handle();
}

bool SdlRenderer::keep_area(PixelRect area) {
    flush_shades();
    kept_ = nullptr;
    if (area.empty() || !targets_.empty()) return false;
    // Kept in the window's own format when it has four bytes a pixel: putting them back is then a plain copy of
    // rows, where another format would be converted pixel by pixel on every frame.
    uint32_t format = texture_format_;
    if (SDL_Window* window = software_ ? SDL_RenderGetWindow(sdl(renderer_)) : nullptr)
        if (SDL_Surface* surface = SDL_GetWindowSurface(window); surface && surface->format->BytesPerPixel == 4)
            format = surface->format->format;
    std::vector<uint8_t> pixels(static_cast<size_t>(area.w) * area.h * 4);
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    if (SDL_RenderReadPixels(sdl(renderer_), &r, format, pixels.data(), area.w * 4) != 0) return false;
    SDL_Texture* t = SDL_CreateTexture(sdl(renderer_), format, SDL_TEXTUREACCESS_STATIC, area.w, area.h);
    if (!t) return false;
    SDL_UpdateTexture(t, nullptr, pixels.data(), area.w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    kept_ = make_ref<Texture>(t, area.w, area.h, "kept-area");
    kept_area_ = area;
    return true;
}

bool SdlRenderer::restore_area(PixelRect area) {
    if (!kept_ || area.empty() || area.intersected(kept_area_) != area || !targets_.empty()) return false;
    if (clear_pending_ && partial_ && area.intersected(area_) == area_) clear_pending_ = false; // all put back
    flush_shades();
    const SDL_Rect from{area.x - kept_area_.x, area.y - kept_area_.y, area.w, area.h};
    const SDL_Rect to{area.x, area.y, area.w, area.h};
    return SDL_RenderCopy(sdl(renderer_), static_cast<SDL_Texture*>(kept_->handle()), &from, &to) == 0;
}

void SdlRenderer::end_frame() {
    flush_shades();
    Size out = output_size();
    const PixelRect screen{0, 0, static_cast<int>(out.width), static_cast<int>(out.height)};
    PixelRect drawn = screen;
    std::vector<SDL_Rect> rects;
    if (partial_) {
        drawn = {};
        for (const PixelRect& part : parts_) {
            const PixelRect r = part.intersected(screen);
            if (r.empty()) continue;
            rects.push_back({r.x, r.y, r.w, r.h});
            drawn = drawn.united(r);
        }
        partial_ = false;
        clips_.clear();
        SDL_RenderSetClipRect(sdl(renderer_), nullptr);
    } else {
        rects.push_back({drawn.x, drawn.y, drawn.w, drawn.h});
    }
    auto presented = [&] {
        last_presented_ = drawn;
        last_presented_parts_.clear();
        for (const SDL_Rect& r : rects) last_presented_parts_.push_back({r.x, r.y, r.w, r.h});
    };
    if (window_ && present_) {
        // Drawn straight into the window's surface: the rectangles that changed are all the window system copies.
        SDL_RenderFlush(sdl(renderer_));
        if (!rects.empty() && SDL_UpdateWindowSurfaceRects(
                                  static_cast<SDL_Window*>(window_), rects.data(), static_cast<int>(rects.size())) != 0)
            log("SdlRenderer: cannot show the frame: %s", SDL_GetError());
        presented();
        return;
    }
    if (frame_ && SDL_GetRenderTarget(sdl(renderer_)) == frame_) {
        SDL_SetRenderTarget(sdl(renderer_), nullptr);
        SDL_RenderSetClipRect(sdl(renderer_), nullptr);
        SDL_RenderCopy(sdl(renderer_), static_cast<SDL_Texture*>(frame_), nullptr, nullptr);
    }
    // SDL batches drawing until a present or a texture's change or destruction: a frame that is never presented
    // would wait in that batch with every later one, and the next text change would draw them all at once.
    if (present_) {
        SDL_RenderPresent(sdl(renderer_));
        presented();
    } else {
        SDL_RenderFlush(sdl(renderer_));
    }
}

// Shades that cover the whole clip of a window drawn in memory add up to one table per byte of a pixel: the tables
// are those of SDL's own blended fill, read back from a row of every byte value, so the pixels come out the same.
bool SdlRenderer::shade_over_clip(float x, float y, float w, float h, Color4B fill) {
    apply_pending_clear();
    SDL_Renderer* r = sdl(renderer_);
    if (!software_ || !SDL_RenderIsClipEnabled(r) || SDL_GetRenderTarget(r)) return false;
    SDL_Rect clip;
    SDL_RenderGetClipRect(r, &clip);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = x0 + std::max(static_cast<int>(w), 1), y1 = y0 + std::max(static_cast<int>(h), 1);
    if (clip.w <= 0 || clip.h <= 0 || x0 > clip.x || y0 > clip.y || x1 < clip.x + clip.w || y1 < clip.y + clip.h)
        return false;
    SDL_Window* window = SDL_RenderGetWindow(r);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->BytesPerPixel != 4) return false;
    if (clip.x < 0 || clip.y < 0 || clip.x + clip.w > surface->w || clip.y + clip.h > surface->h) return false;
    const PixelRect area{clip.x, clip.y, clip.w, clip.h};
    if (!shade_area_.empty() && !(shade_area_ == area)) flush_shades();
    const uint32_t key = uint32_t{fill.r} | uint32_t{fill.g} << 8 | uint32_t{fill.b} << 16 | uint32_t{fill.a} << 24;
    auto it = shade_tables_.find({key, surface->format->format});
    if (it == shade_tables_.end()) {
        SDL_Surface* row = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, surface->format->format);
        if (!row) return false;
        auto* px = static_cast<uint8_t*>(row->pixels);
        for (int i = 0; i < 256; ++i) std::memset(px + i * 4, i, 4);
        SDL_Renderer* probe = SDL_CreateSoftwareRenderer(row);
        if (!probe) {
            SDL_FreeSurface(row);
            return false;
        }
        SDL_SetRenderDrawBlendMode(probe, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(probe, fill.r, fill.g, fill.b, fill.a);
        SDL_RenderFillRect(probe, nullptr);
        SDL_RenderFlush(probe);
        SDL_DestroyRenderer(probe);
        Shade::Table table;
        for (int i = 0; i < 256; ++i)
            for (int b = 0; b < 4; ++b) table[b][i] = px[i * 4 + b];
        SDL_FreeSurface(row);
        it = shade_tables_.emplace(std::make_pair(key, surface->format->format), Shade::from_table(table)).first;
    }
    if (shade_area_.empty()) {
        shades_.assign(1, PendingShade{area, {}});
        shade_area_ = area;
    }
    for (PendingShade& part : shades_) part.sum.then(it->second);
    return true;
}

void SdlRenderer::flush_shades() { flush_shades_within(shade_area_); }

void SdlRenderer::flush_shades_within(PixelRect within) {
    apply_pending_clear();
    if (shade_area_.empty() || !within.intersects(shade_area_)) return;
    SDL_Renderer* r = sdl(renderer_);
    SDL_RenderFlush(r); // what was drawn before the shades lies under them
    SDL_Window* window = SDL_RenderGetWindow(r);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        shades_.clear();
        shade_area_ = {};
        return;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    std::vector<PendingShade> rest;
    bool any_pending = false;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (PendingShade& part : shades_) {
        const PixelRect hit = part.rect.intersected(within);
        if (part.sum.empty() || hit.empty()) {
            any_pending = any_pending || !part.sum.empty();
            rest.push_back(std::move(part));
            continue;
        }
        part.sum.apply(pixels, surface->pitch, hit);
        // The part splits into what was shaded now and up to four pieces around it that still wait.
        const PixelRect& a = part.rect;
        const PixelRect pieces[4] = {{a.x, a.y, a.w, hit.y - a.y},
                                     {a.x, hit.y + hit.h, a.w, a.y + a.h - (hit.y + hit.h)},
                                     {a.x, hit.y, hit.x - a.x, hit.h},
                                     {hit.x + hit.w, hit.y, a.x + a.w - (hit.x + hit.w), hit.h}};
        for (const PixelRect& piece : pieces)
            if (!piece.empty()) {
                rest.push_back(PendingShade{piece, part.sum});
                any_pending = true;
            }
        rest.push_back(PendingShade{hit, {}});
    }
    if (rest.size() > kMostShadeParts) { // many small pictures over a shade: apply it all now
        for (PendingShade& part : rest) part.sum.apply(pixels, surface->pitch, part.rect);
        any_pending = false;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (any_pending) {
        shades_ = std::move(rest);
    } else {
        shades_.clear();
        shade_area_ = {};
    }
}

void SdlRenderer::draw_texture(const Texture& texture, Rect src, const Affine& t, Size size, Color4B tint) {
    if (!texture.handle()) return;
    auto* sdl_texture = static_cast<SDL_Texture*>(texture.handle());
    if (t.b == 0 && t.c == 0) {
        // Upright quads (nearly all of them) are plain copies: exact and cheaper than two triangles, which the
        // software renderer maps slightly differently on each side of their shared edge.
        Vec2 a = to_pixels(t.apply({0, 0})), b = to_pixels(t.apply({size.width, size.height}));
        // Edges snap to whole pixels so that neighbouring pieces (nine-slices) meet without a gap.
        float x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
        float y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        // A picture decoded smaller than its own size is sampled in the pixels it holds.
        const float kx = static_cast<float>(texture.pixel_width()) / static_cast<float>(std::max(1, texture.width()));
        const float ky = static_cast<float>(texture.pixel_height()) / static_cast<float>(std::max(1, texture.height()));
        const float sx0 = std::round(src.origin.x * kx), sy0 = std::round(src.origin.y * ky);
        const float sx1 = std::round((src.origin.x + src.size.width) * kx);
        const float sy1 = std::round((src.origin.y + src.size.height) * ky);
        SDL_Rect src_px{
            static_cast<int>(sx0), static_cast<int>(sy0), static_cast<int>(sx1 - sx0), static_cast<int>(sy1 - sy0)};
        if (src_px.w <= 0 || src_px.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
        int flip = (t.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.d < 0 ? SDL_FLIP_VERTICAL : 0);
        if (!clip_scaled_copy(sdl(renderer_), src_px, dst, flip)) return;
        const int cx0 = static_cast<int>(std::floor(dst.x)), cy0 = static_cast<int>(std::floor(dst.y));
        const PixelRect covered{cx0,
                                cy0,
                                static_cast<int>(std::ceil(dst.x + dst.w)) - cx0,
                                static_cast<int>(std::ceil(dst.y + dst.h)) - cy0};
        if (texture.uniform()) {
            // A shade stretched over the screen: the same pixels as its scaled copy, without the copy.
            const Color4B c = texture.uniform_colour();
            const Color4B fill{
                modulate(c.r, tint.r), modulate(c.g, tint.g), modulate(c.b, tint.b), modulate(c.a, tint.a)};
            if (shade_over_clip(dst.x, dst.y, dst.w, dst.h, fill)) return;
            flush_shades_within(covered);
            SDL_SetRenderDrawColor(sdl(renderer_), fill.r, fill.g, fill.b, fill.a);
            SDL_RenderFillRectF(sdl(renderer_), &dst);
            return;
        }
        flush_shades_within(covered);
        if (crosses_area_edge(dst.x, dst.y, dst.w, dst.h) &&
            (src_px.w != static_cast<int>(dst.w) || src_px.h != static_cast<int>(dst.h))) {
            // A scaled copy cut by the area samples its picture from another origin than the whole copy does:
            // the whole copy is scaled apart once and then cut, which keeps every pixel of the full frame.
            if (void* whole = prescaled(texture, &src_px, flip, static_cast<int>(dst.w), static_cast<int>(dst.h))) {
                auto* scaled = static_cast<SDL_Texture*>(whole);
                SDL_SetTextureColorMod(scaled, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(scaled, tint.a);
                SDL_RenderCopyF(sdl(renderer_), scaled, nullptr, &dst);
                return;
            }
        }
        const bool plain = flip == 0 && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255 &&
                           src_px.w == static_cast<int>(dst.w) && src_px.h == static_cast<int>(dst.h);
        if (plain && software_ && targets_.empty() && blend_onto_window(sdl(renderer_), sdl_texture, src_px, dst))
            return;
        SDL_SetTextureColorMod(sdl_texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(sdl_texture, tint.a);
        const bool opaque =
            tint.a == 255 && texture.opaque_within(src_px.x, src_px.y, src_px.x + src_px.w, src_px.y + src_px.h);
        if (opaque) SDL_SetTextureBlendMode(sdl_texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopyExF(sdl(renderer_), sdl_texture, &src_px, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        if (opaque) SDL_SetTextureBlendMode(sdl_texture, SDL_BLENDMODE_BLEND);
        return;
    }
    flush_shades(); // a turned picture lies over the shades taken so far too
    // Quarter turns are turned copies, exact on every renderer: the software renderer would take the two triangles
    // of an axis-aligned quad for a mirrored copy and lose the turn.
    const Vec2 top_left = to_pixels(t.apply({0, size.height}));
    const Vec2 top_right = to_pixels(t.apply({size.width, size.height})), bottom_left = to_pixels(t.apply({0, 0}));
    if (copy_quarter_turn(sdl(renderer_), texture, src, top_left, top_right - top_left, bottom_left - top_left, tint))
        return;
    SDL_SetTextureColorMod(sdl_texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdl_texture, 255);
    float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    float u0 = src.origin.x / tw, v0 = src.origin.y / th;
    float u1 = (src.origin.x + src.size.width) / tw, v1 = (src.origin.y + src.size.height) / th;
    // Local corners: bottom-left, bottom-right, top-right, top-left (y up); texture v grows downwards.
    Vec2 local[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = to_pixels(t.apply(local[i]));
        v[i].position = {p.x, p.y};
        v[i].color = to_sdl(tint);
        v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl(renderer_), sdl_texture, v, 4, indices, 6);
}

void SdlRenderer::draw_triangles(const Texture& texture, const std::vector<Vec2>& positions,
                                 const std::vector<Vec2>& uvs, const Affine& t, Color4B tint) {
    flush_shades();
    if (!texture.handle() || positions.size() != uvs.size() || positions.empty()) return;
    SDL_SetTextureColorMod(static_cast<SDL_Texture*>(texture.handle()), 255, 255, 255);
    SDL_SetTextureAlphaMod(static_cast<SDL_Texture*>(texture.handle()), 255);
    std::vector<SDL_Vertex> v(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        Vec2 p = to_pixels(t.apply(positions[i]));
        v[i].position = {p.x, p.y};
        v[i].color = to_sdl(tint);
        // SDL refuses the whole call when one coordinate leaves 0..1, even by a rounding error.
        v[i].tex_coord = {std::clamp(uvs[i].x, 0.0f, 1.0f), std::clamp(uvs[i].y, 0.0f, 1.0f)};
    }
    SDL_RenderGeometry(
        sdl(renderer_), static_cast<SDL_Texture*>(texture.handle()), v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlRenderer::fill_rect(const Affine& t, Rect rect, Color4B color) {
    std::vector<Vec2> pts = {
        rect.origin, {rect.max_x(), rect.min_y()}, {rect.max_x(), rect.max_y()}, {rect.min_x(), rect.max_y()}};
    fill_polygon(t, pts, color);
}

void SdlRenderer::fill_polygon(const Affine& t, const std::vector<Vec2>& points, Color4B color) {
    flush_shades();
    if (points.size() < 3) return;
    std::vector<SDL_Vertex> v(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 p = to_pixels(t.apply(points[i]));
        v[i].position = {p.x, p.y};
        v[i].color = to_sdl(color);
        v[i].tex_coord = {0, 0};
    }
    std::vector<int> idx;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i));
        idx.push_back(static_cast<int>(i + 1));
    }
    SDL_RenderGeometry(
        sdl(renderer_), nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void SdlRenderer::push_clip(const Affine& t, Size size) {
    Vec2 a = to_pixels(t.apply({0, 0})), b = to_pixels(t.apply({size.width, size.height}));
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    if (!clips_.empty()) {
        auto [px0, py0, px1, py1] = clips_.back();
        x0 = std::max(x0, px0);
        y0 = std::max(y0, py0);
        x1 = std::min(x1, px1);
        y1 = std::min(y1, py1);
    }
    clips_.emplace_back(x0, y0, std::max(x0, x1), std::max(y0, y1));
    apply_clip();
}

void SdlRenderer::pop_clip() {
    if (!clips_.empty()) clips_.pop_back();
    apply_clip();
}

void SdlRenderer::apply_clip() {
    const bool on_window = partial_ && targets_.empty();
    if (clips_.empty() && !on_window) {
        SDL_RenderSetClipRect(sdl(renderer_), nullptr);
        return;
    }
    SDL_Rect r{area_.x, area_.y, area_.w, area_.h};
    if (!clips_.empty()) {
        auto [x0, y0, x1, y1] = clips_.back();
        PixelRect c{static_cast<int>(std::floor(x0)),
                    static_cast<int>(std::floor(y0)),
                    static_cast<int>(std::ceil(x1 - x0)),
                    static_cast<int>(std::ceil(y1 - y0))};
        if (on_window) c = c.intersected(area_);
        r = {c.x, c.y, c.w, c.h};
    }
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1}; // nothing visible: clip everything away
    SDL_RenderSetClipRect(sdl(renderer_), &r);
}

RefPtr<Texture> SdlRenderer::texture_from_pixels(const Pixels& px, const std::string& name) {
    if (px.width <= 0 || px.height <= 0 || px.rgba.size() < static_cast<size_t>(px.width) * px.height * 4)
        return nullptr;
    return texture_from_memory(px.rgba.data(), px.width * 4, SDL_PIXELFORMAT_ABGR8888, px.width, px.height, name);
}

RefPtr<Texture> SdlRenderer::texture_from_memory(const void* data, int pitch, uint32_t format, int width, int height,
                                                 const std::string& name) {
    // The software renderer's textures are its pictures in memory: written in place, in the window surface's
    // byte order, so that drawing copies them without converting each pixel. Other renderers take the bytes.
    const bool in_place = software_;
    SDL_Texture* t = SDL_CreateTexture(sdl(renderer_),
                                       texture_format_,
                                       in_place ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       width,
                                       height);
    if (!t) {
        log("SdlRenderer: cannot make a texture for %s: %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    void* pixels = nullptr;
    int texture_pitch = 0;
    if (in_place && SDL_LockTexture(t, nullptr, &pixels, &texture_pitch) == 0) {
        SDL_ConvertPixels(width, height, format, data, pitch, texture_format_, pixels, texture_pitch);
        SDL_UnlockTexture(t);
    } else if (format == texture_format_) {
        SDL_UpdateTexture(t, nullptr, data, pitch);
    } else {
        std::vector<uint8_t> converted(static_cast<size_t>(width) * height * 4);
        SDL_ConvertPixels(width, height, format, data, pitch, texture_format_, converted.data(), width * 4);
        SDL_UpdateTexture(t, nullptr, converted.data(), width * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto texture = make_ref<Texture>(t, width, height, name);
    // Pictures (not texts) learn where they are opaque, so that a frame leaves out what they hide.
    if (format == SDL_PIXELFORMAT_ABGR8888)
        texture->set_opaque_rows(find_opaque_rows(static_cast<const uint8_t*>(data), pitch, width, height));
    if (format == SDL_PIXELFORMAT_ABGR8888 && width * height <= kUniformCheckPixels) {
        const auto* rgba = static_cast<const uint8_t*>(data);
        bool uniform = true;
        for (int y = 0; y < height && uniform; ++y)
            for (int x = 0; x < width && uniform; ++x)
                uniform = std::memcmp(rgba + static_cast<size_t>(y) * pitch + x * 4, rgba, 4) == 0;
        if (uniform) texture->set_uniform_colour({rgba[0], rgba[1], rgba[2], rgba[3]});
    }
    return texture;
}

RefPtr<Texture> SdlRenderer::make_target(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(sdl(renderer_), texture_format_, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        log("SdlRenderer: cannot make a render target: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return make_ref<Texture>(t, width, height, "render-target");
}

bool SdlRenderer::push_target(Texture& target, float scale) {
    flush_shades();
    targets_.push_back({SDL_GetRenderTarget(sdl(renderer_)), scale_, offset_x_, offset_y_, visible_height_, clips_});
    if (SDL_SetRenderTarget(sdl(renderer_), static_cast<SDL_Texture*>(target.handle())) != 0) {
        targets_.pop_back();
        return false;
    }
    clips_.clear();
    SDL_RenderSetClipRect(sdl(renderer_), nullptr);
    set_view_mapping(scale, 0, 0, static_cast<float>(target.height()) / scale);
    SDL_SetRenderDrawColor(sdl(renderer_), 0, 0, 0, 0);
    SDL_RenderClear(sdl(renderer_));
    return true;
}

void SdlRenderer::pop_target() {
    flush_shades();
    if (targets_.empty()) return;
    SavedMapping m = std::move(targets_.back());
    targets_.pop_back();
    SDL_SetRenderTarget(sdl(renderer_), static_cast<SDL_Texture*>(m.target));
    set_view_mapping(m.scale, m.offset_x, m.offset_y, m.visible_height);
    clips_ = std::move(m.clips);
    apply_clip();
}

void* SdlRenderer::font(const TextStyle& style, int pixel_size) {
    int outline = static_cast<int>(std::lround(style.outline * scale_));
    auto key = std::make_tuple(style.font, style.bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        if (it->second.size != pixel_size && TTF_SetFontSize(static_cast<TTF_Font*>(it->second.font), pixel_size) == 0)
            it->second.size = pixel_size;
        return it->second.font;
    }
    TTF_Font* f = TTF_OpenFontIndex(font_file(style.font, style.bold), pixel_size, kSimplifiedChineseFace);
    if (!f) {
        log("SdlRenderer: cannot open font %s: %s", font_file(style.font, style.bold), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = {f, pixel_size};
    return f;
}

float SdlRenderer::measure_text(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return 0;
    // Measured at the design size, so the result does not depend on the window.
    TextStyle plain = style;
    plain.outline = 0;
    auto* f = static_cast<TTF_Font*>(font(plain, std::max(1, static_cast<int>(std::lround(style.size)))));
    if (!f) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    return static_cast<float>(w) + 2 * style.outline;
}

TextImage SdlRenderer::render_text(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    int px = std::max(1, static_cast<int>(std::lround(style.size * scale_)));
    auto* f = static_cast<TTF_Font*>(font(style, px));
    if (!f) return {};
    SDL_Surface* s = nullptr;
    if (style.outline > 0) {
        TextStyle inner = style;
        inner.outline = 0;
        auto* fi = static_cast<TTF_Font*>(font(inner, px));
        SDL_Surface* back = TTF_RenderUTF8_Blended(f, utf8.c_str(), to_sdl(style.outline_color));
        SDL_Surface* front = fi ? TTF_RenderUTF8_Blended(fi, utf8.c_str(), {255, 255, 255, 255}) : nullptr;
        if (back && front) {
            // The outline pass is drawn in its own colour; the fill pass is tinted white and coloured through
            // the vertex colour, so it is recoloured here to keep the outline's colour.
            SDL_SetSurfaceColorMod(front, style.color.r, style.color.g, style.color.b);
            SDL_Rect at{TTF_GetFontOutline(f), TTF_GetFontOutline(f), front->w, front->h};
            SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(front, nullptr, back, &at);
        }
        if (front) SDL_FreeSurface(front);
        s = back;
    } else {
        s = TTF_RenderUTF8_Blended(f, utf8.c_str(), to_sdl(style.color));
    }
    if (!s) return {};
    TextImage img;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    img.texture = texture_from_memory(s->pixels, s->pitch, s->format->format, s->w, s->h, "text");
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    img.size = {s->w / scale_, s->h / scale_};
    SDL_FreeSurface(s);
    return img;
}

Pixels SdlRenderer::read_frame() {
    flush_shades();
    if (frame_ && !SDL_GetRenderTarget(sdl(renderer_))) {
        // The window's own buffer is undefined after a present: the frame's texture holds what is on screen.
        SDL_SetRenderTarget(sdl(renderer_), static_cast<SDL_Texture*>(frame_));
        Pixels px = read_frame();
        SDL_SetRenderTarget(sdl(renderer_), nullptr);
        return px;
    }
    Size s = output_size();
    if (SDL_Texture* target = SDL_GetRenderTarget(sdl(renderer_))) {
        int w = 0, h = 0;
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        s = {static_cast<float>(w), static_cast<float>(h)};
    }
    Pixels px{static_cast<int>(s.width), static_cast<int>(s.height), {}};
    px.rgba.resize(static_cast<size_t>(px.width) * px.height * 4);
    if (SDL_RenderReadPixels(sdl(renderer_), nullptr, SDL_PIXELFORMAT_ABGR8888, px.rgba.data(), px.width * 4) != 0) {
        log("SdlRenderer: cannot read the frame: %s", SDL_GetError());
        return {};
    }
    return px;
}

namespace {
bool surface_to_pixels(SDL_Surface* s, Pixels& out) {
    if (!s) return false;
    if (s->format->format == SDL_PIXELFORMAT_RGB24) {
        // Opaque pictures (the backdrops) are widened in one pass, without a converted copy beside them.
        out.width = s->w;
        out.height = s->h;
        out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
        for (int y = 0; y < s->h; ++y) {
            const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * s->w * 4;
            for (int x = 0; x < s->w; ++x, src += 3, dst += 4)
                dst[0] = src[0], dst[1] = src[1], dst[2] = src[2], dst[3] = 255;
        }
        SDL_FreeSurface(s);
        return true;
    }
    // A picture already in our format is copied once, not converted first (large backdrops: the peak memory).
    SDL_Surface* rgba =
        s->format->format == SDL_PIXELFORMAT_ABGR8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    if (rgba != s) SDL_FreeSurface(s);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}
} // namespace

bool decode_image_file(const std::string& path, Pixels& out) { return surface_to_pixels(IMG_Load(path.c_str()), out); }

bool decode_image_bytes(const std::vector<uint8_t>& bytes, Pixels& out) {
    if (bytes.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return surface_to_pixels(rw ? IMG_Load_RW(rw, 1) : nullptr, out);
}

bool write_png(const std::string& path, const Pixels& px) {
    if (px.width <= 0 || px.height <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(px.rgba.data()), px.width, px.height, 32, px.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
}

bool write_jpg(const std::string& path, const Pixels& px, int quality) {
    if (px.width <= 0 || px.height <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(px.rgba.data()), px.width, px.height, 32, px.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    int rc = IMG_SaveJPG(s, path.c_str(), quality);
    SDL_FreeSurface(s);
    return rc == 0;
}

} // namespace engine

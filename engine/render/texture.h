#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

/// A picture held by the graphics backend. Pixel size is the picture's; the handle belongs to the backend.
class Texture : public Ref {
public:
    Texture(void* handle, int width, int height, std::string path);
    ~Texture() override;
    /// The backend's picture; a deferred picture is decoded first.
    void* handle() const {
        decode_if_deferred();
        return handle_;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixels the backend holds: fewer than the picture's own when it was decoded at the size it is shown.
    int pixel_width() const {
        decode_if_deferred();
        return pixel_width_;
    }
    int pixel_height() const {
        decode_if_deferred();
        return pixel_height_;
    }

    /// A picture file whose size is known from its header and whose pixels are decoded when they are first
    /// needed (drawn): a picture that is never shown costs no memory.
    static RefPtr<Texture> deferred(int width, int height, std::string path);
    bool is_deferred() const { return deferred_; }
    /// Gives a deferred picture the backend's picture of `decoded`, made from its pixels (which gives it up);
    /// `decoded` null: its file could not be decoded, and it stays without pixels.
    void take_decoded(Texture* decoded);
    /// Decodes one deferred picture; set by whoever makes them (the texture cache).
    static void (*decode_deferred)(Texture&);
    /// Gives the picture its own size back after it was decoded smaller; sprite frames and sizes stay in its
    /// own pixels, the backend maps them.
    void set_size(int width, int height) {
        width_ = width;
        height_ = height;
    }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& path() const { return path_; }
    /// A picture of one colour everywhere (a shade): drawn as a filled rectangle, however far it is stretched.
    bool uniform() const {
        decode_if_deferred();
        return uniform_;
    }
    Color4B uniform_colour() const {
        decode_if_deferred();
        return colour_;
    }
    void set_uniform_colour(Color4B c) {
        uniform_ = true;
        colour_ = c;
    }
    /// Each row's widest run of fully opaque pixels, in the pixels the backend holds (x from `begin` to before `end`).
    struct OpaqueRun {
        uint16_t begin = 0, end = 0;
    };
    void set_opaque_rows(std::vector<OpaqueRun> rows);
    /// Whether every held pixel of x0..x1, y0..y1 (ends excluded, y down) is fully opaque; false for a picture
    /// not decoded yet. Reading this never decodes it.
    bool opaque_within(int x0, int y0, int x1, int y1) const;
    /// Unique for the process's lifetime: a new picture never shares it with a dead one at the same address.
    uint64_t serial() const { return serial_; }

    /// Set by the backend: how its handles are destroyed.
    static void (*destroy_handle)(void*);

private:
    // Decoding fills in what the picture's file held all along: to its readers the picture is unchanged.
    void decode_if_deferred() const {
        if (deferred_ && decode_deferred) decode_deferred(const_cast<Texture&>(*this));
    }

    void* handle_;
    bool deferred_ = false;
    int width_, height_, pixel_width_, pixel_height_;
    std::string path_;
    uint64_t serial_;
    bool uniform_ = false;
    Color4B colour_;
    std::vector<OpaqueRun> opaque_rows_;
    bool all_opaque_ = false; // every row opaque from edge to edge (a backdrop): no row needs a look
};

/// The opaque runs of 4-byte pixels whose fourth byte is alpha, rows `pitch` bytes apart; none when no row has an
/// opaque pixel or the picture is too wide for a run.
std::vector<Texture::OpaqueRun> find_opaque_rows(const uint8_t* pixels, int pitch, int width, int height);

/// A part of a texture: a sprite frame. A frame of a sheet names a rectangle of its texture.
struct SpriteFrame {
    RefPtr<Texture> texture;
    Rect rect; // pixels, y down from the texture's top left
    explicit operator bool() const { return static_cast<bool>(texture); }
};

} // namespace engine

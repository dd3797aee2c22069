#pragma once
#include <cstdint>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

/// A picture held by the graphics backend. Pixel size is the picture's; the handle belongs to the backend.
class Texture : public Ref {
public:
    Texture(void* handle, int width, int height, std::string path);
    ~Texture() override;
    void* handle() const { return handle_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixels the backend holds: fewer than the picture's own when it was decoded at the size it is shown.
    int pixel_width() const { return pixel_width_; }
    int pixel_height() const { return pixel_height_; }
    /// Gives the picture its own size back after it was decoded smaller; sprite frames and sizes stay in its
    /// own pixels, the backend maps them.
    void set_size(int width, int height) {
        width_ = width;
        height_ = height;
    }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& path() const { return path_; }
    /// A picture of one colour everywhere (a shade): drawn as a filled rectangle, however far it is stretched.
    bool uniform() const { return uniform_; }
    Color4B uniform_colour() const { return colour_; }
    void set_uniform_colour(Color4B c) {
        uniform_ = true;
        colour_ = c;
    }
    /// Unique for the process's lifetime: a new picture never shares it with a dead one at the same address.
    uint64_t serial() const { return serial_; }

    /// Set by the backend: how its handles are destroyed.
    static void (*destroy_handle)(void*);

private:
    void* handle_;
    int width_, height_, pixel_width_, pixel_height_;
    std::string path_;
    uint64_t serial_;
    bool uniform_ = false;
    Color4B colour_;
};

/// A part of a texture: a sprite frame. A frame of a sheet names a rectangle of its texture.
struct SpriteFrame {
    RefPtr<Texture> texture;
    Rect rect; // pixels, y down from the texture's top left
    explicit operator bool() const { return static_cast<bool>(texture); }
};

} // namespace engine

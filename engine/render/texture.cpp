#include "engine/render/texture.h"

#include <atomic>

namespace engine {

void (*Texture::destroy_handle)(void*) = nullptr;
void (*Texture::decode_deferred)(Texture&) = nullptr;

namespace {
std::atomic<uint64_t> g_texture_serial{0};
} // namespace

Texture::Texture(void* handle, int width, int height, std::string path)
    : handle_(handle),
      width_(width),
      height_(height),
      pixel_width_(width),
      pixel_height_(height),
      path_(std::move(path)),
      serial_(++g_texture_serial) {}

RefPtr<Texture> Texture::deferred(int width, int height, std::string path) {
    auto t = make_ref<Texture>(nullptr, width, height, std::move(path));
    t->deferred_ = true;
    return t;
}

void Texture::take_decoded(Texture* decoded) {
    deferred_ = false;
    if (!decoded) return;
    if (handle_ && destroy_handle) destroy_handle(handle_);
    handle_ = decoded->handle_;
    decoded->handle_ = nullptr;
    pixel_width_ = decoded->pixel_width_;
    pixel_height_ = decoded->pixel_height_;
    uniform_ = decoded->uniform_;
    colour_ = decoded->colour_;
}

Texture::~Texture() {
    if (handle_ && destroy_handle) destroy_handle(handle_);
}

} // namespace engine

#include "engine/render/texture.h"

#include <atomic>

namespace engine {

void (*Texture::destroy_handle)(void*) = nullptr;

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

Texture::~Texture() {
    if (handle_ && destroy_handle) destroy_handle(handle_);
}

} // namespace engine

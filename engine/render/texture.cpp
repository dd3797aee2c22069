#include "engine/render/texture.h"

namespace engine {

void (*Texture::destroy_handle)(void*) = nullptr;

Texture::Texture(void* handle, int width, int height, std::string path)
    : handle_(handle), width_(width), height_(height), path_(std::move(path)) {}

Texture::~Texture() {
    if (handle_ && destroy_handle) destroy_handle(handle_);
}

} // namespace engine

#include "baker/png_file.h"

#include <unistd.h>

#include <mutex>

#include <SDL.h>
#include <SDL_image.h>

namespace baker {

namespace fs = std::filesystem;

bool write_png_atomically(const fs::path& path, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "no pixels to write to " + path.string();
        return false;
    }
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = std::string("cannot hold the picture: ") + SDL_GetError();
        return false;
    }
    fs::path temp = path;
    temp += ".part" + std::to_string(::getpid());
    // SDL_image starts its PNG writer on first use without a lock; pages are small, so they are written one at a time.
    static std::mutex writer;
    std::unique_lock lock(writer);
    const int rc = IMG_SavePNG(surface, temp.c_str());
    lock.unlock();
    SDL_FreeSurface(surface);
    if (rc != 0) {
        error = "cannot write " + temp.string() + ": " + IMG_GetError();
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace baker

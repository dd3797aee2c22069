/*
 * Catches files dropped on the window and turns a picture into a JPEG. An SDL event watch hands
 * the path to PhotoDrop, which keeps the latest one under a mutex until it is taken or forgotten.
 * store_picture does not touch that state: it gets a surface by loading or drawing, makes the
 * folder and saves.
 */
#include "app_helper_photo.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

namespace desktop {
namespace {

constexpr int kSampleSize = 480;
constexpr int kJpegQuality = 90;

// SDL may call a watch on the thread that adds the event, which is why PhotoDrop locks its path.
int on_event(void* self, SDL_Event* event) {
    // The queue's reader owns event->drop.file; only a copy is kept.
    if (event->type == SDL_DROPFILE && event->drop.file) static_cast<PhotoDrop*>(self)->dropped(event->drop.file);
    return 1;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// A jade disc on a warm gradient: plainly a stand-in, yet a real picture to crop and upload.
Surface sample_picture() {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, kSampleSize, kSampleSize, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return s;
    const float centre = kSampleSize / 2.0f, radius = kSampleSize * 0.32f;
    for (int y = 0; y < kSampleSize; ++y) {
        // Rows are stepped by `pitch`, since a surface may pad them beyond four bytes a pixel.
        auto* row = reinterpret_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < kSampleSize; ++x) {
            float dx = static_cast<float>(x) - centre, dy = static_cast<float>(y) - centre;
            bool disc = std::sqrt(dx * dx + dy * dy) < radius;
            Uint8* p = row + x * 4;
            // Red falls from 240 in the top row to 161 in the last (479 * 80 / 480 = 79); green
            // falls likewise from left to right, 200 to 137.
            p[0] = disc ? 0x2f : static_cast<Uint8>(0xf0 - y * 0x50 / kSampleSize);
            p[1] = disc ? 0x8f : static_cast<Uint8>(0xc8 - x * 0x40 / kSampleSize);
            p[2] = disc ? 0x6c : 0x7a;
            p[3] = 0xff;
        }
    }
    return s;
}

} // namespace

PhotoDrop::PhotoDrop() { SDL_AddEventWatch(on_event, this); }
// SDL finds the watch by function and pointer together; it must go before the object does, or SDL
// would call into freed memory.
PhotoDrop::~PhotoDrop() { SDL_DelEventWatch(on_event, this); }

std::string PhotoDrop::take() {
    std::lock_guard lock(mutex_);
    // Reading and clearing under one lock hands a dropped file out once.
    return std::exchange(path_, {});
}

void PhotoDrop::forget() {
    std::lock_guard lock(mutex_);
    path_.clear();
}

void PhotoDrop::dropped(std::string path) {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
}

bool store_picture(const std::string& source, const std::string& target, std::string& error) {
    Surface picture(source.empty() ? sample_picture().release() : IMG_Load(source.c_str()));
    if (!picture) {
        error = source.empty() ? std::string("cannot draw the sample picture")
                               : source + " is not a picture (" + IMG_GetError() + ")";
        return false;
    }
    std::error_code ec;
    // `ec` is not looked at: when the folder is missing after this, the save fails and gives the
    // reason.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    if (IMG_SaveJPG(picture.get(), target.c_str(), kJpegQuality) != 0) {
        error = std::string("cannot write ") + target + ": " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace desktop

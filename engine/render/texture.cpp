/*
 * Owns a picture's backend handle and answers whether a rectangle of it is fully opaque. Handles
 * are freed through a hook that the backend installs, so nothing here depends on its types. A
 * deferred texture starts with a size but no handle, and take_decoded later fills it in place.
 * find_opaque_rows scans 4-byte pixels into one run per row, set_opaque_rows stores such runs, and
 * opaque_within reads them.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

void (*Texture::destroy_handle)(void*) = nullptr;
void (*Texture::decode_deferred)(Texture&) = nullptr;

namespace {
// Incremented before use, so the first serial is 1; being atomic, it gives distinct numbers across
// threads.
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

// Moves the handle out of `decoded`, whose destructor then finds null and frees nothing. Width,
// height and serial stay as they were; only the pixel size changes. A null `decoded` just ends the
// deferred state.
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
    opaque_rows_ = std::move(decoded->opaque_rows_);
    all_opaque_ = decoded->all_opaque_;
}

// Compares with pixel_width_, so the pixel size must be set first. When every run is full, one
// flag replaces the list.
void Texture::set_opaque_rows(std::vector<OpaqueRun> rows) {
    all_opaque_ = !rows.empty() && std::all_of(rows.begin(), rows.end(), [&](const OpaqueRun& r) {
        return r.begin == 0 && r.end == pixel_width_;
    });
    opaque_rows_ = all_opaque_ ? std::vector<OpaqueRun>{} : std::move(rows);
}

// Bounds are half-open: a row run of 2 to 10 covers x 3 to 8 but not 1 to 8.
bool Texture::opaque_within(int x0, int y0, int x1, int y1) const {
    if (deferred_ || x0 >= x1 || y0 >= y1 || x0 < 0 || y0 < 0) return false;
    if (all_opaque_) return x1 <= pixel_width_ && y1 <= pixel_height_;
    if (static_cast<size_t>(y1) > opaque_rows_.size()) return false;
    for (int y = y0; y < y1; ++y)
        if (opaque_rows_[y].begin > x0 || opaque_rows_[y].end < x1) return false;
    return true;
}

std::vector<Texture::OpaqueRun> find_opaque_rows(const uint8_t* pixels, int pitch, int width, int height) {
    std::vector<Texture::OpaqueRun> rows;
    if (!pixels || width <= 0 || height <= 0 || width > 0xffff) return rows;
    rows.resize(static_cast<size_t>(height));
    bool any = false;
    // Alpha is byte 3 of each pixel, so on a little-endian machine this mask tests two pixels at
    // once.
    constexpr uint64_t kAlphas = 0xff000000ff000000ull;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
        int x = 0;
        // Two pixels at a time while the row is opaque (nearly every row of a backdrop).
        for (; x + 2 <= width; x += 2) {
            uint64_t two;
            std::memcpy(&two, row + x * 4, sizeof two);
            if ((two & kAlphas) != kAlphas) break;
        }
        // An odd width leaves one pixel over: at width 5 the loop stops at x = 4 and byte 19
        // decides.
        if (x + 2 > width && (x == width || row[x * 4 + 3] == 255)) {
            rows[y] = {0, static_cast<uint16_t>(width)};
            any = true;
            continue;
        }
        int best_begin = 0, best_end = 0;
        for (int begin = 0; begin < width;) {
            while (begin < width && row[begin * 4 + 3] != 255) ++begin;
            int end = begin;
            while (end < width && row[end * 4 + 3] == 255) ++end;
            // Strictly longer wins, so the leftmost of equal runs is kept.
            if (end - begin > best_end - best_begin) best_begin = begin, best_end = end;
            begin = end;
        }
        rows[y] = {static_cast<uint16_t>(best_begin), static_cast<uint16_t>(best_end)};
        any = any || best_end > best_begin;
    }
    if (!any) rows.clear();
    return rows;
}

Texture::~Texture() {
    if (handle_ && destroy_handle) destroy_handle(handle_);
}

} // namespace engine

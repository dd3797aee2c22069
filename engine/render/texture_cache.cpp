#include "engine/render/texture_cache.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fstream>
#include <iterator>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <rapidjson/document.h>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/scaled_decode.h"
#include "engine/scene/director.h"

namespace engine {

struct TextureCache::Async {
    struct Request {
        unsigned id;
        std::string path;
        std::function<void(Texture*)> done;
        bool decoded = false;
        bool ok = false;
        ScaledPicture picture;
    };
    std::mutex mutex;
    std::condition_variable idle;
    std::deque<Request> queue;  // in request order
    int workers = 0;
    unsigned next_id = 0;
};

namespace {
constexpr int kLargeBufferBytes = 4 << 20;

/// Width × height from a PNG file's header; 0 for a file that is no PNG.
uint64_t png_pixel_count(const std::string& full_path) {
    unsigned char h[24] = {};
    std::ifstream in(full_path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return 0;
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), h) || !std::equal(h + 12, h + 16, "IHDR")) return 0;
    auto be32 = [&](int at) {
        return uint64_t{h[at]} << 24 | uint64_t{h[at + 1]} << 16 | uint64_t{h[at + 2]} << 8 | h[at + 3];
    };
    return be32(16) * be32(20);
}
} // namespace

TextureCache::TextureCache() : async_(std::make_shared<Async>()) {
#ifdef __GLIBC__
    // Decoded pictures are megabytes each and live only on their way into a texture. glibc raises its mapping
    // threshold to the size of the first such buffer freed, and later ones then come from the heap, where the
    // freed space stays resident (26 MB by the lobby). A fixed threshold gives each back when it is freed.
    mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
#endif
}

TextureCache::~TextureCache() { wait_for_workers(); }

void TextureCache::wait_for_workers() {
    std::unique_lock lock(async_->mutex);
    async_->idle.wait(lock, [&] { return async_->workers == 0; });
}

namespace {
RefPtr<Texture> texture_from(const ScaledPicture& picture, const std::string& path) {
    const Pixels& px = picture.pixels;
    RefPtr<Texture> t;
    if (Renderer* r = Director::instance().renderer()) t = r->texture_from_pixels(px, path);
    else t = make_ref<Texture>(nullptr, px.width, px.height, path);
    if (t) t->set_size(picture.width, picture.height);
    return t;
}

/// How much smaller than their own size pictures are decoded: pictures are made for the design resolution, and a
/// smaller window shows them at its pixels per design unit. Nearly full size is decoded at full size.
float decode_scale() {
    constexpr float kFullSizeFrom = 0.95f;
    const View* view = Director::instance().view();
    const float scale = view ? view->scale() : 1.0f;
    return scale > 0 && scale < kFullSizeFrom ? scale : 1.0f;
}
} // namespace

RefPtr<Texture> TextureCache::make_texture(const std::string& path, bool report_missing) {
    ScaledPicture picture;
    if (!decode_image_file_scaled(Director::instance().files().full_path(path), decode_scale(), picture)) {
        if (report_missing) Director::instance().report_missing_asset(path);
        return nullptr;
    }
    return texture_from(picture, path);
}

RefPtr<Texture> TextureCache::add_image(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = textures_.find(path); it != textures_.end()) {
        taken_.insert(path);
        return it->second;
    }
    auto t = make_texture(path, true);
    if (t) {
        textures_[path] = t;
        taken_.insert(path);
    }
    return t;
}

void TextureCache::remove_unused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->reference_count() == 1 && taken_.erase(it->first)) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

RefPtr<Texture> TextureCache::reload(const std::string& path) {
    textures_.erase(path);
    return add_image(path);
}

RefPtr<Texture> TextureCache::find(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::remove(const std::string& path) {
    textures_.erase(path);
    taken_.erase(path);
}

void TextureCache::clear() {
    textures_.clear();
    taken_.clear();
    frames_.clear();
}

size_t TextureCache::pending_async() const {
    std::lock_guard lock(async_->mutex);
    return async_->queue.size();
}

void TextureCache::add_image_async(const std::string& path, std::function<void(Texture*)> done) {
    unsigned id;
    {
        std::lock_guard lock(async_->mutex);
        id = ++async_->next_id;
        async_->queue.push_back({id, path, std::move(done)});
        ++async_->workers;
    }
    std::string full = Director::instance().files().full_path(path);
    std::thread([a = async_, id, full, scale = decode_scale(), this] {
        ScaledPicture picture;
        bool ok = decode_image_file_scaled(full, scale, picture);
        {
            std::lock_guard lock(a->mutex);
            for (auto& r : a->queue)
                if (r.id == id) {
                    r.decoded = true;
                    r.ok = ok;
                    r.picture = std::move(picture);
                }
        }
        // The cache lives as long as the director; the posted call runs on the engine thread.
        Director::instance().post([this, a] {
            if (a.get() == async_.get()) deliver_ready();
        });
        std::lock_guard lock(a->mutex);
        if (--a->workers == 0) a->idle.notify_all();
    }).detach();
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    FileUtils& files = Director::instance().files();
    std::vector<std::string> wanted, full;
    for (const std::string& path : paths) {
        if (path.empty() || textures_.count(path) || frames_.count(path)) continue;
        if (std::find(wanted.begin(), wanted.end(), path) != wanted.end() || !files.exists(path)) continue;
        wanted.push_back(path);
        full.push_back(files.full_path(path));
    }
    if (wanted.size() < 2) return;  // one picture is decoded as fast where it is asked for
    // The largest first: a big picture started last would keep the others' workers idle while it decodes.
    std::vector<size_t> order(wanted.size());
    std::vector<uint64_t> pixels(wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) order[i] = i, pixels[i] = png_pixel_count(full[i]);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pixels[a] > pixels[b]; });
    struct Decoded {
        size_t index;
        bool ok;
        ScaledPicture picture;
    };
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Decoded> done;
    size_t next = 0;
    const float scale = decode_scale();
    // Few workers: each holds a decoded picture until this thread has made its texture.
    const size_t workers = std::min<size_t>(wanted.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> pool;
    for (size_t w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            for (;;) {
                size_t i;
                {
                    std::lock_guard lock(mutex);
                    if (next == full.size()) return;
                    i = order[next++];
                }
                Decoded d{i, false, {}};
                d.ok = decode_image_file_scaled(full[i], scale, d.picture);
                std::lock_guard lock(mutex);
                done.push_back(std::move(d));
                ready.notify_one();
            }
        });
    }
    for (size_t made = 0; made < wanted.size(); ++made) {
        Decoded d;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return !done.empty(); });
            d = std::move(done.front());
            done.pop_front();
        }
        if (d.ok)
            if (auto t = texture_from(d.picture, wanted[d.index])) textures_[wanted[d.index]] = t;
    }
    for (auto& t : pool) t.join();
}

void TextureCache::deliver_ready() {
    for (;;) {
        Async::Request r;
        {
            std::lock_guard lock(async_->mutex);
            if (async_->queue.empty() || !async_->queue.front().decoded) return;
            r = std::move(async_->queue.front());
            async_->queue.pop_front();
        }
        RefPtr<Texture> t;
        if (r.ok) {
            t = find(r.path);
            if (!t) {
                t = texture_from(r.picture, r.path);
                textures_[r.path] = t;
            }
        } else {
            Director::instance().report_missing_asset(r.path);
        }
        if (r.done) r.done(t.get());
    }
}

bool TextureCache::add_sprite_frames(const std::string& frames_path, const std::string& picture_path) {
    auto text = Director::instance().files().read_text(frames_path);
    if (!text) {
        Director::instance().report_missing_asset(frames_path);
        return false;
    }
    rapidjson::Document doc;
    doc.Parse(text->c_str(), text->size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("frames") || !doc["frames"].IsObject()) {
        log("TextureCache: %s is not a frame list", frames_path.c_str());
        return false;
    }
    std::string picture = picture_path;
    if (picture.empty() && doc.HasMember("picture") && doc["picture"].IsString()) picture = doc["picture"].GetString();
    auto texture = add_image(picture);
    if (!texture) return false;
    for (auto& m : doc["frames"].GetObject()) {
        const auto& v = m.value;
        if (!v.IsArray() || v.Size() != 4 || !v[0].IsNumber() || !v[1].IsNumber() || !v[2].IsNumber() ||
            !v[3].IsNumber()) {
            log("TextureCache: %s: frame %s is not [x, y, w, h]", frames_path.c_str(), m.name.GetString());
            continue;
        }
        frames_[m.name.GetString()] = SpriteFrame{
            texture, {{v[0].GetFloat(), v[1].GetFloat()}, {v[2].GetFloat(), v[3].GetFloat()}}};
    }
    return true;
}

SpriteFrame TextureCache::sprite_frame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? SpriteFrame{} : it->second;
}

} // namespace engine

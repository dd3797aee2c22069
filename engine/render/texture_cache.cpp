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
    std::deque<Request> queue; // in request order
    int workers = 0;
    unsigned next_id = 0;
};

/// Pictures asked for ahead, decoded by a few workers, the largest first. A picture stays here from its request
/// until the engine thread makes its texture: when a node asks for it, or when a worker's post says it is done.
struct TextureCache::Ahead {
    struct Item {
        std::string path, full;
        uint64_t pixels = 0;
        bool started = false, done = false, ok = false;
        ScaledPicture picture;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Item> items;
    int workers = 0;

    Item* find(const std::string& path) {
        for (Item& i : items)
            if (i.path == path) return &i;
        return nullptr;
    }
};

namespace {
constexpr int kLargeBufferBytes = 256 << 10;

struct PngSize {
    uint64_t width = 0, height = 0;
};

/// Width and height from a PNG file's header; zero for a file that is no PNG.
PngSize png_size(const std::string& full_path) {
    unsigned char h[24] = {};
    std::ifstream in(full_path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {};
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), h) || !std::equal(h + 12, h + 16, "IHDR")) return {};
    auto be32 = [&](int at) {
        return uint64_t{h[at]} << 24 | uint64_t{h[at + 1]} << 16 | uint64_t{h[at + 2]} << 8 | h[at + 3];
    };
    return {be32(16), be32(20)};
}

uint64_t png_pixel_count(const std::string& full_path) {
    const PngSize s = png_size(full_path);
    return s.width * s.height;
}

// Pictures of the screen's size (backdrops) are what a scene shows first and the longest to decode: they start
// decoding when they are taken, so that the first frame that shows them waits for what is left.
constexpr uint64_t kDecodedAtOncePixels = 1000 * 1000;

// The largest side a picture is taken for before it is decoded; its decoder refuses larger ones anyway.
constexpr uint64_t kLargestDeferredSide = 1u << 14;
} // namespace

TextureCache::TextureCache() : async_(std::make_shared<Async>()), ahead_(std::make_shared<Ahead>()) {
#ifdef __GLIBC__
    // Decoded pictures are up to megabytes each and live only on their way into a texture. glibc raises its
    // mapping threshold to the size of the first such buffer freed, and later ones then come from the heap (or a
    // worker's arena), where the freed space stays resident (26 MB by the lobby). A fixed, low threshold gives
    // each back when it is freed.
    mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
#endif
    Texture::decode_deferred = [](Texture& t) { Director::instance().textures().decode({&t}); };
}

TextureCache::~TextureCache() { wait_for_workers(); }

void TextureCache::wait_for_workers() {
    {
        std::unique_lock lock(async_->mutex);
        async_->idle.wait(lock, [&] { return async_->workers == 0; });
    }
    std::unique_lock lock(ahead_->mutex);
    ahead_->changed.wait(lock, [&] { return ahead_->workers == 0; });
}

namespace {
RefPtr<Texture> texture_from(const ScaledPicture& picture, const std::string& path) {
    const Pixels& px = picture.pixels;
    RefPtr<Texture> t;
    if (Renderer* r = Director::instance().renderer())
        t = r->texture_from_pixels(px, path);
    else
        t = make_ref<Texture>(nullptr, px.width, px.height, path);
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
    auto t = adopt_ahead(&path); // being decoded ahead: wait for that one only
    if (!t) t = take_picture(path, true);
    if (t) {
        textures_[path] = t;
        taken_.insert(path);
    }
    return t;
}

RefPtr<Texture> TextureCache::take_picture(const std::string& path, bool report_missing) {
    const PngSize size = png_size(Director::instance().files().full_path(path));
    if (size.width == 0 || size.height == 0 || size.width > kLargestDeferredSide || size.height > kLargestDeferredSide)
        return make_texture(path, report_missing);
    if (size.width * size.height >= kDecodedAtOncePixels) decode_ahead({path}, 1);
    return Texture::deferred(static_cast<int>(size.width), static_cast<int>(size.height), path);
}

void TextureCache::decode(const std::vector<Texture*>& textures) {
    struct Job {
        Texture* texture;
        std::string full;
        bool ok = false;
        ScaledPicture picture;
    };
    std::vector<Job> jobs;
    for (Texture* t : textures) {
        if (!t || !t->is_deferred()) continue;
        bool ahead = false;
        {
            std::lock_guard lock(ahead_->mutex);
            ahead = ahead_->find(t->path()) != nullptr;
        }
        if (ahead) adopt_ahead(&t->path()); // decoded ahead: waits for that one only, and it gets its pixels
        if (!t->is_deferred()) continue;
        if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.texture == t; })) continue;
        jobs.push_back({t, Director::instance().files().full_path(t->path())});
    }
    if (jobs.empty()) return;
    // The largest first: a big picture started last would keep the other workers idle while it decodes.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return static_cast<long>(a.texture->width()) * a.texture->height() >
               static_cast<long>(b.texture->width()) * b.texture->height();
    });
    const float scale = decode_scale();
    const size_t most = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    const size_t workers = std::min(most, jobs.size());
    // Workers decode; this thread makes each texture as soon as its pixels are there and lets the pixels go, so
    // that few decoded pictures wait beside their textures.
    std::mutex mutex;
    std::condition_variable decoded;
    std::deque<size_t> ready;
    size_t next = 0;
    auto work = [&] {
        for (;;) {
            size_t i;
            {
                std::lock_guard lock(mutex);
                if (next == jobs.size()) return;
                i = next++;
            }
            jobs[i].ok = decode_image_file_scaled(jobs[i].full, scale, jobs[i].picture);
            {
                std::lock_guard lock(mutex);
                ready.push_back(i);
            }
            decoded.notify_one();
        }
    };
    std::vector<std::thread> helpers;
    if (workers == 1)
        work(); // one picture is decoded as fast here
    else
        for (size_t w = 0; w < workers; ++w) helpers.emplace_back(work);
    for (size_t made_count = 0; made_count < jobs.size(); ++made_count) {
        size_t i;
        {
            std::unique_lock lock(mutex);
            decoded.wait(lock, [&] { return !ready.empty(); });
            i = ready.front();
            ready.pop_front();
        }
        Job& job = jobs[i];
        RefPtr<Texture> made;
        if (job.ok) made = texture_from(job.picture, job.texture->path());
        job.picture = {};
        if (!job.ok) Director::instance().report_missing_asset(job.texture->path());
        job.texture->take_decoded(made.get());
    }
    for (std::thread& h : helpers) h.join();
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
    {
        std::unique_lock lock(ahead_->mutex);
        ahead_->changed.wait(lock, [&] { return ahead_->workers == 0; });
        ahead_->items.clear();
    }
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

void TextureCache::prefetch_soon(const std::vector<std::string>& paths) { decode_ahead(paths, 2); }

void TextureCache::decode_ahead(const std::vector<std::string>& paths, size_t least) {
    FileUtils& files = Director::instance().files();
    std::vector<Ahead::Item> wanted;
    {
        std::lock_guard lock(ahead_->mutex);
        for (const std::string& path : paths) {
            if (path.empty() || textures_.count(path) || frames_.count(path) || ahead_->find(path)) continue;
            if (std::any_of(wanted.begin(), wanted.end(), [&](const Ahead::Item& i) { return i.path == path; }))
                continue;
            if (!files.exists(path)) continue;
            Ahead::Item item;
            item.path = path;
            item.full = files.full_path(path);
            item.pixels = png_pixel_count(item.full);
            wanted.push_back(std::move(item));
        }
    }
    if (wanted.size() < least) return; // one picture alone is decoded as fast where it is asked for
    // The largest first: a big picture started last would keep the others' workers idle while it decodes.
    std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.pixels > b.pixels; });
    const float scale = decode_scale();
    const int most = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    int start = 0;
    {
        std::lock_guard lock(ahead_->mutex);
        for (auto& item : wanted) ahead_->items.push_back(std::move(item));
        start = std::min<int>(most - ahead_->workers, static_cast<int>(wanted.size()));
        ahead_->workers += std::max(0, start);
    }
    for (int w = 0; w < start; ++w) {
        std::thread([a = ahead_, scale, this] {
            for (;;) {
                Ahead::Item* item = nullptr;
                std::string full;
                {
                    std::lock_guard lock(a->mutex);
                    for (Ahead::Item& i : a->items)
                        if (!i.started) {
                            item = &i;
                            break;
                        }
                    if (!item) {
                        if (--a->workers == 0) a->changed.notify_all();
                        return;
                    }
                    item->started = true;
                    full = item->full;
                }
                ScaledPicture picture;
                const bool ok = decode_image_file_scaled(full, scale, picture);
                {
                    std::lock_guard lock(a->mutex);
                    // Items are only taken out once done: this one is where it was.
                    item->ok = ok;
                    item->picture = std::move(picture);
                    item->done = true;
                }
                a->changed.notify_all();
                // The cache lives as long as the director; the posted call runs on the engine thread.
                Director::instance().post([this, a] {
                    if (a.get() == ahead_.get()) adopt_ahead(nullptr);
                });
            }
        }).detach();
    }
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    FileUtils& files = Director::instance().files();
    for (const std::string& path : paths) {
        if (path.empty() || textures_.count(path) || frames_.count(path) || !files.exists(path)) continue;
        {
            std::lock_guard lock(ahead_->mutex);
            if (ahead_->find(path)) continue;
        }
        if (RefPtr<Texture> t = take_picture(path, false)) textures_[path] = t;
    }
}

RefPtr<Texture> TextureCache::adopt_ahead(const std::string* wait_for) {
    std::vector<Ahead::Item> done;
    {
        std::unique_lock lock(ahead_->mutex);
        if (wait_for) {
            Ahead::Item* item = ahead_->find(*wait_for);
            if (!item) return nullptr;
            ahead_->changed.wait(lock, [&] { return item->done; });
        }
        // Every finished picture is taken now, so that few wait as pixels beside their textures. Items leave from
        // the front only; one finished further back leaves a husk in its place, so that no item a worker is
        // decoding moves (a deque keeps the others in place).
        for (Ahead::Item& item : ahead_->items)
            if (item.done && !item.path.empty()) {
                done.push_back(std::move(item));
                item.path.clear();
                item.picture = {};
            }
        while (!ahead_->items.empty() && ahead_->items.front().done) ahead_->items.pop_front();
    }
    RefPtr<Texture> wanted;
    for (Ahead::Item& d : done) {
        if (d.path.empty() || !d.ok) continue;
        RefPtr<Texture> t = find(d.path);
        if (t && t->is_deferred()) { // taken while it was decoded ahead: it gets these pixels
            RefPtr<Texture> made = texture_from(d.picture, d.path);
            if (made) t->take_decoded(made.get());
        }
        if (!t) t = texture_from(d.picture, d.path);
        if (!t) continue;
        textures_[d.path] = t;
        if (wait_for && d.path == *wait_for) wanted = t;
    }
    return wanted;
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
        frames_[m.name.GetString()] =
            SpriteFrame{texture, {{v[0].GetFloat(), v[1].GetFloat()}, {v[2].GetFloat(), v[3].GetFloat()}}};
    }
    return true;
}

SpriteFrame TextureCache::sprite_frame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? SpriteFrame{} : it->second;
}

} // namespace engine

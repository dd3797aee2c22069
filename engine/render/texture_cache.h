#pragma once
// Pictures by path, loaded once. Asynchronous loads decode on a worker thread and complete on the engine thread
// in request order, failed ones too (with a null texture).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();

    /// The texture of a picture file, or null (logged and counted as missing). A PNG file's pixels are decoded
    /// when they are first needed (see `decode`); one whose pixels cannot be decoded then is counted as missing
    /// then, and draws nothing.
    RefPtr<Texture> add_image(const std::string& path);
    /// Decodes those of `textures` that are deferred, several at a time on worker threads and the largest first
    /// (the pictures a frame is about to draw for the first time).
    void decode(const std::vector<Texture*>& textures);
    /// Loads again from the file (a downloaded picture that changed on disk).
    RefPtr<Texture> reload(const std::string& path);
    void add_image_async(const std::string& path, std::function<void(Texture*)> done);
    /// Caches those of `paths` that are neither cached nor sprite frames, as `add_image` takes them: a PNG file
    /// is sized from its header and decoded when a frame first shows it (see `decode`), any other picture now.
    /// A path that names no file, or no picture, is left alone: `add_image` reports it when it is asked for.
    void prefetch(const std::vector<std::string>& paths);
    /// As `prefetch`, but returns at once: `add_image` of one of `paths` waits for that picture only, and the
    /// others are cached on this thread as their decodes end.
    void prefetch_soon(const std::vector<std::string>& paths);
    RefPtr<Texture> find(const std::string& path) const;
    void remove(const std::string& path);
    void clear();
    /// Drops the pictures that nodes took and hold no more: the screen shows them no more. Pictures loaded ahead
    /// (preloads, prefetches) that nothing has taken yet stay.
    void remove_unused();

    /// Loads a sprite sheet: `frames_path` lists frames of the picture `picture_path` (our JSON frame list).
    bool add_sprite_frames(const std::string& frames_path, const std::string& picture_path = {});
    SpriteFrame sprite_frame(const std::string& name) const;
    size_t texture_count() const { return textures_.size(); }
    size_t pending_async() const;

    /// Waits for every worker (at exit, and in tests).
    void wait_for_workers();

private:
    struct Async;
    struct Ahead;
    RefPtr<Texture> make_texture(const std::string& path, bool report_missing);
    /// A texture for the picture file `path` as `add_image` makes it; null when the file is no picture.
    RefPtr<Texture> take_picture(const std::string& path, bool report_missing);
    /// Starts decoding those of `paths` that are neither cached nor sprite frames nor on their way, when at least
    /// `least` of them are, on worker threads.
    void decode_ahead(const std::vector<std::string>& paths, size_t least);
    void deliver_ready();
    /// Caches the pictures decoded ahead that are done; with `wait_for`, first waits for that one when it is
    /// being decoded ahead, and returns its texture (null when it is not, or failed).
    RefPtr<Texture> adopt_ahead(const std::string* wait_for);

    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> taken_; // paths handed out by add_image
    std::map<std::string, SpriteFrame> frames_;
    std::shared_ptr<Async> async_;
    std::shared_ptr<Ahead> ahead_;
};

} // namespace engine

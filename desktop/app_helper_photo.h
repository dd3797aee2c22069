#pragma once
// Camera and gallery on the desktop: a picture file dropped on the window, or a sample picture drawn here.
#include <mutex>
#include <string>

namespace desktop {

/// Remembers the last file dropped on the window.
class PhotoDrop {
public:
    PhotoDrop();
    ~PhotoDrop();
    PhotoDrop(const PhotoDrop&) = delete;
    PhotoDrop& operator=(const PhotoDrop&) = delete;

    /// The file dropped since the last `take` or `forget`, or "".
    std::string take();
    void forget();
    void dropped(std::string path);

private:
    std::mutex mutex_;
    std::string path_;
};

/// Writes the picture in `source` (any format SDL_image reads), or a sample picture when `source` is empty, as a
/// JPEG file at `target`, creating its folder. On failure returns false with the reason in `error`.
bool store_picture(const std::string& source, const std::string& target, std::string& error);

} // namespace desktop

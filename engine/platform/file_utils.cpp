/*
 * Reads and changes files through streams and std::filesystem, reporting failure by the return
 * value. exists(), read() and read_text() resolve their path with full_path(), while the writing
 * and directory methods take the path as given, so a relative one there is not looked up below the
 * asset root.
 */
#include "engine/platform/file_utils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace fs = std::filesystem;

namespace {
// An empty path stays empty rather than turning into the root "/".
std::string with_slash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}
} // namespace

void FileUtils::set_asset_root(std::string root) { asset_root_ = with_slash(std::move(root)); }

void FileUtils::set_writable_path(std::string path) { writable_path_ = with_slash(std::move(path)); }

std::string FileUtils::full_path(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    return asset_root_ + path;
}

bool FileUtils::exists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(full_path(path), ec);
}

std::optional<std::vector<uint8_t>> FileUtils::read(const std::string& path) const {
    std::ifstream in(full_path(path), std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, unlike the nullopt of a file that cannot be opened.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> FileUtils::read_text(const std::string& path) const {
    auto bytes = read(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool FileUtils::write(const std::string& absolute_path, const std::vector<uint8_t>& bytes) const {
    std::string tmp = absolute_path + ".tmp";
    {
        // The stream's scope ends before the rename, so the file is flushed and closed by then.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    return rename(tmp, absolute_path);
}

bool FileUtils::rename(const std::string& from, const std::string& to) const {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool FileUtils::remove(const std::string& absolute_path) const {
    std::error_code ec;
    // False also when there was nothing to remove.
    return fs::remove(absolute_path, ec) && !ec;
}

bool FileUtils::create_directory(const std::string& absolute_path) const {
    std::error_code ec;
    fs::create_directories(absolute_path, ec);
    // create_directories() returns false for a directory that already exists, so the answer comes
    // from asking again.
    return fs::is_directory(absolute_path, ec);
}

bool FileUtils::is_directory(const std::string& absolute_path) const {
    std::error_code ec;
    return fs::is_directory(absolute_path, ec);
}

} // namespace engine

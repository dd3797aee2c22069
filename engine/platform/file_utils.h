#pragma once
// Files of the app: assets below the asset root (read only) and the writable path (the data directory).
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    void set_asset_root(std::string root);
    const std::string& asset_root() const { return asset_root_; }
    void set_writable_path(std::string path);
    /// Ends in '/'.
    const std::string& writable_path() const { return writable_path_; }

    /// An absolute path is kept; a relative one is looked up below the asset root.
    std::string full_path(const std::string& path) const;
    bool exists(const std::string& path) const;
    std::optional<std::vector<uint8_t>> read(const std::string& path) const;
    std::optional<std::string> read_text(const std::string& path) const;
    /// Writes to a temporary file beside the target, then renames it over the target.
    bool write(const std::string& absolute_path, const std::vector<uint8_t>& bytes) const;
    bool rename(const std::string& from, const std::string& to) const;
    bool remove(const std::string& absolute_path) const;
    bool create_directory(const std::string& absolute_path) const;
    bool is_directory(const std::string& absolute_path) const;

private:
    std::string asset_root_ = "assets/";
    std::string writable_path_ = "./";
};

} // namespace engine

#pragma once
// A fresh folder of a test's own under the system's temporary folder, removed with all it holds when the object
// goes. Header-only, so that helpers compiled into other folders' test programs can use it without linking.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

class TempFolder {
public:
    /// Makes "<tmp>/<prefix>XXXXXX"; `path()` is empty when it could not.
    explicit TempFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool made() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    /// A sub-folder, made when missing.
    std::filesystem::path folder(const std::string& name) const {
        std::error_code ignored;
        std::filesystem::create_directories(path_ / name, ignored);
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

} // namespace testing_support

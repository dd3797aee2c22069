#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

/// The pictures the upload service took, kept as files of the file host: "<dir><user id>_<n>.<jpg|png>" below
/// the files root, where a later upload of a user gets a larger n (a new name, so clients fetch it anew).
/// Thread-safe.
class FaceStore {
public:
    explicit FaceStore(std::filesystem::path files_root) : root_(std::move(files_root)) {}

    /// The folder every avatar goes to, as the client names it in its uploads.
    static constexpr std::string_view kFaceDir = "FACE/207/";

    /// Stores a picture of the user; its path relative to the files root, or nothing when it cannot be written.
    std::optional<std::string> store(std::int32_t user_id, std::string_view extension, std::string_view bytes);
    /// The path (relative to the files root) of the user's newest picture.
    std::optional<std::string> latest(std::int32_t user_id) const;
    bool has_face(std::int32_t user_id) const { return latest(user_id).has_value(); }

    const std::filesystem::path& root() const { return root_; }

private:
    /// The largest n of the user's pictures, 0 without any; `file` gets its name.
    int newest(std::int32_t user_id, std::string* file) const;

    std::filesystem::path root_;
    mutable std::mutex mutex_;
};

} // namespace devserver

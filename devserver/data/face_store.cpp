#include "devserver/data/face_store.h"

#include <charconv>
#include <fstream>
#include <system_error>

namespace devserver {
namespace {

/// n of "<user id>_<n>.<ext>", or 0 when the name is not one of that user's pictures.
int sequence_of(std::string_view name, std::int32_t user_id) {
    const std::string prefix = std::to_string(user_id) + "_";
    if (!name.starts_with(prefix)) {
        return 0;
    }
    name.remove_prefix(prefix.size());
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    const std::string_view rest(end, static_cast<std::size_t>(name.data() + name.size() - end));
    if (error != std::errc() || n <= 0 || (rest != ".jpg" && rest != ".png")) {
        return 0;
    }
    return n;
}

} // namespace

int FaceStore::newest(std::int32_t user_id, std::string* file) const {
    int best = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / kFaceDir, error)) {
        const std::string name = entry.path().filename().string();
        const int n = sequence_of(name, user_id);
        if (n > best && entry.is_regular_file(error)) {
            best = n;
            if (file != nullptr) {
                *file = name;
            }
        }
    }
    return best;
}

std::optional<std::string> FaceStore::store(std::int32_t user_id, std::string_view extension, std::string_view bytes) {
    const std::lock_guard lock(mutex_);
    std::error_code error;
    const std::filesystem::path folder = root_ / kFaceDir;
    std::filesystem::create_directories(folder, error);
    const std::string name =
        std::to_string(user_id) + "_" + std::to_string(newest(user_id, nullptr) + 1) + "." + std::string(extension);
    const std::filesystem::path temporary = folder / ("." + name + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::filesystem::remove(temporary, error);
            return std::nullopt;
        }
    }
    // A picture is only ever visible whole.
    std::filesystem::rename(temporary, folder / name, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return std::nullopt;
    }
    return std::string(kFaceDir) + name;
}

std::optional<std::string> FaceStore::latest(std::int32_t user_id) const {
    const std::lock_guard lock(mutex_);
    std::string file;
    if (newest(user_id, &file) == 0) {
        return std::nullopt;
    }
    return std::string(kFaceDir) + file;
}

} // namespace devserver

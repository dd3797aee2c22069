#include "data_folder.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"

namespace desktop {

bool make_data_folder(const std::string& folder, std::string& error) {
    std::error_code ec;
    const bool made = std::filesystem::create_directories(folder, ec);
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "cannot create the directory";
        return false;
    }
    const mode_t others = S_IRWXG | S_IRWXO;
    // A folder of someone else (a shared one like /tmp) is left as it is; the files in it are the owner's only.
    if ((st.st_mode & others) == 0 || st.st_uid != ::geteuid()) return true;
    if (::chmod(folder.c_str(), st.st_mode & ~others & 07777) != 0) {
        engine::log("data folder %s stays open to others: cannot change its mode", folder.c_str());
        return true;
    }
    if (!made) engine::log("data folder %s was open to others: now its owner's only", folder.c_str());
    return true;
}

} // namespace desktop

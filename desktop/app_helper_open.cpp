/*
 * Sorts an address by its scheme and by what lies on the disk, and starts programs without a
 * shell. find_program gives a path with its directory, which suits spawn_detached: posix_spawn
 * does not search PATH for argv[0].
 */
#include "app_helper_open.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <strings.h>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace desktop {
namespace {

bool starts_with_nocase(const std::string& s, const char* prefix) {
    std::size_t n = std::char_traits<char>::length(prefix);
    return s.size() >= n && strncasecmp(s.c_str(), prefix, n) == 0;
}

bool is_regular_file(const std::string& path) {
    struct stat st {};
    // A missing path or a folder gives false; stat follows symbolic links, so a link to a regular
    // file counts as one.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

std::string package_path(const std::string& address) {
    return starts_with_nocase(address, "file://") ? address.substr(7) : address;
}

AddressKind classify_address(const std::string& address) {
    if (starts_with_nocase(address, "http://") || starts_with_nocase(address, "https://")) return AddressKind::Web;
    if (is_regular_file(package_path(address))) return AddressKind::Package;
    return AddressKind::Other;
}

std::string find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t from = 0; from <= dirs.size();) {
        std::size_t end = dirs.find(':', from);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(from, end - from);
        // An empty entry in PATH, which a shell reads as the current directory, is skipped.
        if (!dir.empty()) {
            std::string candidate = dir + "/" + name;
            if (is_regular_file(candidate) && access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        from = end + 1;
    }
    return {};
}

bool spawn_detached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The pointers borrow the strings of `argv`, which outlive the call; the list must end with a
    // null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Waiting in a thread of its own collects the exit status, so no zombie stays behind and the
    // caller goes on at once.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace desktop

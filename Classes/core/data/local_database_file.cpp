#include "core/data/local_database_file.h"

#include <ctime>
#include <filesystem>

#include <sqlite3.h>

#include "core/data/sqlite_database.h"
#include "engine/base/log.h"

namespace {

namespace fs = std::filesystem;

bool taken(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

/// Something that is there but is no file (a folder, a socket…), which SQLite can never open.
bool occupied_by_no_file(const std::string& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_regular_file(status);
}

bool move(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) engine::log("db cannot move %s to %s: %s", from.c_str(), to.c_str(), ec.message().c_str());
    return !ec;
}

/// Moves the file aside. SQLite has played back or removed its journals on opening and closing it; what may be
/// left of them beside a fresh, empty file SQLite removes.
bool keep_aside(const std::string& path, const char* why) {
    const std::string aside = broken_file_name(path);
    if (!move(path, aside)) {
        engine::log("db %s is %s and stays in use", path.c_str(), why);
        return false;
    }
    engine::log("db %s is %s: kept as %s, a fresh one started", path.c_str(), why, aside.c_str());
    return true;
}

} // namespace

std::string broken_file_name(const std::string& path) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".broken-" + stamp;
    std::string name = base;
    for (int n = 2; taken(name) || taken(name + "-journal"); ++n) name = base + "-" + std::to_string(n);
    return name;
}

int open_local_database(class_sqlite_database& database, const std::string& path) {
    if (occupied_by_no_file(path)) keep_aside(path, "not a file");
    int rc = database.open(path);
    if (rc != SQLITE_OK || !database.is_damaged()) return rc;
    if (database.close() != SQLITE_OK) return rc;
    keep_aside(path, "not a database or damaged");
    return database.open(path);
}

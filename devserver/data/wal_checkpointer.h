#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace devserver {

/// Copies a database's write-ahead log back into the database file on a thread and a connection of its own, so
/// that no commit waits for the copy and its disk syncs. Attached to the connection that writes: once a commit
/// leaves the log at `pages` pages or more, the copy is due.
class WalCheckpointer {
public:
    WalCheckpointer(std::filesystem::path file, int pages);
    /// Finishes a copy under way, then stops.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Takes over `db`'s checkpoints (its automatic ones are turned off). Detach before either goes.
    void attach(sqlite3* db);
    void detach(sqlite3* db);

private:
    static int on_commit(void* self, sqlite3* db, const char* schema, int pages);
    void run();

    const std::filesystem::path file_;
    const int pages_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace devserver

/*
 * Moves checkpoints off the committing thread: the commit hook only raises `due_` under the mutex
 * and wakes the worker, which copies through its own connection. Commits that arrive during a copy
 * merge into one further copy instead of queueing.
 */
#include "devserver/data/wal_checkpointer.h"

#include "devserver/common/log.h"

#include <sqlite3.h>

namespace devserver {

WalCheckpointer::WalCheckpointer(std::filesystem::path file, int pages)
    : file_(std::move(file)), pages_(pages), thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::attach(sqlite3* db) { sqlite3_wal_hook(db, &WalCheckpointer::on_commit, this); }

void WalCheckpointer::detach(sqlite3* db) { sqlite3_wal_hook(db, nullptr, nullptr); }

int WalCheckpointer::on_commit(void* self, sqlite3*, const char*, int pages) {
    auto* checkpointer = static_cast<WalCheckpointer*>(self);
    if (pages >= checkpointer->pages_) {
        {
            const std::lock_guard lock(checkpointer->mutex_);
            checkpointer->due_ = true;
        }
        checkpointer->wake_.notify_one();
    }
    // A hook's error code would make the committing statement report failure although its commit
    // stands.
    return SQLITE_OK;
}

void WalCheckpointer::run() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        log_line("%s: no connection for the log's copies (%s); the log grows",
                 file_.c_str(),
                 db != nullptr ? sqlite3_errmsg(db) : "cannot be opened");
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return due_ || stopping_; });
        // Stopping wins over a copy that is due but not begun.
        if (stopping_) {
            break;
        }
        // Cleared before the lock is released, so a commit during the copy raises it again and the
        // next wait returns at once.
        due_ = false;
        lock.unlock();
        // Passive: readers and the writer go on meanwhile; what they hold back is copied next time.
        if (db != nullptr &&
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
            log_line("%s: copying the log failed: %s", file_.c_str(), sqlite3_errmsg(db));
        }
        lock.lock();
    }
    // A failed open can leave a handle that still needs closing; on null this does nothing.
    sqlite3_close(db);
}

} // namespace devserver

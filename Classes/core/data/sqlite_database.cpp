#include "core/data/sqlite_database.h"

#include <memory>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"

namespace {

constexpr int kBusyWaitMs = 2000;

struct statement_finalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using statement_ptr = std::unique_ptr<sqlite3_stmt, statement_finalizer>;

bool bind(sqlite3_stmt* stmt, int index, const sql_value& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) return sqlite3_bind_int64(stmt, index, *number) == SQLITE_OK;
    if (const auto* text = std::get_if<std::string>(&value))
        return sqlite3_bind_text(stmt, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    return sqlite3_bind_null(stmt, index) == SQLITE_OK;
}

/// Creates a missing file for its owner only and narrows an existing one that others may use; SQLite gives its
/// journals the file's mode. Whatever fails here fails again in SQLite's open, which reports it.
void keep_to_owner(const std::string& path) {
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, S_IRUSR | S_IWUSR);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::fchmod(fd, st.st_mode & S_IRWXU);
    ::close(fd);
}

bool step_to_end(sqlite3_stmt* stmt) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
    return rc == SQLITE_DONE;
}
} // namespace

int class_sqlite_row::integer(int column) const { return sqlite3_column_int(stmt_, column); }

int64_t class_sqlite_row::int64(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string class_sqlite_row::text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

class_sqlite_database::~class_sqlite_database() {
    if (db_) sqlite3_close_v2(db_);
}

int class_sqlite_database::open(const std::string& path) {
    if (db_) {
        int rc = close();
        if (rc != SQLITE_OK) return rc; // the open handle stays as it is
    }
    keep_to_owner(path);
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return rc;
    }
    // Another reader of the file (a backup, a tool) holds its lock only briefly: wait for it rather than lose
    // the write that met it.
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    return rc;
}

int class_sqlite_database::close() {
    if (!db_) return SQLITE_OK;
    int rc = sqlite3_close(db_);
    if (rc == SQLITE_OK) db_ = nullptr;
    return rc;
}

void class_sqlite_database::log_failure(std::string_view sql) const {
    engine::log("sql fail(%d) %s: %.*s",
                sqlite3_extended_errcode(db_),
                sqlite3_errmsg(db_),
                static_cast<int>(sql.size()),
                sql.data());
}

sqlite3_stmt* class_sqlite_database::prepare(std::string_view sql, std::initializer_list<sql_value> values) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK || !stmt) {
        if (stmt) sqlite3_finalize(stmt);
        log_failure(sql);
        return nullptr;
    }
    int index = 1;
    for (const sql_value& value : values) {
        if (!bind(stmt, index++, value)) {
            log_failure(sql);
            sqlite3_finalize(stmt);
            return nullptr;
        }
    }
    return stmt;
}

bool class_sqlite_database::run(std::string_view sql, std::initializer_list<sql_value> values) {
    if (!db_) return false;
    statement_ptr stmt(prepare(sql, values));
    if (!stmt) return false;
    if (!step_to_end(stmt.get())) {
        log_failure(sql);
        return false;
    }
    return true;
}

bool class_sqlite_database::run_schema(std::string_view sql) {
    if (!db_) return false;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    statement_ptr stmt(raw);
    if (rc == SQLITE_OK && stmt && step_to_end(stmt.get())) return true;
    if (std::string_view(sqlite3_errmsg(db_)).find("already exists") == std::string_view::npos) log_failure(sql);
    return false;
}

bool class_sqlite_database::run_verbatim(std::string_view sql) {
    if (!db_) return false;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    statement_ptr stmt(raw);
    if (rc != SQLITE_OK) {
        log_failure(sql);
        return false;
    }
    if (!stmt) return true; // only white space or a comment
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        log_failure(sql);
        return false;
    }
    return true;
}

bool class_sqlite_database::query(std::string_view sql, std::initializer_list<sql_value> values,
                                  const std::function<bool(const class_sqlite_row&)>& on_row) {
    if (!db_) return false;
    statement_ptr stmt(prepare(sql, values));
    if (!stmt) return false;
    class_sqlite_row row(stmt.get());
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (!on_row(row)) return true;
    }
    if (rc != SQLITE_DONE) {
        log_failure(sql);
        return false;
    }
    return true;
}

bool class_sqlite_database::atomically(const std::function<bool()>& body) {
    if (!db_) return false;
    const bool outermost = sqlite3_get_autocommit(db_) != 0;
    if (!run("SAVEPOINT local_write")) return false;
    if (body() && run("RELEASE local_write")) return true;
    // After a full disk or an I/O error SQLite may have rolled the whole transaction back itself: then the
    // savepoint is gone and there is nothing left to undo.
    if (sqlite3_get_autocommit(db_)) return false;
    if (run("ROLLBACK TO local_write") && run("RELEASE local_write")) return false;
    if (outermost && !sqlite3_get_autocommit(db_)) run("ROLLBACK"); // never leave a transaction of ours open
    return false;
}

bool class_sqlite_database::is_damaged() {
    if (!db_) return false;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &raw, nullptr);
    statement_ptr stmt(raw);
    if (rc == SQLITE_OK && stmt && sqlite3_step(stmt.get()) == SQLITE_ROW) {
        const unsigned char* verdict = sqlite3_column_text(stmt.get(), 0);
        return verdict && std::string_view(reinterpret_cast<const char*>(verdict)) != "ok";
    }
    const int code = sqlite3_errcode(db_) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

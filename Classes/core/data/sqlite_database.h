#pragma once
// A SQLite 3 connection that owns its handle. Every statement with outside values takes them as bound
// parameters; a statement that fails is logged with SQLite's code and message (never with its values) and
// changes nothing.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

using sql_value = std::variant<std::nullptr_t, int64_t, std::string>;

/// The current row of a query.
class class_sqlite_row {
public:
    explicit class_sqlite_row(sqlite3_stmt* stmt) : stmt_(stmt) {}
    int integer(int column) const;
    int64_t int64(int column) const;
    std::string text(int column) const;

private:
    sqlite3_stmt* stmt_;
};

class class_sqlite_database {
public:
    class_sqlite_database() = default;
    class_sqlite_database(const class_sqlite_database&) = delete;
    class_sqlite_database& operator=(const class_sqlite_database&) = delete;
    ~class_sqlite_database();

    /// Opens (creating) the file, closing the one open before; returns SQLite's result code. On failure the
    /// new handle is closed again. The file is readable and writable by its owner only (an older one open to
    /// others is narrowed), and so are the journals SQLite makes beside it.
    int open(const std::string& path);
    /// Closes the handle; returns SQLite's result code. A refusal keeps the handle open.
    int close();
    bool is_open() const { return db_ != nullptr; }

    /// Runs one statement with its bound values; false when it fails.
    bool run(std::string_view sql, std::initializer_list<sql_value> values = {});
    /// Runs a schema statement; a failure because the object exists already is expected and not logged.
    bool run_schema(std::string_view sql);
    /// Prepares the first statement of `sql` as it is, steps it once and finalizes it.
    bool run_verbatim(std::string_view sql);
    /// Runs a query and hands every row to `on_row` in order; `on_row` returns false to stop early.
    bool query(std::string_view sql, std::initializer_list<sql_value> values,
               const std::function<bool(const class_sqlite_row&)>& on_row);
    /// Runs `body` inside a savepoint: when it returns false, whatever it changed is rolled back. A failure that
    /// made SQLite roll the whole transaction back already leaves nothing to undo, and no failure leaves a
    /// transaction of ours open.
    bool atomically(const std::function<bool()>& body);
    /// True when SQLite finds that the open file is not a database or is damaged (cut short, overwritten);
    /// any other failure of the check (a busy or unreadable file) is not damage.
    bool is_damaged();

private:
    sqlite3_stmt* prepare(std::string_view sql, std::initializer_list<sql_value> values);
    void log_failure(std::string_view sql) const;

    sqlite3* db_ = nullptr;
};

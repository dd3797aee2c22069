/*
 * Runs one query on a database file and flattens the result into strings a test can compare,
 * reporting failures as a row of text instead of throwing.
 */
#include "sqlite_rows.h"

#include <sqlite3.h>

namespace testing_support {

std::vector<std::string> rows_of(const std::filesystem::path& db_file, const std::string& sql,
                                 const std::string& null_text) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(db_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        return {"<cannot open>"};
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (c) row += '|';
                const unsigned char* text = sqlite3_column_text(stmt, c);
                // A NULL column comes back as a null pointer, so 1, NULL and "a" become
                // "1|NULL|a".
                row += text ? reinterpret_cast<const char*>(text) : null_text;
            }
            rows.push_back(row);
        }
    } else {
        // The message belongs to the connection, so it is copied before the close.
        rows.push_back(std::string("<error> ") + sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

} // namespace testing_support

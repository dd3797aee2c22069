#pragma once
// Opening the per-user database so that a bad file never keeps the next account from being stored.
#include <string>

class class_sqlite_database;

/// Opens (creating) the file at `path` into `database`; returns SQLite's result code. A file that is not a
/// database or is damaged, or anything but a file in its place, is kept aside under `broken_file_name` and a
/// fresh file is started in its place; the log says so. When it cannot be moved, the bad file stays open as it is.
int open_local_database(class_sqlite_database& database, const std::string& path);

/// "<path>.broken-<local time>" (with "-2", "-3"… when taken): a name that ends in no ".db", so that no user's
/// "%d.db" file can ever take it.
std::string broken_file_name(const std::string& path);

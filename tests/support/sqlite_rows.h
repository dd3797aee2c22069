#pragma once
// What a test reads back from an SQLite file.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

/// The rows of a query on a database file (opened read-only), each row's columns joined with '|', a NULL column as
/// `null_text`. A file that does not open gives {"<cannot open>"}, a query that fails {"<error> " + its message}.
std::vector<std::string> rows_of(const std::filesystem::path& db_file, const std::string& sql,
                                 const std::string& null_text = "NULL");

} // namespace testing_support

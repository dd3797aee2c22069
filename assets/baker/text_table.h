#pragma once
// The small text tables that drive templated pictures: directives ("@template file", "@set key value"), one
// header line of column names, then one row per output. Cells are separated by blanks; "double quotes" keep
// blanks inside a cell; '#' starts a comment line.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace baker {

class Diagnostics;

struct TableLine {
    int line = 0;
    std::vector<std::string> cells;
};

struct TextTable {
    std::vector<TableLine> directives; // cells[0] is the directive without '@'
    TableLine header;
    std::vector<TableLine> rows;
};

/// Splits one line into cells; nothing when a quote is left open.
std::optional<std::vector<std::string>> split_cells(const std::string& line);

/// Reads `path`; a faulty line is reported and left out. Nothing when the file cannot be read.
std::optional<TextTable> read_text_table(const std::filesystem::path& path, Diagnostics& diagnostics);

} // namespace baker

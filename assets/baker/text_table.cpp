/*
 * Reads a table file line by line and sorts each line into directive, header or row. A faulty line
 * is reported and reading goes on, so a returned table does not mean a faultless file; the
 * messages in diagnostics tell.
 */
#include "baker/text_table.h"

#include <sstream>

#include "baker/diagnostics.h"
#include "baker/freshness.h"

namespace baker {

std::optional<std::vector<std::string>> split_cells(const std::string& line) {
    std::vector<std::string> cells;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string cell;
        // A quote counts only at the start of a cell: a"b is one cell, while "a"b gives two, a and
        // b. An empty pair of quotes gives an empty cell.
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return std::nullopt;
            cell = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') cell += line[i++];
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::optional<TextTable> read_text_table(const std::filesystem::path& path, Diagnostics& diagnostics) {
    std::string text;
    if (!read_file(path, text)) {
        diagnostics.error(path, 0, "cannot read the file");
        return std::nullopt;
    }
    TextTable table;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before anything is skipped, so that messages match the file's own numbering.
        ++number;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        auto cells = split_cells(line);
        if (!cells) {
            diagnostics.error(path, number, "a quote is left open");
            continue;
        }
        // The first cell starts at this @, so it exists and erase removes just that sign.
        if (line[first] == '@') {
            (*cells)[0].erase(0, 1);
            table.directives.push_back({number, std::move(*cells)});
        } else if (table.header.cells.empty()) {
            // The first line that is neither comment nor directive becomes the header; directives
            // may stand before or after it.
            table.header = {number, std::move(*cells)};
        } else {
            if (cells->size() != table.header.cells.size()) {
                diagnostics.error(path,
                                  number,
                                  "the row has " + std::to_string(cells->size()) + " cells, the header " +
                                      std::to_string(table.header.cells.size()));
                continue;
            }
            table.rows.push_back({number, std::move(*cells)});
        }
    }
    return table;
}

} // namespace baker

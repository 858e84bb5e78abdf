// CSVRow — one kept line of a game table: its cells by column name, and where each came from so
// that a content error can point at the spot.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace eq {

struct CSVRow {
    int line = 0;                                        // 1-based physical line in the file
    std::unordered_map<std::string, std::string> cells;  // column name -> cell text
    std::unordered_map<std::string, int> columns;        // column name -> 1-based cell position

    // The cell of a column, or nullptr when the line ended before it.
    const std::string* Find(std::string_view name) const {
        auto it = cells.find(std::string(name));
        return it == cells.end() ? nullptr : &it->second;
    }
    // The position of the cell a column came from, or 0 when the row has none.
    int Column(std::string_view name) const {
        auto it = columns.find(std::string(name));
        return it == columns.end() ? 0 : it->second;
    }
};

}  // namespace eq

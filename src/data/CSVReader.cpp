#include "data/CSVReader.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/NumberText.h"

namespace eq {

namespace {

struct Line {
    std::string_view text;
    int number;  // physical line, counting CR LF as one line end
};

// Cuts at every CR and every LF. A CR LF pair still yields the empty piece between the two (it is
// skipped later like any empty line), but moves the line count on only once.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back({text.substr(start, i - start), number});
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.push_back({std::string_view(), number});
            ++i;
        }
        ++number;
        start = i + 1;
    }
    lines.push_back({text.substr(start), number});
    return lines;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ';') {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return cells;
}

std::string_view TrimQuotes(std::string_view cell) {
    while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
    return cell;
}

// A table saved by an editor that marks UTF-8 starts with a byte-order mark; it is no part of
// the first column's name.
std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    return text;
}

}  // namespace

std::vector<CSVRow> CSVReader::Read(const TextAsset* asset) {
    NumberText::UseClassicLocale();
    std::vector<CSVRow> rows;
    if (asset == nullptr) return rows;

    const std::vector<Line> lines = SplitLines(WithoutByteOrderMark(asset->text));
    if (lines.size() < 2) return rows;
    const std::vector<std::string_view> header = SplitCells(lines.front().text);

    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string_view> cells = SplitCells(lines[l].text);
        if (cells.front().empty()) continue;
        CSVRow row;
        row.line = lines[l].number;
        const std::size_t count = std::min(header.size(), cells.size());
        for (std::size_t c = 0; c < count; ++c) {
            const std::string name(header[c]);
            row.cells[name] = std::string(TrimQuotes(cells[c]));
            row.columns[name] = static_cast<int>(c) + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> CSVReader::ReadHeader(const TextAsset* asset) {
    std::vector<std::string> names;
    if (asset == nullptr) return names;
    const std::string_view text = WithoutByteOrderMark(asset->text);
    for (std::string_view name : SplitCells(text.substr(0, text.find_first_of("\r\n"))))
        names.emplace_back(name);
    return names;
}

}  // namespace eq

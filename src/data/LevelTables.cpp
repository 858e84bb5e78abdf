#include "data/LevelTables.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/ParseEnumError.h"
#include "data/CSVReader.h"
#include "platform/ContentError.h"
#include "platform/Contract.h"
#include "platform/Log.h"
#include "platform/NumberText.h"

namespace eq {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Column name -> 1-based position in the header; a repeated name keeps its last position, as the
// reader keeps the last cell.
std::unordered_map<std::string, int> HeaderPositions(const TextAsset& asset) {
    std::unordered_map<std::string, int> positions;
    const std::vector<std::string> header = CSVReader::ReadHeader(&asset);
    for (std::size_t i = 0; i < header.size(); ++i) positions[header[i]] = static_cast<int>(i) + 1;
    return positions;
}

// Must run before RequireCells, whose positions.at would throw std::out_of_range for a name the
// header lacks. Names are compared exactly, so a header cell with quotes or a space around the
// name does not match.
void RequireHeader(const TextAsset& asset, const std::unordered_map<std::string, int>& positions,
                   const std::vector<std::string>& required) {
    for (const std::string& name : required)
        if (!positions.contains(name))
            throw ContentError(asset.file, 1, 0, "header has no column " + name);
}

// A short line lacks the cells of the last columns; point at the first one it lacks.
void RequireCells(const TextAsset& asset, const std::unordered_map<std::string, int>& positions,
                  const std::vector<std::string>& required, const CSVRow& row) {
    // The required list need not follow the header's order, so the lowest position is searched
    // for: if Turn at 4 and Time at 5 are both missing, the error names Turn.
    const std::string* missing = nullptr;
    for (const std::string& name : required)
        if (row.Find(name) == nullptr &&
            (missing == nullptr || positions.at(name) < positions.at(*missing)))
            missing = &name;
    if (missing != nullptr)
        throw ContentError(asset.file, row.line, positions.at(*missing),
                           "line ends before column " + *missing);
}

// Weights are shown to the player with at most two decimals, so the table may not hold more.
bool HasAtMostTwoDecimals(std::string_view text) {
    // An exponent could hide decimals: 1e-3 has no point but three decimals. Otherwise digits are
    // counted as written: 12.50 has length 5 and its point at index 2, so 5 - 2 - 1 = 2 passes,
    // while 12.500 gives 3 and fails.
    if (text.find_first_of("eE") != std::string_view::npos) return false;
    const std::size_t point = text.find('.');
    return point == std::string_view::npos || text.size() - point - 1 <= 2;
}

// Physical lines, counting CR LF as one line end and no line after the last end; stops at the
// first line past the limit.
void RequireFewLines(const TextAsset& asset, std::string_view table) {
    long long lines = 1;
    const std::string_view text = asset.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool more = i + 1 < text.size();
        // In a CR LF pair the CR is passed over and the LF counts; an end at the last character
        // has nothing after it and opens no line. The text a, CR LF, b, CR LF therefore gives 2.
        if (more && (c == '\n' || (c == '\r' && text[i + 1] != '\n'))) {
            if (++lines > LevelTables::MaxLines)
                throw ContentError(asset.file, 0, 0,
                                   "the " + std::string(table) + " table has more than " +
                                       std::to_string(LevelTables::MaxLines) +
                                       " lines, more than the game can hold");
        }
    }
}

void Warn(std::string_view table) {
    Log::Warning("the " + std::string(table) + " table is missing; it is taken as empty");
}

}  // namespace

void LevelTables::LoadItemData(const TextAsset* asset,
                               std::unordered_map<std::string, float>& itemData) {
    if (asset == nullptr) {
        Warn("item");
        itemData.clear();
        return;
    }
    RequireFewLines(*asset, "item");
    const std::vector<std::string> required{std::string(Name), std::string(Weight)};
    const auto positions = HeaderPositions(*asset);
    RequireHeader(*asset, positions, required);

    std::unordered_map<std::string, float> loaded;
    std::unordered_map<std::string, int> firstLine;
    for (const CSVRow& row : CSVReader::Read(asset)) {
        RequireCells(*asset, positions, required, row);
        EQ_EXPECT(row.Find(Name) && row.Find(Weight), "the item table requires its two columns");
        const std::string& name = *row.Find(Name);
        const std::string& weight = *row.Find(Weight);
        const auto fail = [&](std::string_view column, std::string message) {
            return ContentError(asset->file, row.line, row.Column(column), std::move(message));
        };
        if (name.empty()) throw fail(Name, "item has no name");
        if (weight.empty()) throw fail(Weight, "item " + Quoted(name) + " has no weight");

        const std::optional<float> value = NumberText::ParseFloat(weight);
        if (!value && NumberText::FloatOutOfRange(weight))
            throw fail(Weight, "weight " + Quoted(weight) + " of item " + Quoted(name) +
                                   " is out of range (at most " +
                                   NumberText::Format(MaxWeight, 2) + ")");
        if (!value)
            throw fail(Weight, "weight " + Quoted(weight) + " of item " + Quoted(name) +
                                   " is not a number (the decimal point is '.')");
        if (*value < 0.0f)
            throw fail(Weight,
                       "weight " + Quoted(weight) + " of item " + Quoted(name) + " is negative");
        if (*value > MaxWeight)
            throw fail(Weight, "weight " + Quoted(weight) + " of item " + Quoted(name) +
                                   " is out of range (at most " +
                                   NumberText::Format(MaxWeight, 2) + ")");
        if (!HasAtMostTwoDecimals(weight))
            throw fail(Weight, "weight " + Quoted(weight) + " of item " + Quoted(name) +
                                   " has more than two decimals");

        if (auto [it, added] = firstLine.emplace(name, row.line); !added)
            throw fail(Name, "item " + Quoted(name) + " is defined twice (first on line " +
                                 std::to_string(it->second) + ")");
        loaded.emplace(name, *value);
    }
    itemData = std::move(loaded);
}

void LevelTables::LoadLevelData(const TextAsset* asset, std::vector<LevelData>& levelDatas,
                                const std::unordered_map<std::string, float>& itemData,
                                const SceneChecks& scene) {
    if (asset == nullptr) {
        Warn("level");
        levelDatas.clear();
        return;
    }
    std::vector<std::string> required{std::string(GameMode), std::string(Time), std::string(Turn),
                                      std::string(SpecialItem)};
    for (int i = 1; i <= ItemColumns; ++i)
        required.push_back(std::string(Item_) + std::to_string(i));
    RequireFewLines(*asset, "level");
    const auto positions = HeaderPositions(*asset);
    RequireHeader(*asset, positions, required);

    std::vector<LevelData> loaded;
    const std::vector<CSVRow> rows = CSVReader::Read(asset);
    for (const CSVRow& row : rows) {
        RequireCells(*asset, positions, required, row);
        const auto cell = [&](std::string_view column) -> const std::string& {
            const std::string* found = row.Find(column);
            EQ_EXPECT(found, "a cell is read only from a column the table requires");
            return *found;
        };
        const auto fail = [&](std::string_view column, std::string message) {
            return ContentError(asset->file, row.line, row.Column(column), std::move(message));
        };

        // Check cell by cell first so the error points at the cell; the constructor then
        // cannot fail.
        eq::GameMode mode{};
        try {
            mode = LevelData::ParseGameMode(cell(GameMode));
        } catch (const ParseEnumError& e) {
            throw fail(GameMode, "unknown game mode " + Quoted(cell(GameMode)) + " in column " +
                                     std::string(GameMode) + "; expected one of " + e.accepted());
        }
        try {
            LevelData::ParseTime(cell(Time));
        } catch (const std::invalid_argument& e) {
            throw fail(Time, std::string(e.what()) + " in column " + std::string(Time));
        }
        try {
            LevelData::ParseTurn(cell(Turn));
        } catch (const std::invalid_argument& e) {
            throw fail(Turn, std::string(e.what()) + " in column " + std::string(Turn));
        }

        const std::string& special = cell(SpecialItem);
        const auto requireKnown = [&](std::string_view column, const std::string& item) {
            if (!itemData.contains(item))
                throw fail(column,
                           "unknown item " + Quoted(item) + " in column " + std::string(column));
            if (scene.hasTemplate && !scene.hasTemplate(item))
                throw fail(column, "item " + Quoted(item) + " in column " + std::string(column) +
                                       " has no template Item/" + item);
        };
        if (special.empty() && mode == eq::GameMode::Challenge)
            throw fail(SpecialItem,
                       "a Challenge level needs an item in column " + std::string(SpecialItem));
        if (!special.empty()) requireKnown(SpecialItem, special);

        LevelData level(static_cast<int>(loaded.size()), cell(GameMode), cell(Time), special,
                        cell(Turn));
        for (int i = 1; i <= ItemColumns; ++i) {
            const std::string column = std::string(Item_) + std::to_string(i);
            const std::string& item = cell(column);
            if (item.empty()) continue;
            requireKnown(column, item);
            level.Items.push_back(item);
        }
        // Pointed at the first empty item cell: where the next item would go.
        const int count = static_cast<int>(level.Items.size());
        const std::string next =
            std::string(Item_) + std::to_string(std::min(count + 1, ItemColumns));
        if (count < MinItems)
            throw fail(next, "level " + std::to_string(level.Level + 1) + " has " +
                                 std::to_string(count) + " item" + (count == 1 ? "" : "s") +
                                 "; a level needs at least " + std::to_string(MinItems));
        if (scene.hasLayout && !scene.hasLayout(count))
            throw fail(next, "level " + std::to_string(level.Level + 1) + " has " +
                                 std::to_string(count) + " items, for which the slot row has no layout");
        loaded.push_back(std::move(level));
    }
    levelDatas = std::move(loaded);
}

}  // namespace eq

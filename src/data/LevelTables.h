// LevelTables — loads the item and level tables at start-up and rejects broken content with a
// ContentError that names the file, line and column to fix.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/LevelData.h"
#include "platform/TextAsset.h"

namespace eq {

class LevelTables {
public:
    // Column names of the two tables.
    static constexpr std::string_view Name = "Name";
    static constexpr std::string_view Weight = "Weight";
    static constexpr std::string_view GameMode = "GameMode";
    static constexpr std::string_view Time = "Time";
    static constexpr std::string_view Turn = "Turn";
    static constexpr std::string_view SpecialItem = "SpecialItem";
    static constexpr std::string_view Item_ = "Item_";  // followed by 1..ItemColumns
    static constexpr int ItemColumns = 12;

    // Replaces itemData with the table's Name -> Weight entries. A missing table (nullptr) gives
    // an empty one and a warning; broken content throws ContentError and leaves itemData as it was.
    static void LoadItemData(const TextAsset* asset,
                             std::unordered_map<std::string, float>& itemData);

    // Replaces levelDatas with one level per kept row, numbered from 0 in row order; every item
    // named must be in itemData. Missing table and broken content behave as for LoadItemData.
    static void LoadLevelData(const TextAsset* asset, std::vector<LevelData>& levelDatas,
                              const std::unordered_map<std::string, float>& itemData);
};

}  // namespace eq

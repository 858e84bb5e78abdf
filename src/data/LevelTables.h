// LevelTables — loads the item and level tables at start-up and rejects broken content with a
// ContentError that names the file, line and column to fix.
#pragma once

#include <functional>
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
    // A level hands the player at least two items: one alone cannot balance and no slot layout
    // holds fewer.
    static constexpr int MinItems = 2;
    // The heaviest weight an item may have. Plates add up to twelve weights and compare them in
    // hundredths; in single precision those stay exact up to 2^24 hundredths, which twelve of
    // these never reach.
    static constexpr float MaxWeight = 9999.99f;
    // A table of more lines than this is refused before it is read (the game ships a few
    // hundred).
    static constexpr int MaxLines = 10000;

    // What the game scene knows of a level beyond the tables: whether an item name has a
    // template and whether the slot row has a layout for that many items. Empty checks pass.
    struct SceneChecks {
        std::function<bool(const std::string&)> hasTemplate;
        std::function<bool(int)> hasLayout;
    };

    // Replaces itemData with the table's Name -> Weight entries. A missing table (nullptr) gives
    // an empty one and a warning; broken content throws ContentError and leaves itemData as it was.
    static void LoadItemData(const TextAsset* asset,
                             std::unordered_map<std::string, float>& itemData);

    // Replaces levelDatas with one level per kept row, numbered from 0 in row order; every item
    // named must be in itemData. Missing table and broken content behave as for LoadItemData.
    // The scene's checks, when given, are made here too, so every level the game could reach is
    // known to be playable at start-up and an error names its cell.
    static void LoadLevelData(const TextAsset* asset, std::vector<LevelData>& levelDatas,
                              const std::unordered_map<std::string, float>& itemData,
                              const SceneChecks& scene = {});
};

}  // namespace eq

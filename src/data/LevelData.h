// LevelData — one level as the level table describes it: its mode, limits and the items it deals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"

namespace eq {

class LevelData {
public:
    // Converts the table's texts; throws (ParseEnumError, std::invalid_argument) on bad text.
    LevelData(int level, std::string_view gameMode, std::string_view time,
              std::string_view specialItem, std::string_view turn);

    // The conversions the constructor makes, one per cell, so the loader can tell which cell of a
    // row is wrong. Each throws with a message that quotes the text.
    static eq::GameMode ParseGameMode(std::string_view text);
    static float ParseTime(std::string_view text);
    static int ParseTurn(std::string_view text);

    int Level;
    eq::GameMode GameMode;
    float Time;
    std::string SpecialItem;  // empty when the level has none
    int Move;
    std::vector<std::string> Items;  // names from the item table, in table order
};

}  // namespace eq

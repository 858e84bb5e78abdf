// LevelManager — owns the life of a level. This half holds the content: it parses the item and
// level tables once, when the game scene initialises, before any component starts.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/Enums.h"
#include "core/Singleton.h"
#include "data/LevelData.h"
#include "data/LevelTables.h"
#include "data/UserData.h"
#include "platform/TextAsset.h"

namespace eq {

class LevelManager : public Singleton<LevelManager> {
public:
    static constexpr const char* TypeName = "LevelManager";

    // ---- Set up with the scene ----
    UserData* userData = nullptr;
    const TextAsset* itemAsset = nullptr;
    const TextAsset* levelAsset = nullptr;

    // ---- Column names of the tables (the loader's own) ----
    static constexpr std::string_view Name = LevelTables::Name;
    static constexpr std::string_view Weight = LevelTables::Weight;
    static constexpr std::string_view GameMode = LevelTables::GameMode;
    static constexpr std::string_view Time = LevelTables::Time;
    static constexpr std::string_view Turn = LevelTables::Turn;
    static constexpr std::string_view SpecialItem = LevelTables::SpecialItem;
    static constexpr std::string_view Item_ = LevelTables::Item_;

    // ---- Content, read once per run ----
    std::unordered_map<std::string, float> itemData;  // item name -> weight
    std::vector<LevelData> levelDatas;                // by level index

    // The mode of the level at PlayingLevel; asked only while such a level exists.
    eq::GameMode GetGameMode() const;
    int LevelCount() const { return static_cast<int>(levelDatas.size()); }

    void LoadItemData();
    void LoadLevelData();

protected:
    // Reads both tables; a broken table stops start-up with a ContentError naming the file, the
    // line and the column.
    void Awake() override;

private:
    int PlayingLevel() const { return userData->PlayingLevel; }
    // Every item template must have a row in the item table.
    void CheckItemTemplates() const;
};

}  // namespace eq

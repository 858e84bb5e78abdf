#include "gameplay/LevelManager.h"

#include "platform/ContentError.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace eq {

void LevelManager::Awake() {
    LoadItemData();
    LoadLevelData();
    CheckItemTemplates();
    Log::Info("tables: " + std::to_string(itemData.size()) + " items, " +
              std::to_string(levelDatas.size()) + " levels");
}

void LevelManager::LoadItemData() {
    LevelTables::LoadItemData(itemAsset, itemData);
}

void LevelManager::LoadLevelData() {
    LevelTables::LoadLevelData(levelAsset, levelDatas, itemData);
}

void LevelManager::CheckItemTemplates() const {
    for (const Prefab* p : world().resources().LoadAllTemplates("Item/"))
        if (!itemData.count(p->name()))
            throw ContentError(
                itemAsset ? itemAsset->file : "Data/ItemData", 0, 0,
                "the item template Item/" + p->name() + " has no row in the item table");
}

eq::GameMode LevelManager::GetGameMode() const {
    return levelDatas.at(static_cast<size_t>(PlayingLevel())).GameMode;
}

}  // namespace eq

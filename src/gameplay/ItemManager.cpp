#include "gameplay/ItemManager.h"

#include "gameplay/LevelManager.h"
#include "gameplay/SlotManager.h"

namespace eq {

namespace {

// The first locked index of an unlock order and how many are locked.
struct Candidate {
    int first = -1;
    int count = 0;
};

Candidate Locked(const UserData& user, const char* key, const std::vector<int>& order) {
    Candidate c;
    for (int index : order)
        if (user.GetItemState(key, index) == static_cast<int>(ItemState::Lock)) {
            if (c.count == 0) c.first = index;
            ++c.count;
        }
    return c;
}

}  // namespace

void ItemManager::Start() {
    if (!userData->tutorialed_1) {
        userData->SetItemData(UserData::Key_ShopScale_, 0, static_cast<int>(ItemState::Selected));
        userData->SetItemData(UserData::Key_ShopRoot_, 0, static_cast<int>(ItemState::Selected));
    }
    CheckProfileSkins();
    ChangeScale(data->GetCurrentScale());
    // On a first run the level's slots were built before root skin 0 was equipped above, so
    // they found no stand to take; give them the one equipped now.
    SlotManager* slots = LevelManager::Instance()->slots;
    if (slots && !slots->rootData) ChangeRoot(data->GetCurrentRoot());
}

void ItemManager::CheckProfileSkins() {
    // A profile that equips none of a kind, or two, or names skins the catalogue lacks, is
    // put right before the balance is dressed: player data is never broken content.
    std::vector<int> scaleVideos, rootVideos;
    for (const ScaleData& s : data->scaleDatas) scaleVideos.push_back(s.ads);
    for (const RootData& r : data->rootDatas) rootVideos.push_back(r.ads);
    userData->CheckSkins(UserData::Key_ShopScale_, UserData::Key_Ads_Scale_, scaleVideos);
    userData->CheckSkins(UserData::Key_ShopRoot_, UserData::Key_Ads_Root_, rootVideos);
}

void ItemManager::WearProfileSkins() {
    CheckProfileSkins();
    ChangeScale(data->GetCurrentScale());
    if (LevelManager::Instance()->slots) ChangeRoot(data->GetCurrentRoot());
}

void ItemManager::Dress() {
    if (!userData->tutorialed_1) {
        userData->SetItemData(UserData::Key_ShopScale_, 0, static_cast<int>(ItemState::Selected));
        userData->SetItemData(UserData::Key_ShopRoot_, 0, static_cast<int>(ItemState::Selected));
    }
    WearProfileSkins();
}

void ItemManager::ChangeScale(const ScaleData* scaleData) {
    if (!scaleData) throw ContentError("Game/ItemManager", 0, 0, "no scale skin is equipped");
    EQ_EXPECT(scaleData->scaleGO && scaleData->panGO && scaleData->lineGO,
              "a scale skin carries its beam, pan and line models");
    World& w = world();
    if (pivoteScaleGO_) {
        for (GameObject* go : {pivoteScaleGO_, panLeftGO_, panRightGO_, lineGO_})
            if (go) w.Destroy(*go);
    }
    pivoteScaleGO_ = &w.Instantiate(*scaleData->scaleGO, pivoteScaleTF);
    panLeftGO_ = &w.Instantiate(*scaleData->panGO, panLeftTF);
    panRightGO_ = &w.Instantiate(*scaleData->panGO, panRightTF);
    lineGO_ = &w.Instantiate(*scaleData->lineGO, lineTF);
}

void ItemManager::ChangeRoot(const RootData* rootData) {
    LevelManager::Instance()->slots->ChangeRoot(rootData);
}

void ItemManager::ShowRoot() {
    slotManagerTF->SetPosition(SLOT_SHOW);
}
void ItemManager::HideRoot() {
    slotManagerTF->SetPosition(SLOT_HIDE);
}

const ItemData* ItemManager::CollectItem(bool isCollect) {
    const Candidate scale = Locked(*userData, UserData::Key_ShopScale_, scaleRole);
    const Candidate root = Locked(*userData, UserData::Key_ShopRoot_, rootRole);
    // The candidate of one kind: checked against the catalogue, and with isCollect granted and
    // equipped (the one equipped before becomes owned) and worn.
    auto take = [&](const auto* skin, const char* key, const char* role, int index, auto wear) {
        if (!skin)
            throw ContentError("Game/ItemManager", 0, 0,
                               std::string(role) + " names skin " + std::to_string(index));
        if (isCollect) {
            const int selected = static_cast<int>(ItemState::Selected);
            userData->ClearItemState(key, selected, static_cast<int>(ItemState::Unlock));
            userData->SetItemData(key, index, selected);
            wear(skin);
        }
        return static_cast<const ItemData*>(skin);
    };
    const ItemData* result = nullptr;
    if (scale.count == 0 && root.count == 0)
        result = nullptr;
    else if (scale.count > root.count)
        result = take(data->GetScaleData(scale.first), UserData::Key_ShopScale_, "scaleRole",
                      scale.first, [this](const ScaleData* s) { ChangeScale(s); });
    else
        result = take(data->GetRootData(root.first), UserData::Key_ShopRoot_, "rootRole",
                      root.first, [this](const RootData* r) { ChangeRoot(r); });
    OnSkinsChanged.Invoke();
    return result;
}

}  // namespace eq

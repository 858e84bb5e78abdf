// ItemManager — dresses the balance with the equipped scale skin, passes a root-skin change on
// to the inventory, lifts the inventory into view for the root shop, and picks the skin a reward
// grants: the next locked skin in a fixed unlock order, from whichever kind has more left.
#pragma once

#include <vector>

#include "core/Event.h"
#include "core/Singleton.h"
#include "data/Data.h"
#include "gameplay/SlotManager.h"
#include "platform/Engine.h"

namespace eq {

class ItemManager : public Singleton<ItemManager> {
public:
    static constexpr const char* TypeName = "ItemManager";
    // The row lifted for the shop's stand page: from its hidden height to the height it stands
    // at in play, so the stands are seen above the ground.
    static constexpr Vector3 SLOT_SHOW{0, SlotManager::Y_SLOT_SHOW - SlotManager::Y_SLOT_HIDE, 0};
    static constexpr Vector3 SLOT_HIDE{0, 0, 0};

    // ---- Set up with the scene ----
    UserData* userData = nullptr;
    Data* data = nullptr;
    Transform* pivoteScaleTF = nullptr;
    Transform* panLeftTF = nullptr;
    Transform* panRightTF = nullptr;
    Transform* lineTF = nullptr;
    Transform* slotManagerTF = nullptr;
    std::vector<int> scaleRole{2, 5, 4, 6, 3, 1};  // unlock order of the scale skins
    std::vector<int> rootRole{4, 2, 6, 5, 3, 1};   // unlock order of the root skins

    // Checks the profile's skins against the catalogue and dresses the balance and the row's
    // stands with the equipped ones: at start-up, and when a save code replaces the profile.
    void WearProfileSkins();
    // The same after the profile is erased: a first start's profile equips the first skin of
    // each kind, which is then worn.
    void Dress();
    // Shows that scale skin on the balance (all four models replaced).
    void ChangeScale(const ScaleData* scaleData);
    void ChangeRoot(const RootData* rootData);
    void ShowRoot();
    void HideRoot();
    // The next reward skin, or nullptr when every skin is owned; with isCollect it is also
    // granted and equipped. OnSkinsChanged is raised either way (an open menu refreshes).
    const ItemData* CollectItem(bool isCollect = true);

    // A reward's skin was picked (granted or only named): the screens show the skins as they
    // are now.
    Event OnSkinsChanged;

    GameObject* pivoteScaleGO() const { return pivoteScaleGO_; }

protected:
    void Start() override;

private:
    void CheckProfileSkins();

    GameObject* pivoteScaleGO_ = nullptr;
    GameObject* panLeftGO_ = nullptr;
    GameObject* panRightGO_ = nullptr;
    GameObject* lineGO_ = nullptr;
};

}  // namespace eq

// UI_ShopItem — what the shop's two kinds of entry share: the markers an entry shows over its
// skin's picture (selection, lock, notice) and the rules that set them from the skin's stored
// state. UI_ShopItem_Scale and UI_ShopItem_Root add their record and the shop's side.
#pragma once

#include "core/Enums.h"
#include "platform/Engine.h"

namespace eq {

class UI_ShopItem : public Component {
public:
    // ---- Set up with the template ----
    GameObject* selectedGO = nullptr;  // the selection marker
    GameObject* lockGO = nullptr;      // shown while the skin is locked
    GameObject* noticeGO = nullptr;    // shown on a locked skin the cash can pay for
    Image* iconImg = nullptr;          // the skin's picture; it takes the touches

    void OnSelected() { selectedGO->SetActive(true); }
    void OnDeselected() { selectedGO->SetActive(false); }
    // Whether the shop counts the entry as locked: its lock marker is shown.
    bool IsEmpty() const { return lockGO->activeSelf(); }

protected:
    // Every marker from a stored item state: the lock while locked, the selection while
    // equipped, the notice while locked and affordable.
    void ShowMarkers(int itemState, bool affordable) {
        lockGO->SetActive(itemState == static_cast<int>(ItemState::Lock));
        selectedGO->SetActive(itemState == static_cast<int>(ItemState::Selected));
        ShowNotice(itemState, affordable);
    }
    void ShowNotice(int itemState, bool affordable) {
        noticeGO->SetActive(itemState == static_cast<int>(ItemState::Lock) && affordable);
    }
};

}  // namespace eq

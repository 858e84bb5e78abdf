// UI_ShopItem — one skin's entry in a page of the shop: the skin's picture, which the player taps
// to choose it, with a lock while it is locked, a notice while it is locked and affordable, and
// a selection marker on the chosen entry. The balance skins' page and the slot stands' page use
// the same entry; UI_ShopItem_Scale and UI_ShopItem_Root name the entries of each.
//
// The shop fills every entry (SetData) each time it is prepared; the markers follow the stored
// state of the skin at that moment and the notice follows the cash while the shop is open.
// Highlight flashes the selection marker for a template that wants to point at an entry.
#pragma once

#include "core/Enums.h"
#include "platform/Engine.h"

namespace eq {

class ItemData;
class RootData;
class ScaleData;
class UI_Shop;
struct ShopPage;

class UI_ShopItem : public Component {
public:
    static constexpr float kHighlightTime = 0.3f;  // seconds the marker flashes

    // ---- Set up with the template ----
    GameObject* selectedGO = nullptr;  // the selection marker
    GameObject* lockGO = nullptr;      // shown while the skin is locked
    GameObject* noticeGO = nullptr;    // shown on a locked skin the cash can pay for
    Image* iconImg = nullptr;          // the skin's picture; it takes the touches

    // ---- Set by code ----
    const ItemData* record = nullptr;  // the skin's catalogue record
    int cost = 0;                      // its price in cash
    int ads = 0;                       // the unlock steps it takes
    UI_Shop* shop = nullptr;
    ShopPage* page = nullptr;  // the shop's page the entry is on
    int ID = 0;                // the skin's index in the catalogue
    int state = 0;             // the stored item state as last read

    // Stores the record and its ID, shows its picture and sets the markers from the stored
    // state; the equipped entry becomes its page's equipped entry.
    void SetData(UI_Shop& owner, ShopPage& on, const ScaleData* scale, int id);
    void SetData(UI_Shop& owner, ShopPage& on, const RootData* root, int id);
    // The button on the icon: the shop chooses this entry.
    void OnClick();
    // Reads the stored state again and sets the notice by the cash now.
    void UpdateState();
    // Shows the selection marker for a moment (0.3 s).
    void Highlight();

    void OnSelected() { selectedGO->SetActive(true); }
    void OnDeselected() { selectedGO->SetActive(false); }
    // Whether the shop counts the entry as locked: its lock marker is shown.
    bool IsEmpty() const { return lockGO->activeSelf(); }

private:
    void Fill(UI_Shop& owner, ShopPage& on, const ItemData* skin, const std::string& picture,
              int price, int steps, int id);
    // Every marker from a stored item state: the lock while locked, the selection while
    // equipped, the notice while locked and affordable.
    void ShowMarkers(int itemState, bool affordable);
    void ShowNotice(int itemState, bool affordable);
    Routine IEHighlight();
};

// The entries of the balance skins' page and of the slot stands' page.
using UI_ShopItem_Scale = UI_ShopItem;
using UI_ShopItem_Root = UI_ShopItem;

}  // namespace eq

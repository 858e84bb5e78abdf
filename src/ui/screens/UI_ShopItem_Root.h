// UI_ShopItem_Root — one slot-stand skin's entry in the shop's root page: the skin's picture,
// which the player taps to choose it, with a lock while it is locked, a notice while it is
// locked and affordable, and a selection marker on the chosen entry.
//
// The shop fills every entry (SetData) each time it is prepared; the markers follow the stored
// state of the skin at that moment and the notice follows the cash while the shop is open.
// Highlight flashes the selection marker for a template that wants to point at an entry.
#pragma once

#include "ui/screens/UI_ShopItem.h"

namespace eq {

class RootData;
class UI_Shop;

class UI_ShopItem_Root : public UI_ShopItem {
public:
    static constexpr float kHighlightTime = 0.3f;  // seconds the marker flashes

    // ---- Set by code ----
    const RootData* rootData = nullptr;
    UI_Shop* shop = nullptr;  // found once through the screen manager
    int ID = 0;               // the skin's index in the catalogue
    int state = 0;            // the stored item state as last read

    // Stores the record and its ID, shows its picture and sets the markers from the stored
    // state; the equipped entry becomes the shop's itemRootSelected.
    void SetData(const RootData* record, int id);
    // The button on the icon: the shop chooses this entry.
    void OnClick();
    // Reads the stored state again and sets the notice by the cash now.
    void UpdateState();
    // Shows the selection marker for a moment (0.3 s).
    void Highlight();

private:
    Routine IEHighlight();
};

}  // namespace eq

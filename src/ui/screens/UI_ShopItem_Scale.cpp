/*
 * Shows one scale record as a shop entry, with its state read from the profile under
 * Key_ShopScale_; SetData supplies the shop and record that the other methods check for.
 */
#include "ui/screens/UI_ShopItem_Scale.h"

#include "data/ScaleData.h"
#include "data/UserData.h"
#include "ui/UI_Game.h"
#include "ui/screens/UI_Shop.h"

namespace eq {

void UI_ShopItem_Scale::SetData(const ScaleData* record, int id) {
    ID = id;
    scaleData = record;
    iconImg->raycastTarget = true;
    iconImg->sprite = record->avatar;
    if (!shop) shop = static_cast<UI_Shop*>(UI_Game::Instance()->GetUI(UI_ID::Shop));
    state = shop->userData->GetItemState(UserData::Key_ShopScale_, ID);
    ShowMarkers(state, shop->userData->IsEnoughCash(record->cost));
    // An entry in another state leaves itemScaleSelected as it was.
    if (state == static_cast<int>(ItemState::Selected)) shop->itemScaleSelected = this;
}

void UI_ShopItem_Scale::OnClick() {
    if (shop) shop->SelectScale(this);
}

// Only the notice is redrawn, so a changed state does not move the lock until SetData runs again.
void UI_ShopItem_Scale::UpdateState() {
    if (!shop || !scaleData) return;
    state = shop->userData->GetItemState(UserData::Key_ShopScale_, ID);
    ShowNotice(state, shop->userData->IsEnoughCash(scaleData->cost));
}

}  // namespace eq

#include "ui/screens/UI_ShopItem_Scale.h"

#include "core/Enums.h"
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
    lockGO->SetActive(state == static_cast<int>(ItemState::Lock));
    selectedGO->SetActive(state == static_cast<int>(ItemState::Selected));
    noticeGO->SetActive(state == static_cast<int>(ItemState::Lock) &&
                        shop->userData->IsEnoughCash(record->cost));
    if (state == static_cast<int>(ItemState::Selected)) shop->itemScaleSelected = this;
}

void UI_ShopItem_Scale::OnClick() {
    if (shop) shop->SelectScale(this);
}

void UI_ShopItem_Scale::OnSelected() {
    selectedGO->SetActive(true);
}

void UI_ShopItem_Scale::OnDeselected() {
    selectedGO->SetActive(false);
}

void UI_ShopItem_Scale::UpdateState() {
    if (!shop || !scaleData) return;
    state = shop->userData->GetItemState(UserData::Key_ShopScale_, ID);
    noticeGO->SetActive(state == static_cast<int>(ItemState::Lock) &&
                        shop->userData->IsEnoughCash(scaleData->cost));
}

bool UI_ShopItem_Scale::IsEmpty() const {
    return lockGO->activeSelf();
}

}  // namespace eq

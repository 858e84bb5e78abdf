/*
 * Shows one root record as a shop entry, with its state read from the profile under Key_ShopRoot_.
 * SetData comes first: it stores the shop and record that clicks and refreshes check for.
 */
#include "ui/screens/UI_ShopItem_Root.h"

#include "core/Cache.h"
#include "data/RootData.h"
#include "data/UserData.h"
#include "ui/UI_Game.h"
#include "ui/screens/UI_Shop.h"

namespace eq {

void UI_ShopItem_Root::SetData(const RootData* record, int id) {
    ID = id;
    rootData = record;
    iconImg->raycastTarget = true;
    iconImg->sprite = record->avata;
    // Looked up only while shop is null, so later fills reuse the pointer; the state read below
    // needs it.
    if (!shop) shop = static_cast<UI_Shop*>(UI_Game::Instance()->GetUI(UI_ID::Shop));
    state = shop->userData->GetItemState(UserData::Key_ShopRoot_, ID);
    ShowMarkers(state, shop->userData->IsEnoughCash(record->cost));
    if (state == static_cast<int>(ItemState::Selected)) shop->itemRootSelected = this;
}

void UI_ShopItem_Root::OnClick() {
    if (shop) shop->SelectRoot(this);
}

void UI_ShopItem_Root::UpdateState() {
    if (!shop || !rootData) return;
    state = shop->userData->GetItemState(UserData::Key_ShopRoot_, ID);
    ShowNotice(state, shop->userData->IsEnoughCash(rootData->cost));
}

void UI_ShopItem_Root::Highlight() {
    StartCoroutine(IEHighlight());
}

// The wait suspends the coroutine, not the caller, so Highlight returns while the marker is still
// lit.
Routine UI_ShopItem_Root::IEHighlight() {
    selectedGO->SetActive(true);
    co_await Cache::GetWFSCache(kHighlightTime);
    selectedGO->SetActive(false);
}

}  // namespace eq

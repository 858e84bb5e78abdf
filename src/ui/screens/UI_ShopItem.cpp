/*
 * Fills a shop entry from a scale or root record and sets its markers from the profile. Both
 * SetData overloads hand their record's fields to Fill, which stores the shop and page that
 * OnClick and UpdateState work through; before that, both do nothing.
 */
#include "ui/screens/UI_ShopItem.h"

#include "core/Cache.h"
#include "data/RootData.h"
#include "data/ScaleData.h"
#include "data/UserData.h"
#include "ui/screens/UI_Shop.h"

namespace eq {

void UI_ShopItem::SetData(UI_Shop& owner, ShopPage& on, const ScaleData* scale, int id) {
    Fill(owner, on, scale, scale->avatar, scale->cost, scale->ads, id);
}

void UI_ShopItem::SetData(UI_Shop& owner, ShopPage& on, const RootData* root, int id) {
    Fill(owner, on, root, root->avata, root->cost, root->ads, id);
}

void UI_ShopItem::Fill(UI_Shop& owner, ShopPage& on, const ItemData* skin,
                       const std::string& picture, int price, int steps, int id) {
    ID = id;
    record = skin;
    cost = price;
    ads = steps;
    shop = &owner;
    page = &on;
    iconImg->raycastTarget = true;
    iconImg->sprite = picture;
    // The lookup needs page and ID, so both are stored above first.
    state = shop->userData->GetItemState(page->stateKey, ID);
    ShowMarkers(state, shop->userData->IsEnoughCash(cost));
    if (state == static_cast<int>(ItemState::Selected)) page->equipped = this;
}

void UI_ShopItem::OnClick() {
    if (shop) shop->Select(this);
}

// Leaves the lock and selection markers alone: while the shop is open the selection marks the
// chosen entry, which need not be the equipped one.
void UI_ShopItem::UpdateState() {
    if (!shop || !record) return;
    state = shop->userData->GetItemState(page->stateKey, ID);
    ShowNotice(state, shop->userData->IsEnoughCash(cost));
}

// The lock marker set here is also what IsEmpty reads, so it decides whether the roulette can hop
// onto this entry.
void UI_ShopItem::ShowMarkers(int itemState, bool affordable) {
    lockGO->SetActive(itemState == static_cast<int>(ItemState::Lock));
    selectedGO->SetActive(itemState == static_cast<int>(ItemState::Selected));
    ShowNotice(itemState, affordable);
}

void UI_ShopItem::ShowNotice(int itemState, bool affordable) {
    noticeGO->SetActive(itemState == static_cast<int>(ItemState::Lock) && affordable);
}

void UI_ShopItem::Highlight() {
    StartCoroutine(IEHighlight());
}

Routine UI_ShopItem::IEHighlight() {
    selectedGO->SetActive(true);
    co_await Cache::GetWFSCache(kHighlightTime);
    selectedGO->SetActive(false);
}

}  // namespace eq

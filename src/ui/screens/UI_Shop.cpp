#include "ui/screens/UI_Shop.h"

#include <string>

#include "core/Cache.h"
#include "core/Enums.h"
#include "core/GameRules.h"
#include "core/ParticlePool.h"
#include "data/RootData.h"
#include "data/ScaleData.h"
#include "gameplay/CameraMain.h"
#include "gameplay/ItemManager.h"
#include "services/AdsManager.h"
#include "services/GameManager.h"
#include "services/SoundManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_Static.h"
#include "ui/screens/UI_MainMenu.h"
#include "ui/screens/UI_ShopItem_Root.h"
#include "ui/screens/UI_ShopItem_Scale.h"

namespace eq {

namespace {

constexpr int kLock = static_cast<int>(ItemState::Lock);
constexpr int kUnlock = static_cast<int>(ItemState::Unlock);
constexpr int kSelected = static_cast<int>(ItemState::Selected);

void PlayClick() {
    SoundManager::Instance()->PlayFx(SoundID::Click);
}

}  // namespace

// ==== Screen steps ====

void UI_Shop::Setup() {
    UI_Canvas::Setup();
    OnInitData();
    // Every opening starts on the scale page.
    ScaleButton();
    if (UI_MainMenu* menu = Menu()) {
        menu->levelProgressGO->SetActive(false);
        menu->HideButton();
    }
}

void UI_Shop::Open() {
    // Opening an open shop again must not leave a second listener behind when it closes.
    StopListening();
    GameManager* game = GameManager::Instance();
    cashEvents_ = game;
    // A payout takes the listeners as they are when it starts and calls them when its last
    // coin lands, maybe after the shop is gone: hold it by handle.
    const Ref<UI_Shop> self(this);
    cashListener_ = game->OnChangeCashEvent.Add([self] {
        if (UI_Shop* shop = self.get()) shop->UpdateState();
    });
    gameObject().SetActive(true);
}

void UI_Shop::BackKey() {
    Close();
}

void UI_Shop::Close() {
    StopListening();
    StopAllCoroutines();
    if (rolling_) {
        UnblockTouches();
        rolling_ = false;
    }
    CameraMain::Instance()->ChangeState(CameraMain::CameraState::Normal);
    if (UI_MainMenu* menu = Menu()) {
        menu->UpdateState();
        menu->levelProgressGO->SetActive(true);
        menu->ShowButton();
    }
    ItemManager::Instance()->HideRoot();
    UI_Canvas::Close();
}

void UI_Shop::OnDestroy() {
    StopListening();
}

void UI_Shop::StopListening() {
    if (cashListener_ != 0)
        if (GameManager* game = cashEvents_.get()) game->OnChangeCashEvent.Remove(cashListener_);
    cashListener_ = 0;
    cashEvents_.reset();
}

UI_MainMenu* UI_Shop::Menu() const {
    return dynamic_cast<UI_MainMenu*>(UI_Game::Instance()->GetUI(UI_ID::MainMenu));
}

void UI_Shop::OnInitData() {
    for (size_t i = 0; i < data->scaleDatas.size() && i < scales.size(); ++i)
        scales[i]->SetData(&data->scaleDatas[i], static_cast<int>(i));
    for (size_t i = 0; i < data->rootDatas.size() && i < roots.size(); ++i)
        roots[i]->SetData(&data->rootDatas[i], static_cast<int>(i));
}

// ==== Pages ====

bool UI_Shop::ScalePageShown() const {
    return scaleContent->activeSelf();
}

bool UI_Shop::RootPageShown() const {
    return rootContent->activeSelf();
}

void UI_Shop::ScaleButton() {
    scaleImg->sprite = tapOnSpr;
    rootImg->sprite = tapOffSpr;
    scaleContent->SetActive(true);
    rootContent->SetActive(false);
    if (itemScale)
        itemScale->OnClick();
    else if (itemScaleSelected)
        itemScaleSelected->OnClick();
    CameraMain::Instance()->ChangeState(CameraMain::CameraState::High);
    ItemManager::Instance()->HideRoot();
}

void UI_Shop::RootButton() {
    scaleImg->sprite = tapOffSpr;
    rootImg->sprite = tapOnSpr;
    scaleContent->SetActive(false);
    rootContent->SetActive(true);
    if (itemRoot)
        itemRoot->OnClick();
    else if (itemRootSelected)
        itemRootSelected->OnClick();
    CameraMain::Instance()->ChangeState(CameraMain::CameraState::Low);
    ItemManager::Instance()->ShowRoot();
}

// ==== Choosing ====

void UI_Shop::SelectScale(UI_ShopItem_Scale* item) {
    if (itemScale) itemScale->OnDeselected();
    itemScale = item;
    item->OnSelected();
    costText->text = std::to_string(item->scaleData->cost);
    ChangeButtonState(userData->GetItemState(UserData::Key_ShopScale_, item->ID), item);
    PlayClick();
}

void UI_Shop::SelectRoot(UI_ShopItem_Root* item) {
    if (itemRoot) itemRoot->OnDeselected();
    itemRoot = item;
    item->OnSelected();
    costText->text = std::to_string(item->rootData->cost);
    ChangeButtonState(userData->GetItemState(UserData::Key_ShopRoot_, item->ID), item);
    PlayClick();
}

void UI_Shop::ChangeButtonState(int itemState, UI_ShopItem_Scale* item) {
    ChangeButtonState(itemState);
    openAdsTxt->text = std::to_string(userData->GetAdsItem(UserData::Key_Ads_Scale_, item->ID)) +
                       "/" + std::to_string(item->scaleData->ads);
}

void UI_Shop::ChangeButtonState(int itemState, UI_ShopItem_Root* item) {
    ChangeButtonState(itemState);
    openAdsTxt->text = std::to_string(userData->GetAdsItem(UserData::Key_Ads_Root_, item->ID)) +
                       "/" + std::to_string(item->rootData->ads);
}

void UI_Shop::ChangeButtonState(int itemState) {
    const bool anyLocked = !GetEmptyID().empty();
    // The buy group starts a roulette, which needs a locked entry to land on; a stored state
    // outside the three groups shows none.
    int group = itemState;
    if ((group == kLock && !anyLocked) || group < 0 ||
        group >= static_cast<int>(buttonStateGOs.size()))
        group = -1;
    if (group != state) {
        if (state >= 0) buttonStateGOs[static_cast<size_t>(state)]->SetActive(false);
        if (group >= 0) buttonStateGOs[static_cast<size_t>(group)]->SetActive(true);
        state = group;
    }
    buttonOpenAdsGO->SetActive(anyLocked);
}

void UI_Shop::UpdateState() {
    for (size_t i = 0; i < data->scaleDatas.size() && i < scales.size(); ++i)
        scales[i]->UpdateState();
    for (size_t i = 0; i < data->rootDatas.size() && i < roots.size(); ++i) roots[i]->UpdateState();
}

std::vector<int> UI_Shop::GetEmptyID() const {
    std::vector<int> ids;
    if (ScalePageShown()) {
        for (size_t i = 0; i < scales.size(); ++i)
            if (scales[i]->IsEmpty()) ids.push_back(static_cast<int>(i));
    } else if (RootPageShown()) {
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i]->IsEmpty()) ids.push_back(static_cast<int>(i));
    }
    return ids;
}

int UI_Shop::GetTargetID() const {
    const ItemManager& items = *ItemManager::Instance();
    if (ScalePageShown()) {
        for (int id : items.scaleRole)
            if (userData->GetItemState(UserData::Key_ShopScale_, id) == kLock) return id;
    } else if (RootPageShown()) {
        for (int id : items.rootRole)
            if (userData->GetItemState(UserData::Key_ShopRoot_, id) == kLock) return id;
    }
    return 0;
}

// ==== Equipping ====

void UI_Shop::EquipButton() {
    ChangeButtonState(kSelected);
    if (ScalePageShown() && itemScale) {
        if (itemScaleSelected)
            userData->SetItemData(UserData::Key_ShopScale_, itemScaleSelected->ID, kUnlock);
        itemScaleSelected = itemScale;
        userData->SetItemData(UserData::Key_ShopScale_, itemScale->ID, kSelected);
        itemScale->lockGO->SetActive(false);
        ItemManager::Instance()->ChangeScale(itemScale->scaleData);
    } else if (RootPageShown() && itemRoot) {
        if (itemRootSelected)
            userData->SetItemData(UserData::Key_ShopRoot_, itemRootSelected->ID, kUnlock);
        itemRootSelected = itemRoot;
        userData->SetItemData(UserData::Key_ShopRoot_, itemRoot->ID, kSelected);
        itemRoot->lockGO->SetActive(false);
        ItemManager::Instance()->ChangeRoot(itemRoot->rootData);
    }
    PlayClick();
    buttonOpenAdsGO->SetActive(!GetEmptyID().empty());
}

// ==== Unlocking ====

void UI_Shop::OpenNewItemButton() {
    // Nothing to roll for on this page: nothing is spent.
    if (rolling_ || GetEmptyID().empty()) return;
    int price = 0;
    if (ScalePageShown() && itemScale)
        price = itemScale->scaleData->cost;
    else if (RootPageShown() && itemRoot)
        price = itemRoot->rootData->cost;
    else
        return;
    if (!userData->IsEnoughCash(price)) {
        UI_Game::Instance()->OpenUI(UI_ID::CashAds);
        return;
    }
    userData->SpentCash(price);
    UI_Static::Instance()->UpdateCash();
    // The notices promise what the cash can pay for; it has just gone down.
    UpdateState();
    StartRoulette();
}

void UI_Shop::OpenNewItemAdsButton() {
    if (rolling_ || GetEmptyID().empty()) return;
    // The roulette starts at once after the advert (no delay).
    ShowRewardedVideo(&UI_Shop::NewItemAdsPaid, 0);
}

void UI_Shop::NewItemAdsPaid() {
    // The roulette runs on the shop itself, so closing the shop ends it with its
    // touch-blocking screen.
    StartRoulette();
}

void UI_Shop::StartRoulette() {
    // The roulette marks itself rolling as it starts, at once.
    if (!rolling_) StartCoroutine(IEOpenNewItem());
}

void UI_Shop::BlockTouches() {
    UI_Game::Instance()->OpenUI(UI_ID::BlockRaycast);
}

void UI_Shop::UnblockTouches() {
    UI_Game& ui = *UI_Game::Instance();
    if (ui.IsOpenedUI(UI_ID::BlockRaycast)) ui.GetUI(UI_ID::BlockRaycast)->Close();
}

void UI_Shop::ClickEntry(bool scale, int id) {
    if (scale)
        scales.at(static_cast<size_t>(id))->OnClick();
    else
        roots.at(static_cast<size_t>(id))->OnClick();
}

void UI_Shop::DeselectEntry(bool scale, int id) {
    if (scale)
        scales.at(static_cast<size_t>(id))->OnDeselected();
    else
        roots.at(static_cast<size_t>(id))->OnDeselected();
}

Routine UI_Shop::IEOpenNewItem() {
    rolling_ = true;
    BlockTouches();
    co_await NextFrame();

    const std::vector<int> isSlotEmptys = GetEmptyID();
    int loop = -1;
    const int target = GetTargetID();
    const bool onScale = ScalePageShown();
    // No page, or nothing locked on it: there is nothing to land on.
    if ((!onScale && !RootPageShown()) || isSlotEmptys.empty()) {
        UnblockTouches();
        rolling_ = false;
        co_return;
    }
    const int count = static_cast<int>(isSlotEmptys.size());
    for (int hop = 0; hop < kRouletteHops; ++hop) {
        int pick = isSlotEmptys[static_cast<size_t>(Random::Range(0, count))];
        while (pick == loop && count > 1)
            pick = isSlotEmptys[static_cast<size_t>(Random::Range(0, count))];
        loop = pick;
        ClickEntry(onScale, pick);
        co_await Cache::GetWFSCache(kHopTime);
    }

    // The landing: the target blinks twice and stays chosen.
    ClickEntry(onScale, target);
    co_await Cache::GetWFSCache(kHopTime);
    DeselectEntry(onScale, target);
    co_await Cache::GetWFSCache(kHopTime);
    ClickEntry(onScale, target);
    co_await Cache::GetWFSCache(kHopTime);
    DeselectEntry(onScale, target);
    co_await Cache::GetWFSCache(kHopTime);
    ClickEntry(onScale, target);
    // The touch-blocking screen stays until the step has counted (IEAdsDone).
    StartCoroutine(IEAdsDone());
}

Routine UI_Shop::IEAdsDone() {
    co_await Cache::GetWFSCache(kStepDelay);
    int count = 0, required = 0;
    const bool onScale = ScalePageShown() && itemScale;
    if (onScale) {
        count = userData->GetAdsItem(UserData::Key_Ads_Scale_, itemScale->ID) + 1;
        userData->SetAdsItem(UserData::Key_Ads_Scale_, itemScale->ID, count);
        required = itemScale->scaleData->ads;
    } else if (RootPageShown() && itemRoot) {
        count = userData->GetAdsItem(UserData::Key_Ads_Root_, itemRoot->ID) + 1;
        userData->SetAdsItem(UserData::Key_Ads_Root_, itemRoot->ID, count);
        required = itemRoot->rootData->ads;
    } else {
        UnblockTouches();
        rolling_ = false;
        co_return;
    }
    openAdsTxt->text = std::to_string(count) + "/" + std::to_string(required);

    if (count >= required) {
        // Unlocked: owned and worn at once.
        if (onScale) ParticlePool::Play(confetti, rules::kConfettiAt, QuatIdentity());
        EquipButton();
        if (UI_MainMenu* menu = Menu()) menu->UpdateState();
        UpdateState();
        AdsManager::PushRewardShown();
    }
    UnblockTouches();
    rolling_ = false;
}

// ==== Cash for a video ====

void UI_Shop::AdsButton() {
    PlayClick();
    ShowRewardedVideo(&UI_Shop::VideoPaid, kVideoDelay);
}

void UI_Shop::VideoPaid() {
    UI_Static::Instance()->SpawnCashFly(kVideoCash, kVideoCoins, cashVideoTF->position(),
                                        GameManager::Instance()->OnChangeCashEvent.Snapshot());
    AdsManager::PushRewardShown();
}

}  // namespace eq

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

namespace eq {

namespace {

constexpr int kLock = static_cast<int>(ItemState::Lock);
constexpr int kUnlock = static_cast<int>(ItemState::Unlock);
constexpr int kSelected = static_cast<int>(ItemState::Selected);

void PlayClick() {
    SoundManager::Instance()->PlayFx(SoundID::Click);
}

// What each page's equip puts on in the scene.
void EquipScale(const ItemData& record) {
    ItemManager::Instance()->ChangeScale(static_cast<const ScaleData*>(&record));
}
void EquipRoot(const ItemData& record) {
    ItemManager::Instance()->ChangeRoot(static_cast<const RootData*>(&record));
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
    cashListener_ = game->OnChangeCashEvent.Add(*this, [self] {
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
        // The step is stored; what the roulette had still to show is shown now.
        ShowStep();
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
    return UI_Game::Instance()->GetUI<UI_MainMenu>(UI_ID::MainMenu);
}

void UI_Shop::OnInitData() {
    for (size_t i = 0; i < data->scaleDatas.size() && i < scales.size(); ++i)
        scales[i]->SetData(*this, scalePage, &data->scaleDatas[i], static_cast<int>(i));
    for (size_t i = 0; i < data->rootDatas.size() && i < roots.size(); ++i)
        roots[i]->SetData(*this, rootPage, &data->rootDatas[i], static_cast<int>(i));
}

// ==== Pages ====

// A scale skin unlocked bursts confetti over the balance; the slot row comes up under the stands.
ShopPage UI_Shop::ScalePage() {
    return {.stateKey = UserData::Key_ShopScale_,
            .stepKey = UserData::Key_Ads_Scale_,
            .unlockOrder = &ItemManager::scaleRole,
            .camera = CameraMain::CameraState::High,
            .confettiOnUnlock = true,
            .equip = EquipScale};
}

ShopPage UI_Shop::RootPage() {
    return {.stateKey = UserData::Key_ShopRoot_,
            .stepKey = UserData::Key_Ads_Root_,
            .unlockOrder = &ItemManager::rootRole,
            .camera = CameraMain::CameraState::Low,
            .showsSlotRow = true,
            .equip = EquipRoot};
}

ShopPage* UI_Shop::ShownPage() {
    if (scaleContent->activeSelf()) return &scalePage;
    if (rootContent->activeSelf()) return &rootPage;
    return nullptr;
}

const ShopPage* UI_Shop::ShownPage() const {
    return const_cast<UI_Shop*>(this)->ShownPage();
}

void UI_Shop::ScaleButton() {
    ShowPage(scalePage, rootPage);
}

void UI_Shop::RootButton() {
    ShowPage(rootPage, scalePage);
}

void UI_Shop::ShowPage(ShopPage& shown, ShopPage& hidden) {
    shown.tab->sprite = tapOnSpr;
    hidden.tab->sprite = tapOffSpr;
    scaleContent->SetActive(&shown == &scalePage);
    rootContent->SetActive(&shown == &rootPage);
    if (shown.chosen)
        shown.chosen->OnClick();
    else if (shown.equipped)
        shown.equipped->OnClick();
    CameraMain::Instance()->ChangeState(shown.camera);
    if (shown.showsSlotRow)
        ItemManager::Instance()->ShowRoot();
    else
        ItemManager::Instance()->HideRoot();
}

// ==== Choosing ====

void UI_Shop::Select(UI_ShopItem* item) {
    ShopPage& page = *item->page;
    if (page.chosen) page.chosen->OnDeselected();
    page.chosen = item;
    item->OnSelected();
    costText->text = std::to_string(item->cost);
    ChangeButtonState(static_cast<ItemState>(userData->GetItemState(page.stateKey, item->ID)),
                      item);
    PlayClick();
}

void UI_Shop::ChangeButtonState(ItemState itemState, UI_ShopItem* item) {
    ChangeButtonState(itemState);
    openAdsTxt->text = std::to_string(userData->GetAdsItem(item->page->stepKey, item->ID)) + "/" +
                       std::to_string(item->ads);
}

void UI_Shop::ChangeButtonState(ItemState itemState) {
    const bool anyLocked = AnyEmptyID();
    // The buy group starts a roulette, which needs a locked entry to land on; a stored state
    // outside the three groups shows none.
    int group = static_cast<int>(itemState);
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
    // An entry past the catalogue was never filled and keeps its markers.
    for (const ShopPage* page : {&scalePage, &rootPage})
        for (UI_ShopItem* entry : page->entries) entry->UpdateState();
}

std::vector<int> UI_Shop::GetEmptyID() const {
    std::vector<int> ids;
    if (const ShopPage* page = ShownPage())
        for (size_t i = 0; i < page->entries.size(); ++i)
            if (page->entries[i]->IsEmpty()) ids.push_back(static_cast<int>(i));
    return ids;
}

bool UI_Shop::AnyEmptyID() const {
    if (const ShopPage* page = ShownPage())
        for (const auto& entry : page->entries)
            if (entry->IsEmpty()) return true;
    return false;
}

int UI_Shop::GetTargetID() const {
    if (const ShopPage* page = ShownPage())
        for (int id : ItemManager::Instance()->*page->unlockOrder)
            if (userData->GetItemState(page->stateKey, id) == kLock) return id;
    return 0;
}

// ==== Equipping ====

void UI_Shop::EquipButton() {
    ChangeButtonState(ItemState::Selected);
    if (ShopPage* page = ShownPage(); page && page->chosen) {
        if (page->equipped) userData->SetItemData(page->stateKey, page->equipped->ID, kUnlock);
        page->equipped = page->chosen;
        userData->SetItemData(page->stateKey, page->chosen->ID, kSelected);
        page->chosen->lockGO->SetActive(false);
        page->equip(*page->chosen->record);
    }
    PlayClick();
    buttonOpenAdsGO->SetActive(AnyEmptyID());
}

// ==== Unlocking ====

void UI_Shop::OpenNewItemButton() {
    // Nothing to roll for on this page: nothing is spent.
    if (rolling_ || !AnyEmptyID()) return;
    const ShopPage* page = ShownPage();
    if (!page || !page->chosen) return;
    const int price = page->chosen->cost;
    if (!userData->IsEnoughCash(price)) {
        UI_Game::Instance()->OpenUI(UI_ID::CashAds);
        return;
    }
    // The price and the step it buys, in the same frame.
    userData->SpentCash(price);
    TakeStep();
    UI_Static::Instance()->UpdateCash();
    // The notices promise what the cash can pay for; it has just gone down.
    UpdateState();
    StartRoulette();
}

void UI_Shop::OpenNewItemAdsButton() {
    if (rolling_ || !AnyEmptyID()) return;
    // The roulette starts at once after the advert (no delay).
    ShowRewardedVideo(&UI_Shop::NewItemAdsPaid);
}

void UI_Shop::NewItemAdsPaid() {
    // The video is watched: its step is the player's now. The roulette runs on the shop
    // itself, so closing the shop ends it with its touch-blocking screen.
    if (rolling_ || !TakeStep()) return;
    StartRoulette();
}

bool UI_Shop::TakeStep() {
    ShopPage* page = ShownPage();
    if (!page || !AnyEmptyID()) return false;
    const int target = GetTargetID();
    if (target < 0 || target >= static_cast<int>(page->entries.size())) return false;
    const UI_ShopItem& entry = *page->entries[static_cast<size_t>(target)];
    step_ = Step{.page = page, .target = target};
    step_.count = userData->GetAdsItem(page->stepKey, target) + 1;
    userData->SetAdsItem(page->stepKey, target, step_.count);
    step_.unlocked = step_.count >= entry.ads;
    if (step_.unlocked) {
        // Owned and worn at once: exactly one skin of the kind stays equipped.
        userData->ClearItemState(page->stateKey, kSelected, kUnlock);
        userData->SetItemData(page->stateKey, target, kSelected);
    }
    return true;
}

void UI_Shop::ShowStep() {
    if (!step_.page) return;
    ShopPage& page = *step_.page;
    UI_ShopItem& entry = *page.entries.at(static_cast<size_t>(step_.target));
    if (step_.unlocked) {
        page.equipped = &entry;
        entry.lockGO->SetActive(false);
        page.equip(*entry.record);
    }
    step_ = Step{};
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

void UI_Shop::ClickEntry(const ShopPage& page, int id) {
    page.entries.at(static_cast<size_t>(id))->OnClick();
}

void UI_Shop::DeselectEntry(const ShopPage& page, int id) {
    page.entries.at(static_cast<size_t>(id))->OnDeselected();
}

Routine UI_Shop::IEOpenNewItem() {
    rolling_ = true;
    BlockTouches();
    co_await NextFrame();

    const std::vector<int> isSlotEmptys = GetEmptyID();
    int loop = -1;
    // The step was taken before the roulette: it lands on the skin that took it.
    const int target = step_.target;
    const ShopPage* page = ShownPage();
    // No page, or nothing locked on it: there is nothing to land on.
    if (!page || page != step_.page || isSlotEmptys.empty()) {
        ShowStep();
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
        ClickEntry(*page, pick);
        co_await Cache::GetWFSCache(kHopTime);
    }

    // The landing: the target blinks twice and stays chosen.
    ClickEntry(*page, target);
    co_await Cache::GetWFSCache(kHopTime);
    DeselectEntry(*page, target);
    co_await Cache::GetWFSCache(kHopTime);
    ClickEntry(*page, target);
    co_await Cache::GetWFSCache(kHopTime);
    DeselectEntry(*page, target);
    co_await Cache::GetWFSCache(kHopTime);
    ClickEntry(*page, target);
    // The touch-blocking screen stays until the step has counted (IEAdsDone).
    StartCoroutine(IEAdsDone());
}

Routine UI_Shop::IEAdsDone() {
    co_await Cache::GetWFSCache(kStepDelay);
    const Step step = step_;
    const ShopPage* page = ShownPage();
    if (!page || page != step.page) {
        ShowStep();
        UnblockTouches();
        rolling_ = false;
        co_return;
    }
    const UI_ShopItem& entry = *page->entries.at(static_cast<size_t>(step.target));
    openAdsTxt->text = std::to_string(step.count) + "/" + std::to_string(entry.ads);
    if (step.unlocked) {
        if (page->confettiOnUnlock)
            ParticlePool::Play(confetti, rules::kConfettiAt, QuatIdentity());
        ChangeButtonState(ItemState::Selected);
        ShowStep();
        PlayClick();
        buttonOpenAdsGO->SetActive(AnyEmptyID());
        if (UI_MainMenu* menu = Menu()) menu->UpdateState();
        UpdateState();
        AdsManager::PushRewardShown();
    } else {
        step_ = Step{};
    }
    UnblockTouches();
    rolling_ = false;
}

// ==== Cash for a video ====

void UI_Shop::AdsButton() {
    PlayClick();
    ShowRewardedVideo(&UI_Shop::VideoPaid);
}

void UI_Shop::VideoPaid() {
    UI_Static::Instance()->SpawnCashFly(kVideoCash, kVideoCoins, cashVideoTF->position(),
                                        GameManager::Instance()->OnChangeCashEvent.Snapshot());
    AdsManager::PushRewardShown();
}

}  // namespace eq

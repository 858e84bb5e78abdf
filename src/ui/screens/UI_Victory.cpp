#include "ui/screens/UI_Victory.h"

#include <string>

#include "core/Cache.h"
#include "data/Data.h"
#include "gameplay/ItemManager.h"
#include "gameplay/LevelManager.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_Static.h"

namespace eq {

// ==== Screen steps ====

void UI_Victory::Setup() {
    UI_Canvas::Setup();
    // Each victory starts with the between-levels advert allowed; only its own gift advert
    // takes it away.
    isShowAds = true;
    giftGO->SetActive(false);
    missGiftGO->SetActive(false);
    // A bar filled on the last victory starts again; the new value is saved below.
    if (userData->progressGift >= kGiftFull) userData->progressGift = 0;
    const int from = userData->progressGift;
    ShowProgress(from);

    // A multiple of 12, so that both payouts split evenly into their coins.
    cashReward = LevelManager::Instance()->GetGoldReward() / kRewardUnit * kRewardUnit;
    cashTxt->text = std::to_string(cashReward);
    cashx3Txt->text = std::to_string(kVideoTimes * cashReward);

    // A kept screen is inactive since its last close, and a routine starts only on an active
    // object: show it first (Open, which follows at once, finds it shown).
    gameObject().SetActive(true);
    StopAllCoroutines();
    StartCoroutine(IEReveal(from, from + kGiftStep));
    userData->SetProgressGift(from + kGiftStep);
}

void UI_Victory::BackKey() {
    GetCashButton();
}

void UI_Victory::Close() {
    StopAllCoroutines();
    UI_Canvas::Close();
}

void UI_Victory::ShowProgress(int v) {
    fillImg->fillAmount = static_cast<float>(v) / kGiftFull;
    fillTxt->text = std::to_string(v) + "%";
}

// ==== The reveal ====

Routine UI_Victory::IEReveal(int from, int to) {
    dowbleGO->SetActive(true);
    mainGO->SetActive(false);
    cashGO->SetActive(false);
    co_await Cache::GetWFSCache(kBannerTime);

    SoundManager::Instance()->PlayFx(SoundID::Win);
    dowbleGO->SetActive(false);
    mainGO->SetActive(true);
    for (int v = from; v <= to; ++v) {
        ShowProgress(v);
        co_await Cache::GetWFSCache(kCountStep);
    }

    if (to < kGiftFull) {
        co_await Cache::GetWFSCache(kCashDelay);
        cashGO->SetActive(true);
        co_return;
    }
    // The bar is full: a skin on offer, and the bar starts again.
    SetupNewItem();
    giftGO->SetActive(true);
    ShowProgress(0);
    co_await Cache::GetWFSCache(kMissDelay);
    missGiftGO->SetActive(true);
    co_await Cache::GetWFSCache(kCashDelay);
    cashGO->SetActive(true);
}

// ==== Collecting ====

void UI_Victory::BackToMenu() {
    Close();
    LevelManager& levels = *LevelManager::Instance();
    levels.OnResetEvent.Invoke();
    UI_Game::Instance()->OpenUI(UI_ID::MainMenu);
    // The profile has already moved on to the next level.
    levels.LoadNewLevel();
    UI_Static::Instance()->SpawnStar(1, cashTxt->transform().position());
}

void UI_Victory::GetCashButton() {
    BackToMenu();
    UI_Static::Instance()->SpawnCashFly(cashReward, kCashCoins, cashTxt->transform().position());
    if (isShowAds) AdsManager::Instance()->ShowInterAdCapping();
}

void UI_Victory::GetX3Button() {
    ShowRewardedVideo(&UI_Victory::GetX3Paid, kRewardDelay);
}

void UI_Victory::GetX3Paid() {
    BackToMenu();
    UI_Static::Instance()->SpawnCashFly(kVideoTimes * cashReward, kVideoCoins,
                                        cashTxt->transform().position());
    AdsManager::PushRewardShown();
}

// ==== The gift ====

void UI_Victory::OpenGiftButton() {
    isShowAds = false;
    ShowRewardedVideo(&UI_Victory::GiftPaid, kRewardDelay);
}

void UI_Victory::MissGiftButton() {
    giftGO->SetActive(false);
}

void UI_Victory::GiftPaid() {
    TakeIt();
    giftGO->SetActive(false);
    AdsManager::PushRewardShown();
}

void UI_Victory::TakeIt() {
    if (ItemManager::Instance()->CollectItem(true)) return;
    // Every skin is owned: the gift is cash, paid from its picture.
    UI_Static::Instance()->SpawnCashFly(kGiftCash, kGiftCashCoins,
                                        newItemImage->transform().position());
}

void UI_Victory::SetupNewItem() {
    const ItemData* skin = ItemManager::Instance()->CollectItem(false);
    newItemImage->sprite = Data::PictureOf(skin, cashSpr);
    if (giftTitleTxt) giftTitleTxt->text = skin ? kGiftSkinTitle : kGiftCashTitle;
    if (giftCashTxt) giftCashTxt->text = std::to_string(kGiftCash);
    if (giftCashGO) giftCashGO->SetActive(!skin);
}

}  // namespace eq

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
}

void UI_Victory::Show(const LevelOutcome::Result& result) {
    ShowProgress(result.giftFrom);
    cashReward = result.cash;
    cashTxt->text = std::to_string(cashReward);
    cashx3Txt->text = std::to_string(kVideoTimes * cashReward);
    // A kept screen is inactive since its last close, and a routine starts only on an active
    // object: show it first (Open, which followed Setup, found it shown).
    gameObject().SetActive(true);
    StopAllCoroutines();
    StartCoroutine(IEReveal(result.giftFrom, result.giftTo, result.giftOnOffer));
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

Routine UI_Victory::IEReveal(int from, int to, bool gift) {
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

    if (!gift) {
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

void UI_Victory::Collect(int times, int coins) {
    const Vector3 from = cashTxt->transform().position();
    Close();
    LevelManager::Instance()->CollectResult(times, coins, from);
}

void UI_Victory::GetCashButton() {
    Collect(1, kCashCoins);
    if (isShowAds) AdsManager::Instance()->ShowInterAdCapping();
}

void UI_Victory::GetX3Button() {
    ShowRewardedVideo(&UI_Victory::GetX3Paid);
}

void UI_Victory::GetX3Paid() {
    Collect(kVideoTimes, kVideoCoins);
    AdsManager::PushRewardShown();
}

// ==== The gift ====

void UI_Victory::OpenGiftButton() {
    isShowAds = false;
    ShowRewardedVideo(&UI_Victory::GiftPaid);
}

void UI_Victory::MissGiftButton() {
    LevelManager::Instance()->outcome.SettleGift();
    giftGO->SetActive(false);
}

void UI_Victory::GiftPaid() {
    // The gift and its settling in the same frame: taken once, never offered again.
    TakeIt();
    LevelManager::Instance()->outcome.SettleGift();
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

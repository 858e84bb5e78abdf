#include "ui/screens/UI_GetNowOnlyChance.h"

#include "core/Cache.h"
#include "data/Data.h"
#include "gameplay/ItemManager.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "ui/UI_Static.h"

namespace eq {

// ==== Screen steps ====

void UI_GetNowOnlyChance::Setup() {
    UI_Canvas::Setup();
    // Only a look: the same pick grants this very skin after the video.
    itemImg->sprite = Data::PictureOf(ItemManager::Instance()->CollectItem(false), nothingSpr);
    sprite.clear();
    if (getNowGO) getNowGO->SetActive(true);
    // A kept screen is inactive since its last close, and a routine starts only on an active
    // object: show it first (Open, which follows at once, finds it shown).
    gameObject().SetActive(true);
    if (anim) anim->SetTrigger(Anim_Idle);
    StopAllCoroutines();
    StartCoroutine(IEShowLostIt());
}

void UI_GetNowOnlyChance::Open() {
    UI_Canvas::Open();
}

void UI_GetNowOnlyChance::Close() {
    StopAllCoroutines();
    // Declined or taken: the offer is answered and not opened again after a restart.
    userData->SetOffered(UserData::Key_OnlyChanceDue, false);
    PayCash();
    UI_Canvas::Close();
}

Routine UI_GetNowOnlyChance::IEShowLostIt() {
    lostItGO->SetActive(false);
    co_await Cache::GetWFSCache(kLostItDelay);
    lostItGO->SetActive(true);
}

// ==== Taking the offer ====

void UI_GetNowOnlyChance::GetNowButton() {
    SoundManager::Instance()->PlayFx(SoundID::Click);
    ShowRewardedVideo(&UI_GetNowOnlyChance::VideoPaid);
}

void UI_GetNowOnlyChance::VideoPaid() {
    // Once per opening: the prize is granted by the first video that pays.
    if (!sprite.empty()) return;
    // Granted and equipped here, before any wait: closing during the reveal keeps the skin, and
    // a restart does not offer it again.
    sprite = Data::PictureOf(ItemManager::Instance()->CollectItem(true), cashSpr);
    userData->SetOffered(UserData::Key_OnlyChanceDue, false);
    cashPending_ = sprite == cashSpr;
    // The video is watched: the cash is the player's now, and the coins only show it.
    if (cashPending_) UI_Static::Instance()->CreditCash(kCash);
    if (getNowGO) getNowGO->SetActive(false);
    if (anim) anim->SetTrigger(ANIM);
    StartCoroutine(IEActive());
    AdsManager::PushRewardShown();
}

Routine UI_GetNowOnlyChance::IEActive() {
    co_await Cache::GetWFSCache(kRevealDelay);
    itemImg->sprite = sprite;
    if (anim) anim->SetTrigger(Anim_Reveal);
    co_await Cache::GetWFSCache(kPayDelay);
    PayCash();
}

void UI_GetNowOnlyChance::PayCash() {
    if (!cashPending_) return;
    cashPending_ = false;
    itemImg->sprite = sprite;
    UI_Static::Instance()->FlyCredited(kCash, kCashCoins, transform().position());
}

}  // namespace eq

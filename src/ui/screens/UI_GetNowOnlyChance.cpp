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
    const Ref<UI_GetNowOnlyChance> self(this);
    const int showing = opening();
    AdsManager::Instance()->ShowRewarded([self, showing] { return VideoDone(self, showing); });
}

Routine UI_GetNowOnlyChance::VideoDone(Ref<UI_GetNowOnlyChance> screen, int showing) {
    co_await Cache::GetWFSCache(kRewardDelay);
    // Only for the showing that asked for the video, while it is on screen, and once: a video
    // closed early leaves this pending, and a later advert may start it long after the player
    // declined the offer and went on.
    UI_GetNowOnlyChance* self = screen.get();
    if (!self || !self->IsStillOpen(showing) || !self->sprite.empty()) co_return;
    // Granted and equipped here, before any wait: closing during the reveal keeps the skin.
    self->sprite = Data::PictureOf(ItemManager::Instance()->CollectItem(true), self->cashSpr);
    self->cashPending_ = self->sprite == self->cashSpr;
    if (self->getNowGO) self->getNowGO->SetActive(false);
    if (self->anim) self->anim->SetTrigger(ANIM);
    self->StartCoroutine(self->IEActive());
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
    UI_Static::Instance()->SpawnCashFly(kCash, kCashCoins, transform().position());
}

}  // namespace eq

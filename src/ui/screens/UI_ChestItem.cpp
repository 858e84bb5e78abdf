#include "ui/screens/UI_ChestItem.h"

#include "core/Cache.h"
#include "core/GameRules.h"
#include "services/SoundManager.h"
#include "ui/UI_Static.h"
#include "ui/screens/UI_Chest.h"

namespace eq {

void UI_ChestItem::OnClick() {
    if (!chest->userData->IsEnoughStar(rules::kCardStars)) {
        // Too few stars: the chest says so, with a low "not yet"; the card stays shut.
        chest->OpenCard();
        SoundManager::Instance()->PlayFx(SoundID::Nope);
        return;
    }
    // Opened from here on, so the chest keeps it in sight while it fades the others.
    button->interactable = false;
    sprite = chest->OpenCard();
    if (sprite.empty()) sprite = cashSpr;
    cashPending_ = sprite == cashSpr;
    // The stars are spent now, so the prize is the player's now; the coins only show it.
    if (cashPending_) UI_Static::Instance()->CreditCash(kCashPrize);
    anim->SetTrigger(ANIM);
    StartCoroutine(IEOpen());
}

Routine UI_ChestItem::IEOpen() {
    co_await Cache::GetWFSCache(kTurnTime);
    itemImg->sprite = sprite;
    co_await Cache::GetWFSCache(kPayTime);
    PayCash();
}

void UI_ChestItem::PayCash() {
    if (!cashPending_) return;
    cashPending_ = false;
    itemImg->sprite = sprite;
    UI_Static::Instance()->FlyCredited(kCashPrize, kCashCoins, transform().position());
}

void UI_ChestItem::OnInit() {
    StopAllCoroutines();
    button->interactable = true;
    cashPending_ = false;
    sprite.clear();
    itemImg->sprite = backSpr;
    canvasGroup->alpha = 1;
}

void UI_ChestItem::OnClose() {
    StopAllCoroutines();
    PayCash();
}

}  // namespace eq

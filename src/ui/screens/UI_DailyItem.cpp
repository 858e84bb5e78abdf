#include "ui/screens/UI_DailyItem.h"

#include "core/Cache.h"
#include "ui/screens/UI_DailyGift.h"

namespace eq {

void UI_DailyItem::Init(int index, const std::string& picture, int amount) {
    id = index;
    if (picture.empty()) return;
    image->sprite = picture;
    canvasGroup->alpha = amount > 0 ? 1.0f : 0.0f;
    amountTxt->text = std::to_string(amount);
    if (checkGO) checkGO->SetActive(true);
}

void UI_DailyItem::Enable(bool flag) {
    button->interactable = flag;
    // Today's slot is labelled by its CLAIM pill in the title's place.
    if (titleTxt) titleTxt->gameObject().SetActive(!flag);
    if (claimGO) claimGO->SetActive(flag);
    if (flag) anim->SetTrigger(Anim_Highlight);
}

void UI_DailyItem::OnClick() {
    buffer = dailyGift->GetNewItem(id);
    Enable(false);
    anim->SetTrigger(Anim_Name);
    revealing_ = true;
    StartCoroutine(IEReveal());
}

Routine UI_DailyItem::IEReveal() {
    co_await Cache::GetWFSCache(kTurnTime);
    Init(id, buffer.sprite, buffer.amount);
    co_await Cache::GetWFSCache(kPayTime);
    Finish();
}

void UI_DailyItem::Settle() {
    if (!revealing_) return;
    StopAllCoroutines();
    Init(id, buffer.sprite, buffer.amount);
    Finish();
}

void UI_DailyItem::Finish() {
    revealing_ = false;
    if (buffer.actionDone) buffer.actionDone();
}

}  // namespace eq

#include "ui/UI_Canvas.h"

#include <algorithm>

#include "services/SoundManager.h"
#include "ui/UI_Game.h"

namespace eq {

void UI_Canvas::OnEnable() {
    if (looked_) return;
    looked_ = true;
    anim_ = GetComponent<Animator>();
}

void UI_Canvas::Setup() {
    ++opening_;
    // A new opening owes nothing: a reward of the last one no longer holds the buttons.
    if (paying_ > 0) {
        paying_ = 1;
        HoldForPay(-1);
    }
    UI_Game& ui = *UI_Game::Instance();
    ui.AddBackUI(this);
    ui.PushBackAction(this, [this] { BackKey(); });
}

void UI_Canvas::HoldForPay(int change) {
    const bool was = paying_ > 0;
    paying_ = std::max(0, paying_ + change);
    const bool now = paying_ > 0;
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) group->interactable = !now;
    // Nor may the player open anything else meanwhile (the settings' pause would refuse a skip).
    if (now != was) UI_Game::HoldPlayer(world(), now ? +1 : -1);
}

bool UI_Canvas::IsStillOpen(int opening) const {
    return opening_ == opening && gameObject().activeSelf();
}

void UI_Canvas::Open() {
    SoundManager::Instance()->PlayFx(SoundID::Click);
    gameObject().SetActive(true);
    GuardTaps();
}

void UI_Canvas::Close() {
    SoundManager::Instance()->PlayFx(SoundID::Click);
    UI_Game& ui = *UI_Game::Instance();
    ui.RemoveBackUI(this);
    const bool wasShown = gameObject().activeSelf();
    gameObject().SetActive(false);
    if (IsDestroyOnClose) world().Destroy(gameObject());
    // What lay under it is now seen afresh.
    if (wasShown) ui.GuardOpenScreens();
}

void UI_Canvas::GuardTaps() {
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) group->GuardTaps(kTapGuard);
}

}  // namespace eq

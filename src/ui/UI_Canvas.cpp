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
    UI_Game& ui = *UI_Game::Instance();
    ui.AddBackUI(this);
    ui.PushBackAction(this, [this] { BackKey(); });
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

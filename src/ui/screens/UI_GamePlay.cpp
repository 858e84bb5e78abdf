#include "ui/screens/UI_GamePlay.h"

#include <string>

#include "core/Cache.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Pool.h"
#include "services/AdsManager.h"
#include "services/GameManager.h"
#include "services/SoundManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_Static.h"

namespace eq {

namespace {

constexpr int kSlideFrames = 20;
constexpr float kSlideStep = 10;  // canvas units to the right per frame

}  // namespace

// ==== Screen steps ====

void UI_GamePlay::Setup() {
    UI_Canvas::Setup();
    levelTxt->text = "LEVEL " + std::to_string(userData->PlayingLevel + 1);
    magnifier = false;
    const int owned = userData->Magnifier();
    magnifierAmountTxt->text = std::to_string(owned);
    magnifierAmountTxt->gameObject().SetActive(owned > 0);
    magnifierVideoGO->SetActive(owned == 0);
    magGO->SetActive(userData->PlayingLevel > 1);
    skipGO->SetActive(LevelManager::Instance()->GetGameMode() == GameMode::Normal);

    // A level starts with the magnifier button in place and pulsing, wherever the last level
    // left it. The only routine of this screen is the slide; one still under way would carry
    // the button off again.
    StopAllCoroutines();
    if (!haveMagHome_) {
        haveMagHome_ = true;
        magHome_ = magRTF->anchoredPosition();
    }
    magRTF->SetAnchoredPosition(magHome_);
    anim->SetEnabled(true);
    // The game stopped on this level with its weights shown: they show again, paid already.
    if (userData->MagnifierLevel() == userData->PlayingLevel && magGO->activeSelf()) {
        // The button slides away on this screen's routine, which needs it shown (Open, which
        // follows at once, finds it shown).
        gameObject().SetActive(true);
        anim->SetEnabled(false);
        UseMagnifier();
    }
}

void UI_GamePlay::BackKey() {
    UI_Static::Instance()->SettingButton();
}

void UI_GamePlay::Open() {
    gameObject().SetActive(true);
}

void UI_GamePlay::Close() {
    UI_Game::Instance()->RemoveBackUI(this);
    gameObject().SetActive(false);
    if (IsDestroyOnClose) world().Destroy(gameObject());
}

// ==== Buttons ====

void UI_GamePlay::SkipButton() {
    SoundManager::Instance()->PlayFx(SoundID::Click);
    ShowRewardedVideo(&UI_GamePlay::SkipPaid);
}

void UI_GamePlay::MagnifierButton() {
    if (magnifier) return;
    SoundManager::Instance()->PlayFx(SoundID::Click);
    anim->SetEnabled(false);
    if (userData->Magnifier() > 0) {
        UseMagnifier();
        userData->SpentManifier();
        return;
    }
    // Without an advert nothing more happens, and the button can be pressed again.
    ShowRewardedVideo(&UI_GamePlay::MagnifierPaid);
}

void UI_GamePlay::UseMagnifier() {
    magnifier = true;
    // The weights belong to this level for as long as it is played.
    userData->SetMagnifierLevel(userData->PlayingLevel);
    Pool::ShowWeight();
    StartCoroutine(IEActionMagnifier());
}

// ==== Routines ====

void UI_GamePlay::MagnifierPaid() {
    if (magnifier) return;
    UseMagnifier();  // an advert paid: no magnifier is taken from the profile
    AdsManager::PushRewardShown();
}

void UI_GamePlay::SkipPaid() {
    // A level ends once: one that was won meanwhile (an item thrown before the advert landing
    // after it) is not skipped as well.
    if (!GameManager::Instance()->IsState(GameState::GamePlay)) return;
    // Skipping an event level (the 10th, 20th, ...) leaves the gameplay screen closed.
    if (LevelManager::IsAnnounced(userData->PlayingLevel)) Close();
    // The skip runs on the level manager: it advances the profile, reloads and prepares this
    // screen again for the new level.
    LevelManager::Instance()->SkipLevel();
    AdsManager::PushRewardShown();
}

Routine UI_GamePlay::IEActionMagnifier() {
    for (int i = 0; i < kSlideFrames; ++i) {
        magRTF->SetAnchoredPosition(magRTF->anchoredPosition() + Vector2(kSlideStep, 0));
        co_await NextFrame();
    }
}

}  // namespace eq

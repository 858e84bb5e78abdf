#include "ui/screens/UI_Event.h"

#include <string>

#include "core/Cache.h"
#include "gameplay/LevelManager.h"
#include "ui/UI_Game.h"
#include "ui/screens/UI_MainMenu.h"

namespace eq {

void UI_Event::SetLevel(int levelIndex) {
    bet = RewardFor(levelIndex);
    level = levelIndex;
    if (levelTxt) levelTxt->text = "LEVEL " + std::to_string(levelIndex + 1);
    if (rewardTxt) rewardTxt->text = std::to_string(bet);
}

void UI_Event::Setup() {
    UI_Canvas::Setup();
}

void UI_Event::Open() {
    UI_Canvas::Open();
    // Opened again while still open (playing an earlier challenge reloads it, which announces
    // it anew): the skip control waits its full time again, once.
    StopAllCoroutines();
    StartCoroutine(IEShowSkip());
}

bool UI_Event::RidesOver(const UI_Canvas& base) const {
    return dynamic_cast<const UI_MainMenu*>(&base) != nullptr;
}

void UI_Event::Close() {
    StopAllCoroutines();
    UI_Canvas::Close();
}

Routine UI_Event::IEShowSkip() {
    skipGO->SetActive(false);
    co_await Cache::GetWFSCache(kSkipDelay);
    skipGO->SetActive(true);
}

void UI_Event::PlayButton() {
    // The level flow closes the menu and this notice once play has started.
    LevelManager::Instance()->PlayChallenge(level);
}

void UI_Event::NextButton() {
    // Closed before the reload: loading the frontier level may announce its own challenge on
    // this very notice, which must then stay open.
    Close();
    LevelManager::Instance()->PassChallengeOver(level);
}

}  // namespace eq

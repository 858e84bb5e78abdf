#include "ui/screens/UI_Fail.h"

#include "gameplay/LevelManager.h"
#include "services/AdsManager.h"
#include "services/GameManager.h"
#include "ui/UI_Game.h"

namespace eq {

void UI_Fail::Setup() {
    UI_Canvas::Setup();
    LevelManager::Instance()->ReloadLevel();
}

void UI_Fail::BackKey() {
    TryAgainButton();
}

void UI_Fail::Close() {
    LevelManager::Instance()->BlockMove(false);
    // Set outright, with no earlier state saved or restored: however the pop-up closes, the game
    // is in GamePlay.
    GameManager::Instance()->ChangeState(GameState::GamePlay);
    UI_Canvas::Close();
}

void UI_Fail::TryAgainButton() {
    AdsManager::Instance()->ShowInterAdCapping();
    LevelManager::Instance()->Play([this] {
        UI_Game::Instance()->OpenUI(UI_ID::GamePlay);
        Close();
    });
}

}  // namespace eq

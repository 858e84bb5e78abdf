#include "services/ToolCheat.h"

#include <algorithm>
#include <cmath>

#include "gameplay/LevelManager.h"
#include "services/GameManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_Static.h"

namespace eq {

void ToolCheat::CheatOnOff() {
    canvasGroup->alpha = std::abs(canvasGroup->alpha - 1);
    canvasGroup->blocksRaycasts = canvasGroup->alpha > 0.5f;
}

void ToolCheat::OnReset() {
    userData->OnResetData();
    Restart();
    // The counter would otherwise show the erased cash until the next coin lands.
    UI_Static::Instance()->UpdateCash();
}

void ToolCheat::ChooseLevel(int level) {
    userData->maxLevel = level;
    userData->PlayingLevel = level;
    Restart();
}

void ToolCheat::UpLevel() {
    ChooseLevel(userData->PlayingLevel + 1);
}

void ToolCheat::DownLevel() {
    // Below the first level there is none to lay out.
    ChooseLevel(std::max(userData->PlayingLevel - 1, 0));
}

void ToolCheat::AddStar() {
    UI_Static::Instance()->SpawnStar(1, Vector3(0, 0, 0));
}

void ToolCheat::Restart() {
    LevelManager& level = *LevelManager::Instance();
    level.OnResetEvent.Invoke();
    UI_Game& ui = *UI_Game::Instance();
    GameManager& game = *GameManager::Instance();
    if (game.IsState(GameState::GamePlay)) {
        ui.GetUI(UI_ID::GamePlay)->Close();
        // Back on the menu the level is no longer in play, as when the player goes home.
        game.ChangeState(GameState::MainMenu);
        ui.OpenUI(UI_ID::MainMenu);
    } else {
        ui.GetUI(UI_ID::MainMenu)->Setup();
    }
    level.LoadNewLevel();
}

}  // namespace eq

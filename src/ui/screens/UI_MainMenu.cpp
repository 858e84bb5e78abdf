#include "ui/screens/UI_MainMenu.h"

#include "gameplay/LevelManager.h"
#include "ui/UI_Game.h"

namespace eq {

void UI_MainMenu::TapToStartButton() {
    LevelManager::Instance()->Play([this] {
        Close();
        UI_Game::Instance()->OpenUI(UI_ID::GamePlay);
    });
}

}  // namespace eq

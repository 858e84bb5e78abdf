#include "ui/screens/UI_Setting.h"

#include <string>

#include "gameplay/LevelManager.h"
#include "services/GameManager.h"
#include "services/HapticFeedback.h"
#include "services/SoundManager.h"
#include "ui/UI_Game.h"

namespace eq {

void UI_Setting::Setup() {
    GameManager& game = *GameManager::Instance();
    state = game.State();
    // Home and try again make sense only over a level in play.
    buttonGO->SetActive(state == GameState::GamePlay);
    // The save code reads and replaces the whole profile: only over the menu alone, where no
    // level, payout screen or shop still shows the old one.
    if (saveCodeGO) {
        UI_Game& ui = *UI_Game::Instance();
        // A won level's reward still waiting is taken first: a code carries no offer.
        bool menuAlone = state == GameState::MainMenu && ui.IsOpenedUI(UI_ID::MainMenu) &&
                         userData->ResultLevel() < 0;
        for (std::size_t i = 0; i < kScreenCount && menuAlone; ++i) {
            const auto id = static_cast<UI_ID>(i);
            if (id != UI_ID::MainMenu && id != UI_ID::Setting && ui.IsOpenedUI(id))
                menuAlone = false;
        }
        saveCodeGO->SetActive(menuAlone);
    }
    UI_Canvas::Setup();
    game.ChangeState(GameState::Pause);
    ShowSound();
    ShowHaptics();
    versionTxt->text = std::string("version: ") + Application::version();
}

void UI_Setting::Close() {
    // The pause is given back only if it is still the pop-up's: a level started meanwhile (the
    // pop-up closed by the gameplay screen opening over it) keeps its GamePlay.
    GameManager& game = *GameManager::Instance();
    if (!game.IsState(GameState::Pause)) {
        UI_Canvas::Close();
        return;
    }
    game.ChangeState(state);
    UI_Canvas::Close();
    if (state == GameState::GamePlay) LevelManager::Instance()->ResumePlay();
}

void UI_Setting::ShowSound() {
    Switch->SetState(userData->soundIsOn ? UI_Switch::SwitchState::On
                                         : UI_Switch::SwitchState::Off);
    if (soundImg) soundImg->sprite = userData->soundIsOn ? soundOnSpr : soundOffSpr;
}

void UI_Setting::SwitchSoundButton() {
    userData->SetSound(!userData->soundIsOn);
    ShowSound();
    if (userData->soundIsOn) SoundManager::Instance()->PlayFx(SoundID::Click);
}

void UI_Setting::ShowHaptics() {
    if (!HapticsSwitch) return;
    HapticsSwitch->SetState(userData->hapticsIsOn ? UI_Switch::SwitchState::On
                                                  : UI_Switch::SwitchState::Off);
}

void UI_Setting::SwitchHapticsButton() {
    userData->SetHaptics(!userData->hapticsIsOn);
    ShowHaptics();
    SoundManager::Instance()->PlayFx(SoundID::Click);
    HapticFeedback::Play(HapticFeedback::Kind::Landed, *userData);
}

void UI_Setting::HomeButton() {
    Close();
    LevelManager::Instance()->GoHome();
}

void UI_Setting::SaveCodeButton() {
    UI_Game::Instance()->OpenUI(UI_ID::SaveCode);
}

void UI_Setting::TryAgainButton() {
    Close();
    LevelManager::Instance()->RetryBoard();
}

}  // namespace eq

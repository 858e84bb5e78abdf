// UI_Setting — the settings pop-up: it pauses the game while open, shows the application's
// version, switches the sound effects and the vibration on and off and, when opened during a
// level, offers to go home or to try the level again.
//
// The state the game was in when the pop-up was prepared comes back when it closes; going home
// then overrides it with MainMenu. While the pop-up is open the game is in Pause, so a level end
// reported meanwhile is ignored by the level flow. Over the main menu with nothing else open it
// offers the save code instead of home and try again: there no level or payout is under way.
#pragma once

#include <string>

#include "core/Enums.h"
#include "data/UserData.h"
#include "ui/UI_Canvas.h"
#include "ui/UI_Switch.h"

namespace eq {

class UI_Setting : public UI_Canvas {
public:
    // ---- Set up with the template ----
    UserData* userData = nullptr;
    UI_Switch* Switch = nullptr;         // the sound switch
    UI_Switch* HapticsSwitch = nullptr;  // the vibration switch
    GameObject* buttonGO = nullptr;      // the home and try-again buttons
    GameObject* saveCodeGO = nullptr;    // SAVE CODE: shown over the main menu alone
    Text* versionTxt = nullptr;
    Image* soundImg = nullptr;  // the speaker beside the switch: it shows the switch's state
    std::string soundOnSpr, soundOffSpr;

    // ---- State ----
    GameState state = GameState::MainMenu;  // restored when the pop-up closes

    void Setup() override;
    void BackKey() override { Close(); }
    void Close() override;

    // ---- Button handlers ----
    // Flips the sound switch (saved at once); the click is heard only when switching on.
    void SwitchSoundButton();
    // Flips the vibration switch (saved at once); switching on gives a pulse to feel it by.
    void SwitchHapticsButton();
    // Leaves the level for the main menu; the same level is laid out again, the profile stays.
    void HomeButton();
    // Sends the items on the plates back to the row (a locked plate keeps its own).
    void TryAgainButton();
    // Opens the save code pop-up over the settings.
    void SaveCodeButton();

private:
    void ShowSound();
    void ShowHaptics();
};

}  // namespace eq

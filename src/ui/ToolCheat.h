// ToolCheat — the developer panel for testing on a device: show or hide the panel, start over
// from an empty profile, jump to another level, add a star.
//
// NOTE: a jump changes the level in memory only; the profile's stored MaxLevel is untouched, so
// the next start resumes where the player really was.
#pragma once

#include "data/UserData.h"
#include "platform/Engine.h"

namespace eq {

class ToolCheat : public Component {
public:
    // ---- Set up with the scene ----
    UserData* userData = nullptr;
    CanvasGroup* canvasGroup = nullptr;  // the panel's group: alpha 0 hidden, 1 shown

    // ---- Button handlers ----
    // Shows the panel when hidden and hides it when shown. A hidden panel takes no touches, so
    // its invisible buttons never swallow a tap meant for the game.
    void CheatOnOff();
    // Erases the profile and starts over on the main menu with the first level laid out.
    void OnReset();
    // Lays out the level at that index (in memory only) and returns to the main menu.
    void ChooseLevel(int level);
    void UpLevel();
    // Stops at the first level (index 0).
    void DownLevel();
    // One star flies from the world origin to the chest and is added as it lands.
    void AddStar();
};

}  // namespace eq

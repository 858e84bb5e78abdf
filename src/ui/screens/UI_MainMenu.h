// UI_MainMenu — the main menu.
//
// NOTE: so far the screen is its class with the base steps and the tap that starts a level; its
// layout and the rest of its behaviour come with the screens' own work.
#pragma once

#include "ui/UI_Canvas.h"

namespace eq {

class UI_MainMenu : public UI_Canvas {
public:
    // Refreshes what the menu shows from the profile (its notices and widgets).
    void UpdateState() {}
    // Shows the chest's star count; each star that lands while the menu is open calls it.
    void UpdateChest() {}

    // ---- Button handlers ----
    // Starts the level; once it is in play the menu closes and the gameplay screen opens.
    void TapToStartButton();
};

}  // namespace eq

// UI_MainMenu — the main menu.
//
// NOTE: so far the screen is its class with the base steps only; its layout and behaviour come
// with the screens' own work. The operations other code already calls are here.
#pragma once

#include "ui/UI_Canvas.h"

namespace eq {

class UI_MainMenu : public UI_Canvas {
public:
    // Refreshes what the menu shows from the profile (its notices and widgets).
    void UpdateState() {}
};

}  // namespace eq

// UI_Tutorial_2 — the chest tutorial: a dimmed layer over the main menu with a hint and a hand
// pointing at the chest, and the chest itself lifted above the dimmer as its button.
//
// The main menu opens it once per profile, when the player first has 9 stars or more. A tap on
// the chest opens the chest screen (even one star short: the chest itself tells the player what
// is missing) and closes the tutorial; the back key closes it.
#pragma once

#include "ui/UI_Canvas.h"

namespace eq {

class UI_Tutorial_2 : public UI_Canvas {
public:
    // The base back key (nothing), then Close.
    void BackKey() override;

    // ---- Button handlers ----
    // Opens the chest, then closes this overlay.
    void ChestButton();
};

}  // namespace eq

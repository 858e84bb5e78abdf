// UI_Fail — the pop-up of a lost normal level: it clears the board, lays the same level out
// again at once and lets the player try again.
//
// The profile does not advance on a loss, so the level laid out again is the one just lost.
// The screen stays (IsDestroyOnClose false); it has no state of its own.
#pragma once

#include "ui/UI_Canvas.h"

namespace eq {

class UI_Fail : public UI_Canvas {
public:
    // Clears the lost level and loads it again.
    void Setup() override;
    // Tries again, as the button does.
    void BackKey() override;
    // Gives the level back to the player: input unblocked, the game in play.
    void Close() override;

    // ---- Button handlers ----
    // Maybe the between-levels advert, then the level starts again with the gameplay screen.
    void TryAgainButton();
};

}  // namespace eq

// UI_BlockRaycast — a full-screen overlay that catches every touch while a timed sequence runs
// (the end of a level, a skip, the shop's roulette). It has no behaviour of its own.
#pragma once

#include "ui/UI_Canvas.h"

namespace eq {

class UI_BlockRaycast : public UI_Canvas {
public:
    // A transition's own guard stays over the screens its steps open.
    bool RidesOver(const UI_Canvas&) const override { return true; }

protected:
    // While it is open the player opens nothing (UI_Game::PlayerMayOpen) and the HUD takes no
    // touches.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eq

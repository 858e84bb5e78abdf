/*
 * Adds one to the player's hold count when enabled and takes it back when disabled, after the base
 * class's step.
 */
#include "ui/UI_BlockRaycast.h"

#include "ui/UI_Game.h"

namespace eq {

void UI_BlockRaycast::OnEnable() {
    UI_Canvas::OnEnable();
    UI_Game::HoldPlayer(world(), +1);
}

void UI_BlockRaycast::OnDisable() {
    UI_Canvas::OnDisable();
    if (gameObject().destroyed()) return;
    UI_Game::HoldPlayer(world(), -1);
}

}  // namespace eq

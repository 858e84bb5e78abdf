// VictoryLayout — the victory pop-up's template: the opening banner, the gift progress bar, the reward and its buttons, and the gift panel.
#pragma once

#include "platform/World.h"

namespace eq {

class UI_Victory;

// Fills the pop-up's template root (already stretched over the screen, with its Animator and
// CanvasGroup) and binds its buttons.
void LayoutVictory(World& world, GameObject& root, UI_Victory& screen);

}  // namespace eq

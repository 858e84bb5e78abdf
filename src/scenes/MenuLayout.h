// MenuLayout — the main menu's template: level number, level strip, chest, challenge, event and
// shop buttons, and the tap that starts the level.
#pragma once

#include "platform/World.h"

namespace eq {

class UI_MainMenu;

// Fills the menu's template root (already stretched over the screen, with its Animator and
// CanvasGroup) and binds its buttons.
void LayoutMainMenu(World& world, GameObject& root, UI_MainMenu& menu);

}  // namespace eq

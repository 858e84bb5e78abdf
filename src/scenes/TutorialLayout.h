// TutorialLayout — the templates of the two tutorial overlays.
#pragma once

#include "platform/World.h"

namespace eq {

class UI_Tutorial_1;
class UI_Tutorial_2;

// Each fills its screen's template root (already stretched over the screen, with its Animator
// and CanvasGroup) and binds its buttons.
void LayoutTutorial_1(World& world, GameObject& root, UI_Tutorial_1& screen);
void LayoutTutorial_2(World& world, GameObject& root, UI_Tutorial_2& screen);

}  // namespace eq

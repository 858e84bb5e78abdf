// PlayLayout — the templates of the gameplay screen (level number, skip and magnifier buttons),
// the touch-blocking screen of a transition and the fail pop-up.
#pragma once

#include "platform/World.h"

namespace eq {

class UI_GamePlay;
class UI_BlockRaycast;
class UI_Fail;

// Each fills its screen's template root (already stretched over the screen, with its Animator
// and CanvasGroup) and binds its buttons.
void LayoutGamePlay(World& world, GameObject& root, UI_GamePlay& screen);
void LayoutBlockRaycast(World& world, GameObject& root, UI_BlockRaycast& screen);
void LayoutFail(World& world, GameObject& root, UI_Fail& screen);

}  // namespace eq

// CanvasGroup — an alpha group: its alpha multiplies the alpha of everything drawn below it, and
// it decides whether its subtree takes touches at all (blocksRaycasts) and whether the buttons
// in it respond (interactable; a button that does not shows its disabled colour).
#pragma once

#include "platform/Component.h"

namespace eq {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    // False: touches pass through the subtree to whatever lies below it.
    bool blocksRaycasts = true;
    // False: the subtree still catches touches, but no button in it presses.
    bool interactable = true;
};

}  // namespace eq

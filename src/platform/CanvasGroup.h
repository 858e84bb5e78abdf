// CanvasGroup — an alpha group: its alpha multiplies the alpha of everything drawn below it, and
// it decides whether its subtree takes touches at all (blocksRaycasts) and whether the buttons
// in it respond (interactable; a button that does not shows its disabled colour). A group can
// also hold its buttons' taps for a moment without changing their look (GuardTaps): a screen
// that has just appeared takes no tap meant for the one it replaced.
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

    // No button in the subtree takes a tap for that many real seconds from now (the game clock
    // may stand still meanwhile); the buttons look as they are.
    void GuardTaps(float seconds);
    bool GuardsTaps() const;

private:
    double guardUntil_ = 0;  // real seconds since the World started
};

}  // namespace eq

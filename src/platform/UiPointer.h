// UiPointer — routes the pointer to the user interface, once a frame before the Updates.
//
// A press goes to the topmost raycast target under it, in the order UiWalk draws (a higher
// canvas first, then whatever draws later): an enabled Image with raycastTarget, or an enabled
// Text with raycastTarget and a RectTransform, whose rect covers the pointer and that no
// CanvasGroup at or above lets touches through (blocksRaycasts false). Transparency does not
// matter: an invisible catcher still takes touches.
//
// The nearest enabled Button at or above the target is pressed, if it is interactable; a
// target with no button (a panel) swallows the press. The button clicks when the press comes up
// while the pointer is still over it (its topmost target is still under the pointer), once.
// A button that is hidden, destroyed or made non-interactable while held lets the press go
// without a click.
//
// Game code that reads the pointer itself asks IsPointerOverUI() to leave alone the presses
// that belong to the user interface.
#pragma once

#include "platform/MathUtil.h"

namespace eq {

class Button;
class GameObject;
class World;

class UiPointer {
public:
    // The frame's routing; World::Step calls it after the Starts and before the Updates.
    static void Route(World& world);

    // Whether the press being handled (from the frame it went down to the frame it comes up)
    // went down on a raycast target, button or not.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(World& world);
    // The topmost raycast target under a screen point (pixels, y up), or nullptr.
    static GameObject* Raycast(World& world, Vector2 screenPoint);
    // The button the current press belongs to, or nullptr.
    static Button* pressedButton(World& world);
    // The button a touch on target would press: the nearest enabled one at or above it.
    static Button* ButtonOf(GameObject& target);
};

}  // namespace eq

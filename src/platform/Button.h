// Button — a touch target that runs onClick when tapped: down on it, up while still over it.
//
// The pointer routing (UiPointer) presses the nearest enabled Button at or above the touched
// raycast target. A button that is not interactable, or sits under a CanvasGroup that is not,
// takes no press and shows its disabled colour; the touch is still swallowed. Nor does one under
// a group guarding its taps (CanvasGroup::GuardTaps), which keeps its look.
//
// The renderer reads tint() into the Image on the same object and scales the button's subtree
// by scale() about the middle of its rect, so a held button shrinks a little.
#pragma once

#include <functional>

#include "platform/Color.h"
#include "platform/Component.h"

namespace eq {

class Button : public Component {
public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float pressedScale = 0.94f;
    std::function<void()> onClick;

    // Held down by the pointer, which is over the button now.
    bool pressed() const { return held_ && over_; }
    // The state colour: disabled, else pressed, else normal.
    Color tint() const;
    // pressedScale while pressed, else 1.
    float scale() const { return pressed() ? pressedScale : 1.0f; }
    // Its own flag and every enabled CanvasGroup at or above it allow interaction.
    bool IsInteractable() const;
    // Interactable, and no enabled CanvasGroup at or above it guards its taps now: what the
    // pointer and the automation press.
    bool TakesTaps() const;

protected:
    void OnDisable() override;

private:
    friend class UiPointer;
    bool held_ = false;  // the current press went down on this button
    bool over_ = false;  // the pointer is over it this frame
};

}  // namespace eq

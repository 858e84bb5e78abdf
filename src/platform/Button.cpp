#include "platform/Button.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"

namespace eq {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable) return false;
    }
    return true;
}

bool Button::TakesTaps() const {
    if (!IsInteractable()) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (group && group->enabled() && group->GuardsTaps()) return false;
    }
    return true;
}

Color Button::tint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed() ? pressedColor : normalColor;
}

void Button::OnDisable() {
    // A button hidden under the finger forgets the press; showing it again needs a new one.
    held_ = over_ = false;
}

}  // namespace eq

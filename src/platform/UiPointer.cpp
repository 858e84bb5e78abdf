#include "platform/UiPointer.h"

#include <exception>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ContentError.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "platform/UiWalk.h"
#include "platform/World.h"

namespace eq {

namespace {

struct PointerState {
    Ref<Button> button;  // the button the press went down on
    bool owned = false;  // the press went down on a raycast target
};

PointerState& State(World& world) {
    return world.Statics<PointerState>();
}

bool IsTarget(const UiNode& n) {
    if (!n.rectTransform) return false;
    return (n.image && n.image->raycastTarget) || (n.text && n.text->raycastTarget);
}

// The button still owns the press: alive, shown, taking taps.
bool StillPressable(const Button& b) {
    return b.isActiveAndEnabled() && !b.gameObject().destroyed() && b.TakesTaps();
}

void Click(Button& b) {
    if (!b.onClick) return;
    try {
        b.onClick();
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        Log::Error("onClick of " + b.gameObject().name() + " failed: " + e.what());
    }
}

}  // namespace

GameObject* UiPointer::Raycast(World& world, Vector2 p) {
    GameObject* hit = nullptr;
    UiWalk::ForEach(world, [&](const UiNode& n) {
        // A group that lets touches through does so for its whole subtree.
        if (!n.raycastable) return false;
        Vector2 local;
        if (IsTarget(n) && RectTransform::ScreenPointToLocal(n.world, p, local) &&
            n.rect.Contains(local))
            hit = n.gameObject;  // later in the walk draws on top
        return true;
    });
    return hit;
}

Button* UiPointer::ButtonOf(GameObject& target) {
    for (Transform* t = &target.transform(); t; t = t->parent()) {
        Button* b = t->gameObject().GetComponent<Button>();
        if (b && b->enabled()) return b;
    }
    return nullptr;
}

bool UiPointer::IsPointerOverUI(World& world) {
    return State(world).owned;
}

bool UiPointer::IsPointerOverUI() {
    return IsPointerOverUI(World::Current());
}

Button* UiPointer::pressedButton(World& world) {
    return State(world).button.get();
}

void UiPointer::Route(World& world) {
    PointerState& s = State(world);
    const InputState& in = world.input();
    const bool down = in.GetMouseButtonDown(), held = in.GetMouseButton(),
               up = in.GetMouseButtonUp();
    auto letGo = [&s] {
        if (Button* b = s.button.get()) b->held_ = b->over_ = false;
        s.button.reset();
    };
    if (!down && !held && !up) {
        letGo();
        s.owned = false;
        return;
    }

    // A drag that began off the user interface needs no walk until it ends.
    if (!down && !s.button.get()) return;

    // Touches are in this frame's pixels, so a window resized since the last frame counts.
    Canvas::FitAll(world);
    const Vector3 at = in.mousePosition();
    const Vector2 p(at.x, at.y);
    GameObject* target = Raycast(world, p);

    if (down) {
        letGo();
        s.owned = target != nullptr;
        Button* b = target ? ButtonOf(*target) : nullptr;
        if (b && StillPressable(*b)) {
            s.button = b;
            b->held_ = true;
        }
    }

    Button* b = s.button.get();
    if (b && !StillPressable(*b)) {
        letGo();
        b = nullptr;
    }
    if (b) b->over_ = target && ButtonOf(*target) == b;

    if (up) {
        const bool clicks = b && b->over_;
        letGo();
        // The click runs last: it may open screens, destroy this button or make canvases.
        if (clicks) Click(*b);
    }
}

}  // namespace eq

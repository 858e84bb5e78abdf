// UiWalk — the one walk over the user interface, in draw order; the renderer draws from it and
// the pointer routing finds touch targets with it, so what is seen on top is what is touched.
//
// Draw order:
//   1. root canvases by sortingOrder, lowest first; equal orders in creation order;
//   2. inside a canvas, depth first in child order, a parent before its children, so a later
//      sibling (and everything below it) draws over an earlier one;
//   3. an inactive or destroyed object is skipped with its whole subtree; a disabled Image,
//      Text, Button or CanvasGroup counts as absent.
// What accumulates down the tree: the alpha of the CanvasGroups (multiplied), whether a group
// at or above stops raycasts, whether a group at or above makes buttons non-interactable, the
// world matrix and the rect (each child's rect laid out in its parent's).
//
// Example (a renderer):
//   UiWalk::ForEach(world, [&](const UiNode& n) {
//       if (n.image) DrawImage(*n.image, n.rect, n.draw, n.alpha);
//       if (n.text) DrawText(*n.text, n.rectTransform ? &n.rect : nullptr, n.draw, n.alpha);
//   });
// A visitor may return bool instead of void: false skips the node's children.
//
// NOTE: the walk allocates nothing (the renderer runs it every frame). A visitor must not
// change the object tree or make canvases while the walk runs.
#pragma once

#include <glm/glm.hpp>
#include <type_traits>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Rect.h"

namespace eq {

class Button;
class Image;
class RectTransform;
class Text;
class World;

// One object of the walk and what it inherits from above.
struct UiNode {
    GameObject* gameObject = nullptr;
    const Canvas* canvas = nullptr;                // the root canvas it is drawn on
    const RectTransform* rectTransform = nullptr;  // null: no rect (a Text draws at its origin)
    Rect rect;                                     // in the object's space; empty without one
    const Image* image = nullptr;                  // enabled components of the object, or null
    const Text* text = nullptr;
    const Button* button = nullptr;
    // Object space to screen pixels: the transform's own localToWorldMatrix.
    glm::mat4 world{1.0f};
    // world with the press scale of every pressed button at or above it already applied (each
    // about its own rect's centre): draw with this, not with Button::scale() again.
    glm::mat4 draw{1.0f};
    float alpha = 1;           // product of the CanvasGroup alphas at and above
    bool raycastable = true;   // no CanvasGroup at or above has blocksRaycasts false
    bool interactable = true;  // no CanvasGroup at or above has interactable false
    int depth = 0;             // 0 for the canvas object itself
};

class UiWalk {
public:
    // Every drawable canvas of the World, then each canvas's tree, in draw order.
    template <class Visit>
    static void ForEach(World& world, Visit&& visit) {
        for (Canvas* canvas : Canvas::Sorted(world))
            if (Walkable(*canvas)) Descend(canvas->gameObject(), nullptr, *canvas, visit);
    }
    // One canvas's tree, in draw order.
    template <class Visit>
    static void ForEach(const Canvas& canvas, Visit&& visit) {
        if (Walkable(canvas)) Descend(canvas.gameObject(), nullptr, canvas, visit);
    }
    // Whether the canvas draws: a root canvas, enabled, on an active object not destroyed.
    static bool Walkable(const Canvas& canvas);

private:
    template <class Visit>
    static void Descend(GameObject& object, const UiNode* parent, const Canvas& canvas,
                        Visit& visit) {
        if (!object.activeSelf() || object.destroyed()) return;
        UiNode node;
        Enter(node, object, parent, canvas);
        if constexpr (std::is_same_v<std::invoke_result_t<Visit&, const UiNode&>, bool>) {
            if (!visit(static_cast<const UiNode&>(node))) return;
        } else {
            visit(static_cast<const UiNode&>(node));
        }
        for (Transform* child : object.transform().children())
            Descend(child->gameObject(), &node, canvas, visit);
    }
    // Fills node for object below parent (null: the canvas object).
    static void Enter(UiNode& node, GameObject& object, const UiNode* parent, const Canvas& canvas);
};

}  // namespace eq

/*
 * Works out what one object of the user interface walk shows its visitor and hands to its
 * children. Descend calls Enter on a fresh node before the visit, then passes that node down as
 * the parent, so each level reads only the one above it. Walkable decides beforehand whether a
 * canvas starts a walk.
 */
#include "platform/UiWalk.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace eq {

namespace {

template <class T>
const T* Enabled(const GameObject& object) {
    const T* c = object.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

glm::mat4 LocalMatrix(const Transform& tf) {
    // Applied right to left: scale, then rotation, then translation into the parent's space.
    return glm::translate(glm::mat4(1.0f), tf.localPosition()) *
           glm::mat4_cast(tf.localRotation()) * glm::scale(glm::mat4(1.0f), tf.localScale());
}

}  // namespace

bool UiWalk::Walkable(const Canvas& canvas) {
    return canvas.isActiveAndEnabled() && !canvas.gameObject().destroyed() && canvas.isRootCanvas();
}

void UiWalk::Enter(UiNode& node, GameObject& object, const UiNode* parent, const Canvas& canvas) {
    node.gameObject = &object;
    node.canvas = &canvas;
    node.rectTransform = object.GetComponent<RectTransform>();
    node.image = Enabled<Image>(object);
    node.text = Enabled<Text>(object);
    node.button = Enabled<Button>(object);

    const Transform& tf = object.transform();
    glm::mat4 drawParent(1.0f);
    if (parent) {
        const glm::mat4 local = LocalMatrix(tf);
        node.world = parent->world * local;
        drawParent = parent->draw * local;
        if (node.rectTransform) node.rect = node.rectTransform->RectIn(parent->rect);
        node.alpha = parent->alpha;
        node.raycastable = parent->raycastable;
        node.interactable = parent->interactable;
        node.depth = parent->depth + 1;
    } else {
        // With no parent node, alpha, depth and the two flags keep their UiNode defaults.
        node.world = tf.localToWorldMatrix();
        drawParent = node.world;
        if (node.rectTransform) node.rect = node.rectTransform->rect();
    }

    node.draw = drawParent;
    if (node.button) {
        const float s = node.button->scale();
        if (s != 1.0f) {
            const Vector3 c(node.rect.center(), 0.0f);
            // Moves the centre to the origin, scales, and moves it back: with centre x 50 and s
            // 0.9, x 0 lands on 5 while 50 stays put. Only draw changes; world stays unscaled.
            node.draw = glm::translate(drawParent, c) *
                        glm::scale(glm::mat4(1.0f), Vector3(s, s, 1.0f)) *
                        glm::translate(glm::mat4(1.0f), -c);
        }
    }

    if (const CanvasGroup* group = Enabled<CanvasGroup>(object)) {
        // Combines with the inherited values: 0.5 under 0.5 gives 0.25, and a flag cleared above
        // stays cleared.
        node.alpha *= group->alpha;
        node.raycastable = node.raycastable && group->blocksRaycasts;
        node.interactable = node.interactable && group->interactable;
    }
}

}  // namespace eq

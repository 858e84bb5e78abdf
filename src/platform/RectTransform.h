// RectTransform — the rectangle a user-interface object fills, laid out against its parent's.
//
// It sits beside the object's Transform and adds no position of its own: the anchored position
// is a view of transform().localPosition(), so code that moves the transform and code that sets
// the anchored position always agree.
//
//   size = parentRect.size * (anchorMax - anchorMin) + sizeDelta
//   rect = (-pivot * size, size), in the object's own space
//   An example: under a 400 x 300 parent, anchors x 0.25..0.75 and y 0.5 (a band 200 wide),
//   sizeDelta (-40, 100), pivot in the middle and anchoredPosition (0, 50):
//
//   +--------------------------------------------+ parent
//   |           :                     :          |
//   |           :   +-------------+   :          |  the child: 160 x 100, its pivot o
//   |           :   |      o      |   :          |  50 above the reference point x
//   |           :   +-------------+   :          |
//   |           :          x          :          |
//   |           :                     :          |
//   +--------------------------------------------+
//              0.25                  0.75
//
// The reference point is where the pivot sits when anchoredPosition is zero:
//   parentRect.min + parentRect.size * (anchorMin + (anchorMax - anchorMin) * pivot).
// A parent without a RectTransform counts as a rectangle of no size at its origin.
//
// NOTE: the local position is what is stored, so a child keeps its local position when its
// parent's rect changes size later; set the parent's size first, then place the children, or
// call Reanchor after the change (the canvas does when the screen changes shape).
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/Component.h"
#include "platform/MathUtil.h"
#include "platform/Rect.h"

namespace eq {

class GameObject;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    // The rectangle in the object's own space (canvas units), relative to its pivot.
    Rect rect() const;
    // The rectangle this object would have under a parent of that rect.
    Rect RectIn(const Rect& parentRect) const;
    // The parent's rect, or an empty one at the parent's origin when it has no RectTransform.
    Rect parentRect() const;
    // Where the pivot sits, in the parent's space, when the anchored position is zero.
    Vector2 AnchorReference(const Rect& parentRect) const;

    // The pivot's offset from the anchor reference point (x and y of the local position).
    Vector2 anchoredPosition() const;
    // Moves the object so its pivot sits there; the local z is kept.
    void SetAnchoredPosition(Vector2 position);

    // The lower-left and upper-right corners relative to the anchors' corners: a stretched
    // child with offsetMin (10, 10) and offsetMax (-10, -10) is inset 10 units on every side.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // After this rect changed from oldRect, moves every child (and theirs, down the tree) by
    // the change of its anchor reference, so each keeps its anchored position: a child anchored
    // at the top edge follows the top edge. An Animator's rest pose moves with its object.
    void Reanchor(const Rect& oldRect);

    // Places and sizes the rect so that it covers that rectangle of the screen (pixels, y up),
    // anchored at its parent's middle, its own scale taken into account; the children keep
    // their anchored positions. The parent is taken to be unrotated.
    void FitToScreenRect(const Rect& pixels);

    // Makes the rect that many units wide (or high) with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at one point of the parent (0..1 each way), the given size, the pivot there.
    void SetAnchorPoint(Vector2 anchor, Vector2 size, Vector2 anchoredPosition = {0, 0});
    // Fills the parent rect exactly: anchors 0..1, no size delta, pivot in the middle.
    void Stretch();
    // A new child of parent anchored at one point of parent's rect (0..1 each way), size units
    // large, its middle at middleAt from that point: how layouts place their widgets.
    static GameObject& CreateChildAt(GameObject& parent, const std::string& name, Vector2 anchor,
                                     Vector2 size, Vector2 middleAt = {0, 0});

    // The rect's corners in the object's space and in the world (pixels under a canvas):
    // bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

    // The point of the object's plane (local z = 0) that lands on a screen pixel, looking
    // straight down the z axis as the user interface is drawn; false when the plane is seen
    // edge-on.
    static bool ScreenPointToLocal(const glm::mat4& localToWorld, Vector2 screen, Vector2& local);
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    // Whether the rect covers that screen pixel.
    bool ContainsScreenPoint(Vector2 screen) const;
};

}  // namespace eq

#include "platform/RectTransform.h"

#include <cmath>

#include "platform/Animator.h"
#include "platform/GameObject.h"

namespace eq {

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // With both anchors at one point the first term is zero and sizeDelta is the whole size.
    const Vector2 size = parent.size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    const RectTransform* rt = parent->gameObject().GetComponent<RectTransform>();
    return rt ? rt->rect() : Rect{};
}

Rect RectTransform::rect() const {
    return RectIn(parentRect());
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    return parent.min() + parent.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = transform().localPosition();
    return Vector2(p.x, p.y) - AnchorReference(parentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 at = AnchorReference(parentRect()) + position;
    transform().SetLocalPosition({at.x, at.y, transform().localPosition().z});
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta * pivot;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta * (Vector2(1, 1) - pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // The lower-left corner moves by the change; the upper-right one stays.
    const Vector2 change = offset - offsetMin();
    const Vector2 anchored = anchoredPosition();
    sizeDelta -= change;
    // With pivot 0.5, width 100 and anchored x 0, the offsets are -50 and 50. Setting the minimum
    // to -30 gives change 20, width 80 and anchored x 10, so the maximum is still 10 + 40 = 50.
    SetAnchoredPosition(anchored + change * (Vector2(1, 1) - pivot));
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - offsetMax();
    const Vector2 anchored = anchoredPosition();
    sizeDelta += change;
    SetAnchoredPosition(anchored + change * pivot);
}

void RectTransform::Reanchor(const Rect& oldRect) {
    const Rect now = rect();
    if (now == oldRect) return;
    for (Transform* t : transform().children()) {
        RectTransform* child = t->gameObject().GetComponent<RectTransform>();
        if (!child) continue;
        const Rect childOld = child->RectIn(oldRect);
        const Vector2 shift = child->AnchorReference(now) - child->AnchorReference(oldRect);
        if (shift != Vector2(0, 0)) {
            const Vector3& p = t->localPosition();
            t->SetLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
            if (Animator* anim = t->gameObject().GetComponent<Animator>()) anim->ShiftRest(shift);
        }
        child->Reanchor(childOld);
    }
}

void RectTransform::FitToScreenRect(const Rect& pixels) {
    const Transform* parent = transform().parent();
    const glm::mat4 m = parent ? parent->localToWorldMatrix() : glm::mat4(1.0f);
    Vector2 a, b;
    if (!ScreenPointToLocal(m, pixels.min(), a) || !ScreenPointToLocal(m, pixels.max(), b)) return;
    const Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    const Vector3 own = transform().localScale();
    if (own.x == 0 || own.y == 0) return;
    const Rect before = rect();
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    sizeDelta = (hi - lo) / Vector2(own.x, own.y);
    SetAnchoredPosition((lo + hi) * 0.5f - parentRect().center());
    Reanchor(before);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect parent = parentRect();
    // The size formula solved for sizeDelta: 160 wide under a 400 wide parent with anchors
    // 0.25..0.75 gives 160 - 200 = -40. The position is untouched, so the rect grows or shrinks
    // around its pivot.
    sizeDelta[i] = size - parent.size()[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetAnchorPoint(Vector2 anchor, Vector2 size, Vector2 anchored) {
    // Sharing one value lines up matching corners: anchor (1, 1) with anchored (0, 0) puts the
    // top-right corner on the parent's.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(anchored);
}

GameObject& RectTransform::CreateChildAt(GameObject& parent, const std::string& name,
                                         Vector2 anchor, Vector2 size, Vector2 middleAt) {
    GameObject& go = parent.CreateChild(name);
    RectTransform& rt = Of(go);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(middleAt);
    return go;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.y + r.height, 0};
    out[2] = {r.x + r.width, r.y + r.height, 0};
    out[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    // The w of 1 below makes the matrix's translation apply to the corners.
    const glm::mat4 m = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m * glm::vec4(out[i], 1.0f));
}

bool RectTransform::ScreenPointToLocal(const glm::mat4& m, Vector2 screen, Vector2& local) {
    // The screen looks down z, so only x and y of the map matter:
    //   screen = m[3].xy + lx * m[0].xy + ly * m[1].xy, solved for (lx, ly).
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    // Also catches an axis scaled to zero, before the division below.
    if (std::fabs(det) < 1e-12f) return false;
    const float sx = screen.x - m[3][0], sy = screen.y - m[3][1];
    // At scale 2 with translation x 100, screen x 110 gives sx = 10, det = 4 and local x = 2 * 10
    // / 4 = 5.
    local = {(d * sx - b * sy) / det, (a * sy - c * sx) / det};
    return true;
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    return ScreenPointToLocal(transform().localToWorldMatrix(), screen, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // local is written only on success, so the conversion has to come first.
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

}  // namespace eq

#include "platform/Canvas.h"

#include <algorithm>

#include "platform/CoverScreen.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SafeArea.h"
#include "platform/World.h"

namespace eq {

namespace {

struct CanvasList {
    std::vector<Canvas*> canvases;
};

std::vector<Canvas*>& List(World& world) {
    return world.Statics<CanvasList>().canvases;
}

bool DrawsBefore(const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Equal sorting orders fall back to the instance ID, so the draw order doesn't depend on which
    // canvas was enabled first.
    return a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace

float Canvas::ScaleFactorFor(int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    // The smaller ratio lets the whole reference rect fit; the other axis may have room left over.
    return std::min(static_cast<float>(w) / kReferenceWidth,
                    static_cast<float>(h) / kReferenceHeight);
}

Vector2 Canvas::SizeFor(int w, int h) {
    const float s = ScaleFactorFor(w, h);
    if (s <= 0) return {kReferenceWidth, kReferenceHeight};
    // At least the reference size either way, so rounding never trims a pixel off it.
    return {std::max(kReferenceWidth, w / s), std::max(kReferenceHeight, h / s)};
}

float Canvas::scaleFactor() const {
    const DeviceSettings& d = world().device();
    return ScaleFactorFor(d.screenWidth, d.screenHeight);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Fit() {
    if (!isRootCanvas()) return;
    const float s = scaleFactor();
    if (s <= 0) return;
    const DeviceSettings& d = world().device();
    Transform& tf = transform();
    tf.SetPosition({d.screenWidth * 0.5f, d.screenHeight * 0.5f, tf.position().z});
    // A canvas kept under some other object still scales to s in the world.
    Vector3 scale(s);
    if (const Transform* parent = tf.parent()) {
        const Vector3 ps = parent->lossyScale();
        if (ps.x != 0 && ps.y != 0 && ps.z != 0) scale /= ps;
    }
    tf.SetLocalScale(scale);
    // Whatever a template set, the canvas rect is the screen's.
    RectTransform& rt = RectTransform::Of(gameObject());
    const Rect before = rt.rect();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = SizeFor(d.screenWidth, d.screenHeight);
    rt.Reanchor(before);
}

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>())
        gameObject().AddComponent<RectTransform>().sizeDelta = {kReferenceWidth, kReferenceHeight};
    Fit();
}

void Canvas::OnEnable() {
    auto& list = List(world());
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    auto& list = List(world());
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::LateUpdate() {
    Fit();
}

const std::vector<Canvas*>& Canvas::Sorted(World& world) {
    // Insertion sort: the list is short and nearly always sorted already, and it sorts in place
    // without the buffer std::stable_sort may ask for.
    auto& list = List(world);
    for (size_t i = 1; i < list.size(); ++i) {
        Canvas* c = list[i];
        size_t j = i;
        // For orders 0, 2, 1 the last pass shifts 2 up one slot and puts 1 at index 1.
        for (; j > 0 && DrawsBefore(c, list[j - 1]); --j) list[j] = list[j - 1];
        list[j] = c;
    }
    // This is the live list, not a copy: enabling or disabling a canvas while walking it changes
    // it underfoot.
    return list;
}

void Canvas::FitAll(World& world) {
    for (Canvas* c : List(world))
        if (!c->gameObject().destroyed()) c->Fit();
    SafeArea::FitAll(world);
    CoverScreen::FitAll(world);
}

}  // namespace eq

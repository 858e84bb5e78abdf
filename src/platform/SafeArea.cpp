#include "platform/SafeArea.h"

#include <algorithm>
#include <vector>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

namespace eq {

namespace {

struct SafeAreaList {
    std::vector<SafeArea*> list;
};

std::vector<SafeArea*>& List(World& world) {
    return world.Statics<SafeAreaList>().list;
}

}  // namespace

void SafeArea::Fit() {
    const Rect safe = Screen::SafeAreaOf(world().device());
    if (safe.width <= 0 || safe.height <= 0) return;  // a minimised window keeps the last fit
    RectTransform::Of(gameObject()).FitToScreenRect(safe);
}

void SafeArea::FitAll(World& world) {
    std::vector<SafeArea*>& list = List(world);
    std::sort(list.begin(), list.end(), [](const SafeArea* a, const SafeArea* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    for (SafeArea* s : list)
        if (!s->gameObject().destroyed()) s->Fit();
}

void SafeArea::OnEnable() {
    auto& list = List(world());
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    Fit();
}

void SafeArea::OnDisable() {
    auto& list = List(world());
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SafeArea::LateUpdate() {
    Fit();
}

}  // namespace eq

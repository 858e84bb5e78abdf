#include "platform/CoverScreen.h"

#include <algorithm>
#include <vector>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

namespace eq {

namespace {

struct CoverList {
    std::vector<CoverScreen*> list;
};

std::vector<CoverScreen*>& List(World& world) {
    return world.Statics<CoverList>().list;
}

}  // namespace

void CoverScreen::Fit() {
    const DeviceSettings& d = world().device();
    if (d.screenWidth <= 0 || d.screenHeight <= 0) return;
    const float w = static_cast<float>(d.screenWidth), h = static_cast<float>(d.screenHeight);
    RectTransform::Of(gameObject())
        .FitToScreenRect({-w * kMargin, -h * kMargin, w * (1 + 2 * kMargin), h * (1 + 2 * kMargin)});
}

void CoverScreen::FitAll(World& world) {
    for (CoverScreen* c : List(world))
        if (!c->gameObject().destroyed()) c->Fit();
}

void CoverScreen::OnEnable() {
    auto& list = List(world());
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    Fit();
}

void CoverScreen::OnDisable() {
    auto& list = List(world());
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CoverScreen::LateUpdate() {
    Fit();
}

}  // namespace eq

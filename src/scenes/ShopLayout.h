// ShopLayout — the template of the skin shop: its two tabs of skin entries and their controls.
#pragma once

#include "platform/World.h"

namespace eq {

class UI_Shop;

// Each fills its screen's template root (already stretched over the screen, with its Animator
// and CanvasGroup) and binds its buttons.
void LayoutShop(World& world, GameObject& root, UI_Shop& screen);

}  // namespace eq

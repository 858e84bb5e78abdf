// OfferLayout — the templates of the one-time offer and the cash offer.
#pragma once

#include "platform/World.h"

namespace eq {

class UI_GetNowOnlyChance;
class UI_CashAds;

// Each fills its screen's template root (already stretched over the screen, with its Animator
// and CanvasGroup) and binds its buttons.
void LayoutGetNowOnlyChance(World& world, GameObject& root, UI_GetNowOnlyChance& screen);
void LayoutCashAds(World& world, GameObject& root, UI_CashAds& screen);

}  // namespace eq

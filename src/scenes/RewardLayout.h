// RewardLayout — the templates of the chest (its cards) and the daily gift (its seven day slots).
#pragma once

#include "platform/World.h"

namespace eq {

class UI_Chest;
class UI_DailyGift;

// Each fills its screen's template root (already stretched over the screen, with its Animator
// and CanvasGroup) and binds its buttons.
void LayoutChest(World& world, GameObject& root, UI_Chest& screen);
void LayoutDailyGift(World& world, GameObject& root, UI_DailyGift& screen);

}  // namespace eq

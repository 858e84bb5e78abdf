#include "scenes/RewardLayout.h"

#include "ui/screens/UI_Chest.h"
#include "ui/screens/UI_DailyGift.h"

namespace eq {

void LayoutChest(World&, GameObject&, UI_Chest&) {}

void LayoutDailyGift(World&, GameObject&, UI_DailyGift&) {}

}  // namespace eq

#include "scenes/OfferLayout.h"

#include "ui/screens/UI_GetNowOnlyChance.h"
#include "ui/screens/UI_CashAds.h"

namespace eq {

void LayoutGetNowOnlyChance(World&, GameObject&, UI_GetNowOnlyChance&) {}

void LayoutCashAds(World&, GameObject&, UI_CashAds&) {}

}  // namespace eq

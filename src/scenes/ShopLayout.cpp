#include "scenes/ShopLayout.h"

#include "ui/screens/UI_Shop.h"

namespace eq {

void LayoutShop(World&, GameObject&, UI_Shop&) {}

}  // namespace eq

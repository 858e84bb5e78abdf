#include "scenes/SettingLayout.h"

#include "scenes/WidgetKit.h"
#include "ui/screens/UI_RateUs.h"
#include "ui/screens/UI_Setting.h"

namespace eq {

void LayoutSetting(World&, GameObject&, UI_Setting&) {}

void LayoutRateUs(World&, GameObject&, UI_RateUs&) {}

}  // namespace eq

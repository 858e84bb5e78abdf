#include "scenes/VictoryLayout.h"

#include "scenes/WidgetKit.h"
#include "ui/screens/UI_Victory.h"

namespace eq {

void LayoutVictory(World&, GameObject&, UI_Victory&) {}

}  // namespace eq

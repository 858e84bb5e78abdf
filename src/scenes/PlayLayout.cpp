#include "scenes/PlayLayout.h"

#include "scenes/WidgetKit.h"
#include "ui/screens/UI_Fail.h"
#include "ui/screens/UI_GamePlay.h"

namespace eq {

void LayoutGamePlay(World&, GameObject&, UI_GamePlay&) {}

void LayoutFail(World&, GameObject&, UI_Fail&) {}

}  // namespace eq

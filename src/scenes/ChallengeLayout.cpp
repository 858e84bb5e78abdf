#include "scenes/ChallengeLayout.h"

#include "scenes/WidgetKit.h"
#include "ui/screens/UI_ChallengeGame.h"
#include "ui/screens/UI_Event.h"

namespace eq {

void LayoutEvent(World&, GameObject&, UI_Event&) {}

void LayoutChallengeGame(World&, GameObject&, UI_ChallengeGame&) {}

}  // namespace eq

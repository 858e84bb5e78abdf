#include "scenes/TutorialLayout.h"

#include "ui/screens/UI_Tutorial_1.h"
#include "ui/screens/UI_Tutorial_2.h"

namespace eq {

void LayoutTutorial_1(World&, GameObject&, UI_Tutorial_1&) {}

void LayoutTutorial_2(World&, GameObject&, UI_Tutorial_2&) {}

}  // namespace eq

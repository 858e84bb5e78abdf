#include "scenes/DevTools.h"

#include "data/UserData.h"
#include "scenes/WidgetKit.h"

namespace eq {

void BuildDevTools(World&, GameObject&, UserData&) {}

}  // namespace eq

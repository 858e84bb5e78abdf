// DevTools — the developer panel (ToolCheat) and the frame-time label (FPSDisplay) in the game scene; both stay hidden unless the game was started with --dev.
#pragma once

#include "platform/World.h"

namespace eq {

class UserData;

// Adds both to the scene's canvas.
void BuildDevTools(World& world, GameObject& canvas, UserData& userData);

}  // namespace eq

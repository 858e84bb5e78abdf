// GameScenes — the build's two scenes, laid out as an editor would hold them:
//   0 "Loading": the loading countdown, and the services object kept across loads;
//   1 "Game":    the managers, the pools, the camera, and a copy of the services object (so the
//                scene also runs on its own; the copy gives way to the one already kept).
#pragma once

#include "platform/World.h"

namespace eq {

constexpr int kLoadingSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

// Registers both scenes and the templates they use.
void RegisterGameScenes(World& world);

}  // namespace eq

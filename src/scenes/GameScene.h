// GameScene — lays out scene 1 "Game" as an editor would hold it: the camera, the background,
// the balance with its plates and stacks, the inventory row with its layouts, the drag surfaces
// and the water zone, the screen canvas, the managers and the pools, every reference between
// them and every tuning value.
#pragma once

#include "platform/World.h"

namespace eq {

void BuildGameScene(World& world);

// The object that carries the run-long services, kept across loads; both scenes have one, and
// the game scene's copy gives way to the one already kept.
void BuildServices(World& world);

}  // namespace eq

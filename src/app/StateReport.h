// StateReport — the `state` line of the automation: one JSON object with what a player (or a
// test) can see of the running game: level, currencies, game state, open screens and the back
// stack's top, both plates, the beam, every slot and every item with its screen position.
#pragma once

#include <string>

#include "platform/World.h"

namespace eq {

std::string StateJson(World& world);

}  // namespace eq

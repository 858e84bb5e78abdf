// StateReport — the `state` line of the automation: one JSON object with what a player (or a
// test) can see of the running game: level, currencies, game state, open screens and the back
// stack's top, both plates, the beam, every slot and every item with its screen position, whether
// the application is paused and the audio held, and the effects played since the last report
// (`sounds`, oldest first; at most the last 32).
#pragma once

#include <string>

#include "platform/World.h"

namespace eq {

std::string StateJson(World& world);

}  // namespace eq

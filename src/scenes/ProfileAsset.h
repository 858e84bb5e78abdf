// ProfileAsset — the one player profile of the run, which every scene's components reference.
//
// It lives in the World (made on first use over the World's store), so it outlasts every
// scene object and a new World starts with a new one.
#pragma once

#include "data/UserData.h"
#include "platform/World.h"

namespace eq {

UserData& ProfileAsset(World& world);

}  // namespace eq

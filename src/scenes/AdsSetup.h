// AdsSetup — puts the advertising manager into the game scene as an editor would: its settings,
// the shared profile and, over the game's own offline service, the full-screen advert.
#pragma once

#include "data/UserData.h"
#include "platform/World.h"

namespace eq {

// Builds the object carrying AdsManager (kept across scene loads) and, when the World's service
// is the offline one, the overlay that shows its adverts and ticks it.
void BuildAds(World& world, UserData& profile);

}  // namespace eq

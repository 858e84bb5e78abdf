// StartingProfiles — the profiles an automated run can start from, written into the store before
// the game scene reads it (the script's `profile NAME`, the explorer's --explore-profile):
//
//   fresh      a first start: nothing stored
//   midgame    level 25 of a player past both tutorials, with cash and stars to spend
//   allskins   every balance and stand skin owned (the first of each worn), rich
//   newday     a returning player on a new day (the daily gift opens) at level 20, a challenge
//   challenge  at level 10, the first challenge, on a day already visited
//   pastlast   every level of the table played
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/World.h"

namespace eq {

struct StartingProfiles {
    static const std::vector<std::string>& Names();
    static bool Known(std::string_view name);
    // Writes the profile into the World's store; false (and why) for an unknown name or when the
    // game scene has already read the profile.
    static bool Apply(World& world, std::string_view name, std::string& error);
};

}  // namespace eq

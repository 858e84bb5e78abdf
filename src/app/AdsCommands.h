// AdsCommands — the script's `ads` command, which drives the offline advertising service the
// way a network would (fill, failures) and a viewer would (finishing or closing the advert):
//
//   ads rewarded on|off   rewarded videos fill, or not (off drops a loaded one)
//   ads inter on|off      interstitials fill, or not (off drops a loaded one)
//   ads finish            the advert on screen reaches the end of its countdown
//   ads close             the advert's close control, also before the end
//   ads fail-show         the next show that would play fails
//   ads fail-load         the next load to finish fails
#pragma once

#include <string>
#include <vector>

#include "platform/World.h"

namespace eq {

// Runs `ads` with args (the words after it); false (and why) on a bad argument or when the
// World's service is not the offline one.
bool RunAdsCommand(World& world, const std::vector<std::string>& args, std::string& error);

}  // namespace eq

/*
 * Turns the words after `ads` into a single call on the World's OfflineAds. Words and their number
 * are checked before that call, so a rejected command changes nothing in the service and leaves
 * its reason in error.
 */
#include "app/AdsCommands.h"

#include "platform/OfflineAds.h"

namespace eq {

namespace {

constexpr const char* kUsage =
    "ads takes rewarded on|off, inter on|off, finish, close, fail-show or fail-load";

}  // namespace

bool RunAdsCommand(World& world, const std::vector<std::string>& args, std::string& error) {
    auto* ads = dynamic_cast<OfflineAds*>(&world.ads());
    if (!ads) {
        error = "ads needs the offline advertising service";
        return false;
    }
    // Every malformed command ends here with the same usage text, whichever word was wrong.
    auto fail = [&] {
        error = kUsage;
        return false;
    };
    if (args.empty()) return fail();
    const std::string& what = args[0];
    if (what == "rewarded" || what == "inter") {
        if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) return fail();
        const bool on = args[1] == "on";
        if (what == "rewarded")
            ads->SetRewardedFill(on);
        else
            ads->SetInterstitialFill(on);
        return true;
    }
    // The remaining commands stand alone, so `ads finish now` is refused before its first word is
    // looked at.
    if (args.size() != 1) return fail();
    if (what == "finish")
        ads->FinishAdvert();
    else if (what == "close")
        ads->CloseAdvert();
    else if (what == "fail-show")
        ads->FailNextShow();
    else if (what == "fail-load")
        ads->FailNextLoad();
    else
        return fail();
    return true;
}

}  // namespace eq

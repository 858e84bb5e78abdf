// The script's `ads` command: each word drives the offline service, a bad line says what the
// command takes, and a script can play an advert through the game from start to close.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/AdsCommands.h"
#include "app/ScriptRunner.h"
#include "platform/OfflineAds.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScenes.h"

namespace eq {
namespace {

constexpr AdUnit kRewardedUnit[] = {AdUnit::RewardedVideo};

using Words = std::vector<std::string>;

TEST(AdsCommandsTest, EachCommandDrivesTheOfflineService) {
    World world;
    auto& ads = dynamic_cast<OfflineAds&>(world.ads());
    ads.Init("5c3e9a1f", kRewardedUnit);
    ads.LoadInterstitial();
    ads.Tick(4);
    std::string error;

    ASSERT_TRUE(RunAdsCommand(world, {"rewarded", "off"}, error)) << error;
    ASSERT_TRUE(RunAdsCommand(world, {"inter", "off"}, error)) << error;
    EXPECT_FALSE(ads.report().rewardedFill);
    EXPECT_FALSE(ads.report().interstitialFill);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.IsInterstitialReady());
    ASSERT_TRUE(RunAdsCommand(world, {"rewarded", "on"}, error)) << error;
    ASSERT_TRUE(RunAdsCommand(world, {"inter", "on"}, error)) << error;
    ads.LoadInterstitial();
    ads.Tick(4);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());

    ads.ShowRewardedVideo("DefaultRewardedVideo");
    ASSERT_TRUE(RunAdsCommand(world, {"finish"}, error)) << error;
    EXPECT_TRUE(ads.report().earned);
    ASSERT_TRUE(RunAdsCommand(world, {"close"}, error)) << error;
    EXPECT_FALSE(ads.report().showing);

    ASSERT_TRUE(RunAdsCommand(world, {"fail-show"}, error)) << error;
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.report().showing) << "the forced failure";
    ASSERT_TRUE(RunAdsCommand(world, {"fail-load"}, error)) << error;
    ads.Init("5c3e9a1f", kRewardedUnit);
    ads.Tick(4);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "the forced load failure";

    for (const Words& bad : {Words{}, Words{"rewarded"}, Words{"inter", "maybe"},
                             Words{"finish", "now"}, Words{"sideways"}}) {
        error.clear();
        EXPECT_FALSE(RunAdsCommand(world, bad, error));
        EXPECT_NE(error.find("rewarded on|off"), std::string::npos) << error;
    }
}

TEST(AdsCommandsTest, AScriptPlaysAnInterstitialThroughTheGameAndClosesIt) {
    World world;
    RegisterGameScenes(world);
    world.LoadScene(kGameSceneIndex);
    HeadlessBackend backend(world);
    std::ostringstream out;
    ScriptRunner runner(world, backend, out);
    // Rewarded fill goes off first, so ShowRewarded has to fall back on the interstitial, which
    // has six seconds to load. The two state lines give one line of output during the advert and
    // one after it.
    std::istringstream script(
        "ads rewarded off\n"
        "seconds 6\n"
        "call AdsManager.ShowRewarded\n"
        "frames 2\n"
        "state\n"
        "ads finish\n"
        "ads close\n"
        "frames 2\n"
        "state\n");
    std::string error;
    ASSERT_TRUE(runner.Run(script, error)) << error;
    std::istringstream lines(out.str());
    std::string during, after;
    std::getline(lines, during);
    std::getline(lines, after);
    EXPECT_NE(during.find("ADVERTISEMENT"), std::string::npos) << during;
    EXPECT_NE(during.find("can be closed when the time is up"), std::string::npos)
        << "the interstitial stood in for the video";
    EXPECT_EQ(after.find("ADVERTISEMENT"), std::string::npos) << after;
    EXPECT_EQ(Time::timeScale(), 1);

    std::istringstream bad("ads sideways\n");
    EXPECT_FALSE(runner.Run(bad, error));
    EXPECT_NE(error.find("script line 1"), std::string::npos) << error;
}

}  // namespace
}  // namespace eq

// The offline advertising service: load delays on real time, what a shown advert reports and
// when, the fill switches, forced failures, and callbacks that only ever arrive from Tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/OfflineAds.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

constexpr AdUnit kRewardedUnit[] = {AdUnit::RewardedVideo};

class OfflineAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdsEvents& e = ads.events();
        auto note = [this](const char* name) { return [this, name] { seen.push_back(name); }; };
        auto noteError = [this](const char* name) {
            return [this, name](const AdError& err) {
                seen.push_back(name);
                errors.push_back(err);
            };
        };
        e.onInterstitialAdReady = note("InterReady");
        e.onInterstitialAdLoadFailed = noteError("InterLoadFailed");
        e.onInterstitialAdShowSucceeded = note("InterShowSucceeded");
        e.onInterstitialAdShowFailed = noteError("InterShowFailed");
        e.onInterstitialAdClicked = note("InterClicked");
        e.onInterstitialAdOpened = note("InterOpened");
        e.onInterstitialAdClosed = note("InterClosed");
        e.onRewardedVideoAdOpened = note("VideoOpened");
        e.onRewardedVideoAdClosed = note("VideoClosed");
        e.onRewardedVideoAvailabilityChanged = [this](bool available) {
            seen.push_back(available ? "Available" : "Unavailable");
        };
        e.onRewardedVideoAdStarted = note("VideoStarted");
        e.onRewardedVideoAdEnded = note("VideoEnded");
        e.onRewardedVideoAdRewarded = [this](const AdPlacement& p) {
            seen.push_back("VideoRewarded");
            placements.emplace_back(p.name);
        };
        e.onRewardedVideoAdShowFailed = noteError("VideoShowFailed");
    }

    // Ticks in frames of 1/60 s for about that long.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) ads.Tick(1 / 60.0f);
    }
    // What arrived since the last call.
    std::vector<std::string> Seen() { return std::exchange(seen, {}); }
    // The service started and a rewarded video and an interstitial asked for and loaded.
    void LoadBoth() {
        ads.Init("5c3e9a1f", kRewardedUnit);
        ads.LoadInterstitial();
        Run(3.1);
        ASSERT_TRUE(ads.IsRewardedVideoAvailable());
        ASSERT_TRUE(ads.IsInterstitialReady());
        Seen();
    }

    using V = std::vector<std::string>;
    OfflineAds ads;
    std::vector<std::string> seen;
    std::vector<AdError> errors;
    std::vector<std::string> placements;
};

TEST_F(OfflineAdsTest, AdvertsLoadAfterTheirDelaysOfRealTime) {
    ads.Init("5c3e9a1f");
    ads.Init("5c3e9a1f", kRewardedUnit);
    ads.LoadInterstitial();
    EXPECT_TRUE(Seen().empty());
    Run(1.9);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.report().interstitialLoading);
    Run(0.2);
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(Seen(), V{"InterReady"});
    Run(0.8);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "2.9 s of the rewarded video's 3";
    Run(0.2);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(Seen(), V{"Available"});
    // Asking again for what is loaded: the interstitial says so again, the video stays.
    ads.LoadInterstitial();
    ads.Init("5c3e9a1f", kRewardedUnit);
    Run(0.1);
    EXPECT_EQ(Seen(), V{"InterReady"});
}

TEST_F(OfflineAdsTest, NothingLoadsBeforeTheServiceStartsOrWithoutAKey) {
    test::ScopedLogCapture log;
    ads.LoadInterstitial();
    ads.Init("");
    ads.Init("", kRewardedUnit);
    Run(4);
    EXPECT_EQ(Seen(), V{"InterLoadFailed"});
    EXPECT_EQ(errors.at(0).code, OfflineAds::kErrorNotInitialised);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.report().initialised);
    EXPECT_TRUE(log.Contains("without an application key"));
}

TEST_F(OfflineAdsTest, AVideoWatchedToTheEndEarnsThenClosesAndIsUsedUp) {
    LoadBoth();
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    EXPECT_TRUE(Seen().empty()) << "nothing from inside the call";
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.IsInterstitialReady()) << "nothing else shows over an advert";
    ads.Tick(0.01f);
    EXPECT_EQ(Seen(), (V{"VideoOpened", "VideoStarted", "Unavailable"}));

    Run(4.8);
    EXPECT_TRUE(Seen().empty());
    EXPECT_FALSE(ads.report().closable);
    EXPECT_GT(ads.report().secondsLeft, 0);
    Run(0.3);
    EXPECT_EQ(Seen(), (V{"VideoEnded", "VideoRewarded"}));
    EXPECT_EQ(placements, V{"DefaultRewardedVideo"});
    EXPECT_TRUE(ads.report().closable);
    EXPECT_TRUE(ads.report().earned);
    EXPECT_EQ(ads.report().secondsLeft, 0);

    ads.CloseAdvert();
    EXPECT_TRUE(Seen().empty());
    EXPECT_FALSE(ads.report().showing);
    ads.Tick(0.01f);
    EXPECT_EQ(Seen(), V{"VideoClosed"});

    Run(5);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "used up until asked for again";
    ads.Init("5c3e9a1f", kRewardedUnit);
    Run(3.1);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(OfflineAdsTest, AVideoClosedEarlyEarnsNothing) {
    LoadBoth();
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    Run(2);
    ads.CloseAdvert();
    // 2 s before the close and 6 s after it go well past the countdown, so a reward still pending
    // would have turned up.
    Run(6);
    EXPECT_EQ(Seen(), (V{"VideoOpened", "VideoStarted", "Unavailable", "VideoClosed"}));
    EXPECT_TRUE(placements.empty());
}

TEST_F(OfflineAdsTest, FinishingNowIsTheEndOfTheCountdownOnce) {
    LoadBoth();
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    ads.FinishAdvert();
    ads.FinishAdvert();
    // Runs past the natural end as well, which must not bring the ending or the reward a second
    // time.
    Run(6);
    EXPECT_EQ(Seen(),
              (V{"VideoOpened", "VideoStarted", "Unavailable", "VideoEnded", "VideoRewarded"}));
}

TEST_F(OfflineAdsTest, AnInterstitialOpensSucceedsCanBeClickedAndCloses) {
    LoadBoth();
    ads.ShowInterstitial();
    ads.Tick(0.01f);
    EXPECT_EQ(Seen(), (V{"InterOpened", "InterShowSucceeded"}));
    EXPECT_EQ(ads.report().showing, AdUnit::Interstitial);
    ads.ClickAdvert();
    // 2.81 s in all is too early to close, and 3.11 s is enough: an interstitial counts down for a
    // shorter time than a video.
    Run(2.8);
    EXPECT_FALSE(ads.report().closable);
    Run(0.3);
    EXPECT_TRUE(ads.report().closable);
    // Reaching the end of an interstitial earns nothing; only a rewarded video sets this.
    EXPECT_FALSE(ads.report().earned);
    ads.CloseAdvert();
    Run(3);
    EXPECT_EQ(Seen(), (V{"InterClicked", "InterClosed"}));
    EXPECT_FALSE(ads.IsInterstitialReady()) << "used up until loaded again";
    ads.LoadInterstitial();
    Run(2.1);
    EXPECT_EQ(Seen(), V{"InterReady"});
}

TEST_F(OfflineAdsTest, ShowsThatCannotPlayFailWithAReason) {
    ads.Init("5c3e9a1f");
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    // The video's failed show does not count as an advert on screen, so this one fails for not
    // being loaded as well.
    ads.ShowInterstitial();
    ads.Tick(0.01f);
    EXPECT_EQ(Seen(), (V{"VideoShowFailed", "InterShowFailed"}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].code, OfflineAds::kErrorNotLoaded);
    EXPECT_FALSE(errors[0].description.empty());

    LoadBoth();
    // The two failures from the first half are dropped so that index 0 is the next one.
    errors.clear();
    ads.ShowInterstitial();
    ads.ShowRewardedVideo("DefaultRewardedVideo");  // over the interstitial
    ads.Tick(0.01f);
    EXPECT_EQ(Seen(), (V{"InterOpened", "InterShowSucceeded", "VideoShowFailed"}));
    EXPECT_EQ(errors.at(0).code, OfflineAds::kErrorShowing);
    ads.CloseAdvert();
    ads.Tick(0.01f);
    // Asked only after the close, because nothing is reported as available while an advert is
    // showing.
    EXPECT_TRUE(ads.IsRewardedVideoAvailable()) << "the failed show used nothing up";
}

TEST_F(OfflineAdsTest, AForcedShowFailureLeavesTheAdvertLoadedForTheNextShow) {
    LoadBoth();
    ads.FailNextShow();
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    ads.Tick(0.01f);
    EXPECT_EQ(Seen(), V{"VideoShowFailed"});
    EXPECT_EQ(errors.at(0).code, OfflineAds::kErrorForced);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    // The forced failure is spent on one show, so the same loaded video now plays without another
    // load.
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    ads.Tick(0.01f);
    EXPECT_EQ(Seen(), (V{"VideoOpened", "VideoStarted", "Unavailable"}));
}

TEST_F(OfflineAdsTest, AForcedLoadFailureFailsTheNextLoadToFinish) {
    ads.Init("5c3e9a1f");
    ads.FailNextLoad();
    ads.LoadInterstitial();
    Run(2.1);
    EXPECT_EQ(Seen(), V{"InterLoadFailed"});
    EXPECT_EQ(errors.at(0).code, OfflineAds::kErrorForced);
    ads.LoadInterstitial();
    Run(2.1);
    EXPECT_EQ(Seen(), V{"InterReady"}) << "only the one load failed";

    // A rewarded video that fails is tried again on its own, one delay later.
    ads.FailNextLoad();
    ads.Init("5c3e9a1f", kRewardedUnit);
    Run(3.1);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_TRUE(ads.report().rewardedLoading);
    Run(3.1);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(Seen(), V{"Available"});
}

TEST_F(OfflineAdsTest, WithoutFillNothingLoadsAndWhatWasLoadedGoes) {
    LoadBoth();
    ads.SetRewardedFill(false);
    ads.SetInterstitialFill(false);
    // Both go at once, before any Tick. The callback for the video follows in Run, while a lost
    // interstitial has none of its own and only the new request is answered.
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.LoadInterstitial();
    Run(10);
    EXPECT_EQ(Seen(), (V{"Unavailable", "InterLoadFailed"}));
    EXPECT_EQ(errors.at(0).code, OfflineAds::kErrorNoFill);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_TRUE(ads.report().rewardedLoading) << "the request waits for fill";

    // Fill again: the waiting video comes the full delay later; the interstitial needs asking.
    ads.SetRewardedFill(true);
    ads.SetInterstitialFill(true);
    // The 10 s spent without fill do not count towards the delay: 2.9 s is still too early and 3.1
    // s is enough.
    Run(2.9);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    Run(0.2);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_EQ(Seen(), V{"Available"});
}

TEST_F(OfflineAdsTest, CallbacksAskedForByAHandlerArriveAtTheNextTick) {
    LoadBoth();
    ads.events().onInterstitialAdReady = [this] { seen.push_back("InterReady"); };
    ads.events().onRewardedVideoAdClosed = [this] {
        seen.push_back("VideoClosed");
        // Works from inside the handler because the video already stopped showing when CloseAdvert
        // was called.
        ads.ShowInterstitial();
    };
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    ads.Tick(0.01f);
    ads.CloseAdvert();
    Seen();
    ads.Tick(0.01f);
    EXPECT_EQ(Seen(), V{"VideoClosed"});
    // The two callbacks of the interstitial wait in the queue. Had the running Tick delivered
    // them, handlers that keep asking for more could hold it in a loop.
    EXPECT_EQ(ads.report().queuedCallbacks, 2);
    ads.Tick(0.01f);
    EXPECT_EQ(Seen(), (V{"InterOpened", "InterShowSucceeded"}));
}

TEST_F(OfflineAdsTest, WhileTheApplicationIsPausedNothingCountsDown) {
    LoadBoth();
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    ads.Tick(0.01f);
    ads.OnApplicationPause(true);
    // Twice the video's countdown, so any time counted during the pause would have made it
    // closable.
    Run(10);
    EXPECT_FALSE(ads.report().closable);
    ads.OnApplicationPause(false);
    // With the 0.01 s ticked before the pause this reaches the 5 s countdown, and leaves a little
    // room for rounding in the sum of the frames.
    Run(5);
    EXPECT_TRUE(ads.report().earned);
}

}  // namespace
}  // namespace eq

// The advertising manager: start-up and the first loads, what each callback of the service does
// (the clock, the reward flag, the pending continuation, the next loads, analytics, the log),
// the show operations, the between-levels advert, and the bonus buttons' pattern played through
// the game's own offline service in the real scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdOverlay.h"
#include "platform/OfflineAds.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

// A service that records what it is asked and answers the availability it is told.
class RecordingAds : public AdsService {
public:
    void ValidateIntegration() override { calls.push_back("Validate"); }
    void Init(std::string_view key) override { calls.push_back("Init:" + std::string(key)); }
    void Init(std::string_view key, std::span<const AdUnit> units) override {
        std::string c = "InitUnits:" + std::string(key);
        for (AdUnit u : units) c += u == AdUnit::RewardedVideo ? ":RewardedVideo" : ":Interstitial";
        calls.push_back(c);
    }
    void ShouldTrackNetworkState(bool track) override {
        calls.push_back(track ? "Track:1" : "Track:0");
    }
    void LoadInterstitial() override { calls.push_back("LoadInter"); }
    bool IsRewardedVideoAvailable() const override { return video; }
    bool IsInterstitialReady() const override { return inter; }
    void ShowRewardedVideo(std::string_view placement) override {
        calls.push_back("ShowVideo:" + std::string(placement));
    }
    void ShowInterstitial() override { calls.push_back("ShowInter"); }
    void OnApplicationPause(bool paused) override {
        calls.push_back(paused ? "Pause:1" : "Pause:0");
    }

    // What was asked since the last call.
    std::vector<std::string> Calls() { return std::exchange(calls, {}); }

    // Open to the tests so that a loop can look at the list without emptying it, as Calls() would.
    std::vector<std::string> calls;
    // Both start false: until a test says otherwise, no advert of either kind can be had.
    bool video = false, inter = false;
};

// What a screen's bonus continuation does: counts its start, waits, then grants.
struct Bonus {
    int started = 0, granted = 0;
};
// Making the routine does not count as a start; the first line runs only when something starts it.
// It keeps a bare pointer, so the Bonus must outlive it or the routine must be stopped first.
Routine IEBonus(Bonus* bonus, float wait) {
    ++bonus->started;
    co_await WaitForSeconds(wait);
    ++bonus->granted;
}

using V = std::vector<std::string>;

class AdsManagerAloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformServices s;
        auto service = std::make_unique<RecordingAds>();
        // The bare pointers are taken before ownership moves into the services, and stay good for
        // as long as the world holds them.
        ads = service.get();
        s.ads = std::move(service);
        auto analytics = std::make_unique<MemoryAnalytics>();
        events = analytics.get();
        s.analytics = std::move(analytics);
        world = std::make_unique<World>(std::move(s));
        profile = std::make_unique<UserData>(world->store());
        world->CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        manager = &MakeManager();
        world->Step(1 / 60.f);  // the analytics check starts; its result lands at the end
        world->Step(1 / 60.f);  // of the next frame
    }

    // A manager set up as the scene sets it up (its Awake runs when the build ends).
    AdsManager& MakeManager() {
        // The scope closes as the function returns, so the fields are set before Awake reads them.
        // By the time the caller has the reference Awake has run, and a second manager may already
        // be marked destroyed.
        World::BuildScope build(*world);
        AdsManager& m = world->CreateObject("AdsManager").AddComponent<AdsManager>();
        m.userData = profile.get();
        // The two keys differ, so the recorded Init call tells which of them was used.
        m.MY_APP_KEY_ANDROID = "5c3e9a1f";
        m.MY_APP_KEY_IOS = "7b2d4f60";
        return m;
    }
    void Seconds(double s) {
        // Steps whole frames, rounded to the nearest: 2.1 s is 126 frames. The added 0.5 keeps a
        // product such as 113.9999 from losing a frame.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world->Step(1 / 60.f);
    }
    // The analytics events sent since the last call, as "Name=Value".
    V Sent() {
        // seenEvents_ marks how far the list has been read. The list itself is never cleared, so
        // only later events are returned next time.
        V out;
        for (size_t i = seenEvents_; i < events->events.size(); ++i)
            out.push_back(events->events[i].name + "=" + events->events[i].value);
        seenEvents_ = events->events.size();
        return out;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<UserData> profile;
    RecordingAds* ads = nullptr;
    MemoryAnalytics* events = nullptr;
    AdsManager* manager = nullptr;
    Bonus bonus;

private:
    size_t seenEvents_ = 0;
};

TEST_F(AdsManagerAloneTest, StartsTheServiceAtOnceAndLoadsTwoSecondsOfGameTimeLater) {
    // Both calls were made during SetUp, before any test code ran, and with the Android key.
    EXPECT_EQ(ads->Calls(), (V{"Validate", "Init:5c3e9a1f"}));
    const AdsEvents& e = ads->events();
    for (bool registered :
         {bool(e.onInterstitialAdReady), bool(e.onInterstitialAdLoadFailed),
          bool(e.onInterstitialAdShowSucceeded), bool(e.onInterstitialAdShowFailed),
          bool(e.onInterstitialAdClicked), bool(e.onInterstitialAdOpened),
          bool(e.onInterstitialAdClosed), bool(e.onRewardedVideoAdOpened),
          bool(e.onRewardedVideoAdClosed), bool(e.onRewardedVideoAvailabilityChanged),
          bool(e.onRewardedVideoAdStarted), bool(e.onRewardedVideoAdEnded),
          bool(e.onRewardedVideoAdRewarded), bool(e.onRewardedVideoAdShowFailed)})
        EXPECT_TRUE(registered);
    // Kept in the scene that is not unloaded, so the manager and its handlers last through a
    // change of scene.
    EXPECT_EQ(manager->gameObject().scene(), &world->dontDestroyScene());

    Time::SetTimeScale(0);  // a frozen clock holds the first loads back
    Seconds(3);
    EXPECT_TRUE(ads->Calls().empty());
    Time::SetTimeScale(1);
    // At most two frames of the wait were spent in SetUp, so this reaches about 1.93 s, short of
    // the two seconds; the next 0.2 s carries it to about 2.13 s.
    Seconds(1.9);
    EXPECT_TRUE(ads->Calls().empty());
    Seconds(0.2);
    // The order is part of the check: the interstitial first, then the video unit, then network
    // tracking.
    EXPECT_EQ(ads->Calls(), (V{"LoadInter", "InitUnits:5c3e9a1f:RewardedVideo", "Track:1"}));
    manager->OnApplicationPause(true);
    EXPECT_EQ(ads->Calls(), V{"Pause:1"});
}

TEST_F(AdsManagerAloneTest, EachCallbackSetsTheClockTheRewardAndTheContinuation) {
    constexpr float kUnchanged = 0.5f;  // the clock before each callback
    struct Row {
        const char* name;
        std::function<void(const AdsEvents&)> fire;
        bool rewardedBefore, pendingBefore;
        float clock;
        bool rewardedAfter;
        bool starts;  // the continuation runs, the slot empties, the audio pause goes off
        V calls;
        V sent;
        const char* log;  // the last line written; nullptr: none at all
    };
    const AdError noFill{509, "no fill"};
    const Row rows[] = {
        {"video opened",
         [](const AdsEvents& e) { e.onRewardedVideoAdOpened(); },
         true,
         true,
         0,
         false,
         false,
         {},
         {},
         "ADS:RewardedVideoAdOpenedEvent"},
        {"video started",
         [](const AdsEvents& e) { e.onRewardedVideoAdStarted(); },
         false,
         true,
         kUnchanged,
         false,
         false,
         {},
         {},
         "ADS:RewardedVideoAdStartedEvent"},
        {"video ended",
         [](const AdsEvents& e) { e.onRewardedVideoAdEnded(); },
         false,
         true,
         kUnchanged,  // still on screen: the clock stays as the video set it
         true,
         false,
         {},
         {},
         "ADS:RewardedVideoAdEndedEvent"},
        {"video rewarded",
         [](const AdsEvents& e) {
             e.onRewardedVideoAdRewarded({"DefaultRewardedVideo", "", 0});
         },
         false,
         true,
         kUnchanged,  // still on screen: the clock stays as the video set it
         true,
         false,
         {},
         {},
         "ADS:RewardedVideoAdRewardedEvent"},
        {"video closed after its reward",
         [](const AdsEvents& e) { e.onRewardedVideoAdClosed(); },
         true,
         true,
         1,
         false,
         true,
         {"InitUnits:5c3e9a1f:RewardedVideo", "Track:1"},
         {},
         "ADS:RewardedVideoAdClosedEvent"},
        {"video closed early",
         [](const AdsEvents& e) { e.onRewardedVideoAdClosed(); },
         false,
         true,
         1,
         false,
         false,
         {"InitUnits:5c3e9a1f:RewardedVideo", "Track:1"},
         {},
         "ADS:RewardedVideoAdClosedEvent"},
        {"video available",
         [](const AdsEvents& e) { e.onRewardedVideoAvailabilityChanged(true); },
         false,
         true,
         kUnchanged,
         false,
         false,
         {},
         {},
         "INTER:RewardedVideoAvailabilityChangedEvent:True"},
        {"video unavailable",
         [](const AdsEvents& e) { e.onRewardedVideoAvailabilityChanged(false); },
         false,
         true,
         kUnchanged,
         false,
         false,
         {},
         {},
         "INTER:RewardedVideoAvailabilityChangedEvent:False"},
        {"video show failed",
         [noFill](const AdsEvents& e) { e.onRewardedVideoAdShowFailed(noFill); },
         false,
         true,
         kUnchanged,
         false,
         false,
         {},
         {"Not_Show_Ads=Reward"},
         "ADS:RewardedVideoAdShowFailedEvent:no fill"},
        {"inter ready",
         [](const AdsEvents& e) { e.onInterstitialAdReady(); },
         false,
         true,
         kUnchanged,
         false,
         false,
         {},
         {},
         "INTER:InterstitialAdReadyEvent"},
        {"inter load failed",
         [noFill](const AdsEvents& e) { e.onInterstitialAdLoadFailed(noFill); },
         false,
         true,
         kUnchanged,
         false,
         false,
         {},
         {"Load_Ads_Fail=Inter"},
         "INTER:InterstitialAdLoadFailedEvent"},
        {"inter opened",
         [](const AdsEvents& e) { e.onInterstitialAdOpened(); },
         false,
         true,
         1,
         false,
         true,
         {},
         {},
         "INTER:InterstitialAdOpenedEvent"},
        {"inter opened, nothing pending",
         [](const AdsEvents& e) { e.onInterstitialAdOpened(); },
         false,
         false,
         1,
         false,
         false,
         {},
         {},
         "INTER:InterstitialAdOpenedEvent"},
        {"inter show succeeded",
         [](const AdsEvents& e) { e.onInterstitialAdShowSucceeded(); },
         false,
         true,
         0,
         false,
         false,
         {},
         {},
         "INTER:InterstitialAdShowSucceededEvent"},
        {"inter show failed",
         [noFill](const AdsEvents& e) { e.onInterstitialAdShowFailed(noFill); },
         false,
         true,
         1,
         false,
         false,
         {},
         {"Not_Show_Ads=Inter"},
         nullptr},
        {"inter clicked",
         [](const AdsEvents& e) { e.onInterstitialAdClicked(); },
         false,
         true,
         kUnchanged,
         false,
         false,
         {},
         {},
         "INTER:InterstitialAdClickedEvent"},
        {"inter closed",
         [](const AdsEvents& e) { e.onInterstitialAdClosed(); },
         false,
         true,
         1,
         false,
         true,
         {"LoadInter"},
         {},
         "INTER:InterstitialAdClosedEvent"},
    };
    Seconds(2.1);  // past the first loads
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Bonus b;
        manager->endVideoAction = r.pendingBefore ? IEBonus(&b, 1) : Routine{};
        manager->isRewarded = r.rewardedBefore;
        Time::SetTimeScale(kUnchanged);
        AudioSource::SetPause(true);
        ads->Calls();
        Sent();
        {
            test::ScopedLogCapture log;
            r.fire(ads->events());
            if (r.log) {
                ASSERT_FALSE(log.lines().empty());
                EXPECT_EQ(log.lines().back().second, r.log);
            } else {
                EXPECT_TRUE(log.lines().empty());
            }
        }
        EXPECT_EQ(Time::timeScale(), r.clock);
        EXPECT_EQ(manager->isRewarded, r.rewardedAfter);
        EXPECT_EQ(b.started, r.starts ? 1 : 0);
        EXPECT_EQ(manager->endVideoAction.valid(), r.pendingBefore && !r.starts);
        EXPECT_EQ(AudioSource::paused(), !r.starts);
        EXPECT_EQ(ads->Calls(), r.calls);
        EXPECT_EQ(Sent(), r.sent);
        manager->StopAllCoroutines();  // b goes out of scope
    }
}

TEST_F(AdsManagerAloneTest, ShowsStoreOrReplaceTheContinuationAsEachFormSays) {
    // Drops the start-up calls so that the checks below see only the shows.
    ads->Calls();
    {
        test::ScopedLogCapture log;
        manager->ShowVideoAds(IEBonus(&bonus, 0));
        EXPECT_TRUE(log.Contains("ADS:Show Video"));
    }
    EXPECT_TRUE(ads->Calls().empty()) << "no video: nothing shown";
    EXPECT_TRUE(manager->endVideoAction.valid()) << "but the continuation is kept";

    ads->video = true;
    // Called without an argument, it puts an empty routine in the slot, dropping the one kept just
    // above.
    manager->ShowVideoAds();
    EXPECT_EQ(ads->Calls(), V{"ShowVideo:DefaultRewardedVideo"});
    EXPECT_FALSE(manager->endVideoAction.valid()) << "none empties the slot";

    {
        test::ScopedLogCapture log;
        // inter is still false here, so the call goes out with no interstitial ready; a caller
        // that cares must ask first.
        manager->ShowInterAd(IEBonus(&bonus, 0));
        EXPECT_TRUE(log.Contains("ADS:Show Inter"));
    }
    EXPECT_EQ(ads->Calls(), V{"ShowInter"}) << "shown without asking whether it is ready";
    EXPECT_TRUE(manager->endVideoAction.valid());

    int called = 0;
    // The callback form runs its function before returning and does not touch the slot, so the
    // routine stored by the call above is still there afterwards.
    manager->ShowInterAd([&] { ++called; });
    EXPECT_EQ(called, 1) << "at once, not when the advert is done";
    EXPECT_EQ(ads->Calls(), V{"ShowInter"});
    EXPECT_TRUE(manager->endVideoAction.valid()) << "the plain form leaves the slot alone";
    EXPECT_EQ(bonus.started, 0);
}

TEST_F(AdsManagerAloneTest, TheBonusPatternTakesAVideoElseAnInterstitialElseNothing) {
    int made = 0;
    // ShowRewarded takes a maker and not a routine, so nothing is built when there is no advert to
    // pay for it; made counts how often it was asked.
    auto make = [&] {
        ++made;
        return IEBonus(&bonus, 0);
    };
    ads->Calls();
    EXPECT_FALSE(manager->ShowRewarded(make));
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(ads->Calls().empty());
    EXPECT_FALSE(manager->endVideoAction.valid());

    ads->inter = true;
    // No video but an interstitial: the second choice is taken.
    EXPECT_TRUE(manager->ShowRewarded(make));
    EXPECT_EQ(ads->Calls(), V{"ShowInter"});
    // Both are available now, and the video wins.
    ads->video = true;
    EXPECT_TRUE(manager->ShowRewarded(make));
    EXPECT_EQ(ads->Calls(), V{"ShowVideo:DefaultRewardedVideo"});
    // One routine for each show that went out, none for the refused call; the second took the
    // first one's place in the slot.
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(manager->endVideoAction.valid());
    EXPECT_EQ(bonus.started, 0) << "nothing runs before the advert says so";
}

TEST_F(AdsManagerAloneTest, TheAdvertBetweenLevelsComesOnlyAfterLevelTwentyOneTimeInFour) {
    // Both kinds are ready, so only the level and the draw can hold an advert back.
    ads->video = ads->inter = true;
    ads->Calls();
    // The last level index without adverts; 21 is the first that can have one.
    profile->PlayingLevel = 20;
    // A copy of the generator's state. If any of the calls below drew a number, the copy and the
    // original would give different values afterwards.
    const RandomSource before = world->random();
    {
        test::ScopedLogCapture log;
        for (int i = 0; i < 500; ++i) manager->ShowInterAdCapping();
        // The line is logged once a call, even when the level rules the advert out.
        EXPECT_EQ(log.lines().size(), 500u);
        EXPECT_EQ(log.lines().front().second, "inter");
    }
    EXPECT_TRUE(ads->Calls().empty());
    EXPECT_TRUE(Sent().empty());
    RandomSource same = before;
    EXPECT_EQ(world->random().NextU32(), same.NextU32()) << "no number was drawn";

    // From level index 21 on: exactly the draws under 25 show, a video granting nothing.
    profile->PlayingLevel = 21;
    // Copied after the comparison above took its number, so the twin is in step with the world's
    // generator. It foretells the outcome only while each call draws exactly one number and
    // nothing else draws in between; no frame is stepped in the loop.
    RandomSource draws = world->random();
    constexpr int kCalls = 4000;
    int shows = 0;
    for (int i = 0; i < kCalls; ++i) {
        // Refilled on each turn because a capping video empties the slot, while a call that shows
        // nothing must leave it as it was.
        manager->endVideoAction = IEBonus(&bonus, 0);
        // Range(0, 100) is compared with 25, so 24 shows and 25 does not.
        const bool expectShow = draws.Range(0, 100) < 25;
        manager->ShowInterAdCapping();
        const V calls = ads->Calls();
        ASSERT_EQ(calls, expectShow ? V{"ShowVideo:DefaultRewardedVideo"} : V{}) << i;
        ASSERT_EQ(manager->endVideoAction.valid(), !expectShow) << i;
        shows += expectShow;
    }
    // Allows 920 to 1080 shows in 4000 calls.
    EXPECT_NEAR(shows / double(kCalls), 0.25, 0.02);
    // One event for each show and none for the calls that showed nothing.
    EXPECT_EQ(Sent(), V(static_cast<size_t>(shows), "Show_Ads=Reward"));

    // No video: the interstitial, with its own event; the continuation stays.
    ads->video = false;
    // Since only about one call in four shows, the loop repeats until something is recorded,
    // looking at the list directly so as not to empty it.
    manager->endVideoAction = IEBonus(&bonus, 0);
    while (ads->calls.empty()) manager->ShowInterAdCapping();
    EXPECT_EQ(ads->Calls(), V{"ShowInter"});
    EXPECT_EQ(Sent(), V{"Show_Ads=Inter"});
    EXPECT_TRUE(manager->endVideoAction.valid());

    // Neither: nothing shown, nothing sent.
    ads->inter = false;
    // With a quarter chance each, 200 calls all but surely include draws that pass, so the silence
    // comes from having no advert and not from luck.
    for (int i = 0; i < 200; ++i) manager->ShowInterAdCapping();
    EXPECT_TRUE(ads->Calls().empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AdsManagerAloneTest, ALaterCopyGivesWayAndAGoneManagerLeavesNoHandlers) {
    ads->Calls();
    // Awake has already run when this returns, so the copy has found the first manager and given
    // way.
    AdsManager& copy = MakeManager();
    EXPECT_TRUE(copy.gameObject().destroyed());
    EXPECT_TRUE(ads->Calls().empty()) << "the copy started nothing";
    // Fired by hand: had the copy registered its own handlers, the first manager's flag would stay
    // false.
    ads->events().onRewardedVideoAdEnded();
    EXPECT_TRUE(manager->isRewarded) << "the handlers are still the first manager's";
    EXPECT_EQ(AdsManager::Instance(), manager);

    world->Destroy(manager->gameObject());
    // A frame for the destruction to be carried out before the handlers are looked at.
    world->Step(1 / 60.f);
    // The service lives on in the world, so a handler left behind would call into a manager that
    // is gone.
    EXPECT_FALSE(ads->events().onRewardedVideoAdClosed);
    EXPECT_FALSE(ads->events().onInterstitialAdOpened);
}

// ---- Through the game's own service, in the real scene ----

// A screen whose bonus is granted by an advert.
class BonusScreen : public Component {
public:
    int started = 0, granted = 0;
    // Waits on game time, so a frozen clock holds the grant back after the start. The event goes
    // out only with the grant, which lets a test tell a started bonus from a paid one.
    Routine IEGrant() {
        ++started;
        co_await WaitForSeconds(1);
        ++granted;
        AnalyticsManager::Instance()->PushNewEvent(AnalyticsManager::New_Show_Ads,
                                                   AnalyticsManager::Type_Ads,
                                                   AnalyticsManager::Value_Reward);
    }
};

class AdsInGameTest : public test::GameFixture {
protected:
    // The base SetUp comes first, because the screen is created in the world it makes.
    void SetUp() override {
        GameFixture::SetUp();
        screen = &world->CreateObject("BonusScreen").AddComponent<BonusScreen>();
    }
    AdsManager& manager() { return *AdsManager::Instance(); }
    // The cast is to a reference, so a world with another service throws here instead of giving a
    // null pointer.
    OfflineAds& service() { return dynamic_cast<OfflineAds&>(world->ads()); }
    AdOverlay& overlay() { return *world->FindObjectOfType<AdOverlay>(); }
    // True when an advert was asked for. The routine belongs to the screen, but the manager holds
    // it until a callback starts it.
    bool Bonus() {
        return manager().ShowRewarded([this] { return screen->IEGrant(); });
    }
    // Taps the middle of a button as a finger would.
    void Tap(const Button& button) {
        // Corners 0 and 2 are opposite each other, so their average is the middle: (100, 40) and
        // (300, 100) give (200, 70).
        Vector3 c[4];
        RectTransform::Of(button.gameObject()).GetWorldCorners(c);
        const Vector2 at((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
        // Press and release get a frame each, so the interface sees the finger go down before it
        // comes up.
        backend->Press(at);
        Frames(1);
        backend->Release(at);
        Frames(1);
    }
    // Counts from the start of the test by name alone, whatever the value. Within this class the
    // name hides the AdsEvents type.
    int AdsEvents(const char* name) {
        int n = 0;
        for (const auto& e : events->events) n += e.name == name;
        return n;
    }
    BonusScreen* screen = nullptr;
};

TEST_F(AdsInGameTest, AdvertsAreReadySoonAfterStartUpAndAWatchedVideoGrantsOnceAfterClosing) {
    Seconds(5.5);
    ASSERT_TRUE(manager().IsRewardVideoAvailable());
    ASSERT_TRUE(manager().IsInterAvailable());
    EXPECT_FALSE(overlay().visible());

    ASSERT_TRUE(Bonus());
    screen->gameObject().SetActive(false);  // its screen closes: the bonus still comes
    Frames(1);
    EXPECT_TRUE(overlay().visible());
    EXPECT_EQ(overlay().countdownLabel->text, "5");
    EXPECT_FALSE(overlay().closeButton->gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);

    Seconds(3);
    EXPECT_EQ(overlay().countdownLabel->text, "2");
    Seconds(2.1);
    EXPECT_TRUE(overlay().closeButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(manager().isRewarded) << "the reward is earned";
    EXPECT_EQ(Time::timeScale(), 0) << "and the clock waits for the close";
    EXPECT_EQ(screen->started, 0) << "not before the video closes";

    Tap(*overlay().closeButton);
    EXPECT_FALSE(overlay().visible());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(screen->started, 1);
    EXPECT_FALSE(manager().endVideoAction.valid());
    Seconds(1.1);
    EXPECT_EQ(screen->granted, 1);
    EXPECT_EQ(AdsEvents("Show_Ads"), 1);
    Seconds(3.1);
    EXPECT_EQ(screen->started, 1) << "exactly once";
    EXPECT_TRUE(manager().IsRewardVideoAvailable()) << "the next video was asked for";
}

TEST_F(AdsInGameTest, AVideoStandsStillWhileTheGameIsInTheBackground) {
    Seconds(5.5);
    ASSERT_TRUE(Bonus());
    Seconds(2);
    const float left = service().report().secondsLeft;
    world->SetApplicationPaused(true);  // the window is minimised
    // Far longer than the three seconds or so that are left, so a countdown still running would
    // have finished.
    Seconds(10);
    EXPECT_FLOAT_EQ(service().report().secondsLeft, left);
    EXPECT_FALSE(service().report().earned);
    world->SetApplicationPaused(false);
    // Two seconds before the pause and 3.5 after it make 5.5, past the video's five.
    Seconds(3.5);
    EXPECT_TRUE(service().report().earned) << "it ran on once the game came back";
}

TEST_F(AdsInGameTest, WithoutAVideoTheInterstitialGrantsTheBonusFrozenUntilItCloses) {
    // Set before the first load, so no video ever arrives and the bonus has to take the
    // interstitial.
    service().SetRewardedFill(false);
    Seconds(5.5);
    ASSERT_FALSE(manager().IsRewardVideoAvailable());
    ASSERT_TRUE(Bonus());
    Frames(1);
    EXPECT_TRUE(overlay().visible());
    // Opening sets the clock to 1 and starts the routine; show-succeeded then sets the clock to 0,
    // which catches the routine in its wait.
    EXPECT_EQ(screen->started, 1) << "it starts when the interstitial opens";
    EXPECT_FALSE(manager().endVideoAction.valid());
    EXPECT_EQ(Time::timeScale(), 0) << "show-succeeded holds the clock";
    // Four times the routine's wait, and long enough for the close button to come up.
    Seconds(4);
    EXPECT_EQ(screen->granted, 0) << "its wait stands still";
    ASSERT_TRUE(overlay().closeButton->gameObject().activeInHierarchy());

    Tap(*overlay().closeButton);
    EXPECT_EQ(Time::timeScale(), 1);
    // Closing an interstitial also starts whatever is pending, so the slot had to be emptied at
    // the opening for the bonus to be paid once.
    EXPECT_EQ(screen->started, 1) << "the close found the slot empty";
    Seconds(1.1);
    EXPECT_EQ(screen->granted, 1);
    Seconds(2.1);
    EXPECT_TRUE(manager().IsInterAvailable()) << "the next interstitial was loaded";
}

TEST_F(AdsInGameTest, WithNoAdvertAtAllABonusButtonDoesNothing) {
    service().SetRewardedFill(false);
    service().SetInterstitialFill(false);
    Seconds(6);
    // Compared at the end to show that a refused button sends no event either.
    const size_t sent = events->events.size();
    EXPECT_FALSE(Bonus());
    Seconds(2);
    EXPECT_FALSE(overlay().visible());
    EXPECT_EQ(screen->started, 0);
    EXPECT_FALSE(manager().endVideoAction.valid());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(events->events.size(), sent);
}

TEST_F(AdsInGameTest, ABonusLeftByAVideoClosedEarlyIsDroppedByACappingVideo) {
    Seconds(5.5);
    ASSERT_TRUE(Bonus());
    Seconds(2);
    // About two of the five seconds have played, so nothing is earned and the close leaves the
    // bonus in its slot.
    service().CloseAdvert();
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(manager().endVideoAction.valid()) << "pending, not granted";
    EXPECT_EQ(screen->started, 0);

    Seconds(3.1);  // the next video
    // Above 20, so the draw alone decides whether an advert comes.
    profile().PlayingLevel = 30;
    // About one call in four shows, so it is repeated a frame at a time until an advert is on;
    // showing tests false while there is none.
    while (!service().report().showing) {
        manager().ShowInterAdCapping();
        Frames(1);
    }
    EXPECT_EQ(service().report().showing, AdUnit::RewardedVideo);
    EXPECT_FALSE(manager().endVideoAction.valid()) << "the capping video replaced it";
    // Played past its five seconds so that the reward is earned: a bonus still in the slot would
    // be started by this close.
    Seconds(5.1);
    service().CloseAdvert();
    Seconds(2);
    EXPECT_EQ(screen->started, 0) << "a capping video grants nothing";
}

TEST_F(AdsInGameTest, ABonusLeftByAVideoClosedEarlyIsGrantedByACappingInterstitial) {
    Seconds(5.5);
    ASSERT_TRUE(Bonus());
    Seconds(2);
    service().CloseAdvert();
    Frames(1);
    // Turned off before the next video has had time to load, so the capping has only the
    // interstitial to fall back on.
    service().SetRewardedFill(false);
    profile().PlayingLevel = 30;
    while (!service().report().showing) {
        manager().ShowInterAdCapping();
        Frames(1);
    }
    EXPECT_EQ(service().report().showing, AdUnit::Interstitial);
    // The capping interstitial leaves the slot alone, so its opening finds the old bonus there and
    // starts it.
    EXPECT_EQ(screen->started, 1) << "started when the interstitial opened";
    // IEGrant has not sent its own event yet, because the frozen clock holds its wait.
    EXPECT_EQ(AdsEvents("Show_Ads"), 1) << "the capping's own event";
    // Ends the interstitial without playing out its time, so that its close button can be tapped.
    service().FinishAdvert();
    Frames(1);
    Tap(*overlay().closeButton);
    Seconds(1.1);
    EXPECT_EQ(screen->granted, 1);
}

TEST_F(AdsInGameTest, AShowThatFailsLeavesTheBonusPendingAndTheGameRunning) {
    Seconds(5.5);
    service().FailNextShow();
    // Still true: the video counts as available when asked, and the failure comes only from the
    // show itself.
    ASSERT_TRUE(Bonus());
    Seconds(1);
    EXPECT_FALSE(overlay().visible());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(AdsEvents("Not_Show_Ads"), 1);
    // The failure callback neither starts nor drops the bonus, so it waits for a later advert.
    EXPECT_TRUE(manager().endVideoAction.valid());
    EXPECT_TRUE(manager().IsRewardVideoAvailable()) << "the video is still there to try again";
}

TEST_F(AdsInGameTest, TheAdvertCoversEverythingAndTakesTheTouches) {
    Seconds(5.5);
    ASSERT_TRUE(Bonus());
    Frames(1);
    const Vector2 middle(Screen::width() / 2.0f, Screen::height() / 2.0f);
    GameObject* hit = UiPointer::Raycast(*world, middle);
    ASSERT_NE(hit, nullptr);
    // Any part of the overlay will do, as long as nothing of the game beneath it takes the touch.
    EXPECT_TRUE(hit->transform().IsChildOf(overlay().transform()));
    // A tap on the advert is a click on it (a rewarded video reports none); it stays on.
    Tap(*overlay().advertButton);
    EXPECT_TRUE(overlay().visible());
}

}  // namespace
}  // namespace eq

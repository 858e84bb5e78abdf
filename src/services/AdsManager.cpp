#include "services/AdsManager.h"

#include <string>
#include <utility>

#include "core/Cache.h"
#include "services/AnalyticsManager.h"

namespace eq {

namespace {

// The manager kept across scene loads; a copy that comes with a later scene gives way to it.
struct KeptManager {
    Ref<AdsManager> instance;
};

// Fills in the advert event type, so callers name only the event and the kind of advert.
void Push(std::string_view event, std::string_view value) {
    AnalyticsManager::Instance()->PushNewEvent(event, AnalyticsManager::Type_Ads, value);
}

}  // namespace

// ==== Life ====

void AdsManager::Awake() {
    Ref<AdsManager>& kept = world().Statics<KeptManager>().instance;
    // A second manager destroys its own object and leaves before Init, so the handlers stay with
    // the first. Its registered_ is still false, which keeps its OnDestroy from wiping them.
    if (kept.alive() && kept.get() != this) {
        world().DestroyImmediate(gameObject());
        return;
    }
    kept = this;
    world().DontDestroyOnLoad(gameObject());
    Init();
}

void AdsManager::Init() {
    AdsService& service = ads();
    service.ValidateIntegration();
    AdsEvents& e = service.events();
    e.onInterstitialAdReady = [this] { InterstitialAdReadyEvent(); };
    e.onInterstitialAdLoadFailed = [this](const AdError& err) {
        InterstitialAdLoadFailedEvent(err);
    };
    e.onInterstitialAdShowSucceeded = [this] { InterstitialAdShowSucceededEvent(); };
    e.onInterstitialAdShowFailed = [this](const AdError& err) {
        InterstitialAdShowFailedEvent(err);
    };
    e.onInterstitialAdClicked = [this] { InterstitialAdClickedEvent(); };
    e.onInterstitialAdOpened = [this] { InterstitialAdOpenedEvent(); };
    e.onInterstitialAdClosed = [this] { InterstitialAdClosedEvent(); };
    e.onRewardedVideoAdOpened = [this] { RewardedVideoAdOpenedEvent(); };
    e.onRewardedVideoAdClosed = [this] { RewardedVideoAdClosedEvent(); };
    e.onRewardedVideoAvailabilityChanged = [this](bool available) {
        RewardedVideoAvailabilityChangedEvent(available);
    };
    e.onRewardedVideoAdStarted = [this] { RewardedVideoAdStartedEvent(); };
    e.onRewardedVideoAdEnded = [this] { RewardedVideoAdEndedEvent(); };
    e.onRewardedVideoAdRewarded = [this](const AdPlacement& p) { RewardedVideoAdRewardedEvent(p); };
    e.onRewardedVideoAdShowFailed = [this](const AdError& err) {
        RewardedVideoAdShowFailedEvent(err);
    };
    // Set before the service starts, with the handlers already in place, so an event raised during
    // service.Init reaches this manager.
    registered_ = true;
    service.Init(MY_APP_KEY_ANDROID);
}

void AdsManager::Start() {
    StartCoroutine(IEStart());
}

Routine AdsManager::IEStart() {
    // The first loads wait two seconds of game time, so a stopped clock holds them back too.
    co_await Cache::GetWFSCache(kLoadDelay);
    LoadInterAd();
    LoadVideoAds();
}

void AdsManager::OnDestroy() {
    // The handlers point at this manager; the service outlives it.
    if (registered_) ads().events() = AdsEvents{};
    registered_ = false;
}

void AdsManager::OnApplicationPause(bool isPaused) {
    ads().OnApplicationPause(isPaused);
}

// ==== Queries, shows and loads ====

bool AdsManager::IsAdShowing() {
    const AdsManager* kept = World::Current().Statics<KeptManager>().instance.get();
    return kept && kept->showing_;
}

bool AdsManager::IsRewardVideoAvailable() const {
    return ads().IsRewardedVideoAvailable();
}

bool AdsManager::IsInterAvailable() const {
    return ads().IsInterstitialReady();
}

void AdsManager::ShowVideoAds(Routine continuation) {
    Log::Info("ADS:Show Video");
    // Stored before the show, so an event raised inside the call already finds it. With no video
    // available it simply stays in the slot.
    endVideoAction = std::move(continuation);
    if (IsRewardVideoAvailable()) {
        showing_ = true;
        ads().ShowRewardedVideo(placeIdAndroid);
    }
}

void AdsManager::ShowInterAd(Routine continuation) {
    Log::Info("ADS:Show Inter");
    endVideoAction = std::move(continuation);
    showing_ = true;
    ads().ShowInterstitial();
}

// A call with no arguments lands on this overload, since the other one requires a Routine. The
// callback runs right after the request, without waiting for the advert to open, close or fail.
void AdsManager::ShowInterAd(std::function<void()> callback) {
    showing_ = true;
    ads().ShowInterstitial();
    if (callback) callback();
}

void AdsManager::LoadInterAd() {
    ads().LoadInterstitial();
}

void AdsManager::LoadVideoAds() {
    static constexpr AdUnit kUnits[] = {AdUnit::RewardedVideo};
    ads().Init(MY_APP_KEY_ANDROID, kUnits);
    ads().ShouldTrackNetworkState(true);
}

void AdsManager::ShowInterAdCapping() {
    Log::Info("inter");
    if (!userData) {
        Log::Error("AdsManager has no profile set up with the scene");
        return;
    }
    // Level index 20 still stops here; 21 is the first to go on.
    if (userData->PlayingLevel <= kCappingFromLevel) return;
    // A draw of 0 to 24 goes on to an advert; 25 or more ends here.
    if (Random::Range(0, 100) >= kCappingPercent) return;
    if (IsRewardVideoAvailable()) {
        ShowVideoAds();  // no continuation: this video grants nothing
        Push(AnalyticsManager::New_Show_Ads, AnalyticsManager::Value_Reward);
    } else if (IsInterAvailable()) {
        // Unlike the video branch, this leaves a pending continuation in the slot, and the
        // interstitial's events will run it.
        ShowInterAd();
        Push(AnalyticsManager::New_Show_Ads, AnalyticsManager::Value_Inter);
    }
}

void AdsManager::PushRewardShown() {
    Push(AnalyticsManager::New_Show_Ads, AnalyticsManager::Value_Reward);
}

// True means that an advert was requested, not that it was shown or earned anything. An empty
// makeContinuation stands for an empty Routine, which clears the slot.
bool AdsManager::ShowRewarded(const std::function<Routine()>& makeContinuation) {
    if (IsRewardVideoAvailable()) {
        ShowVideoAds(makeContinuation ? makeContinuation() : Routine{});
        return true;
    }
    if (IsInterAvailable()) {
        ShowInterAd(makeContinuation ? makeContinuation() : Routine{});
        return true;
    }
    return false;
}

bool AdsManager::StartPending() {
    if (!endVideoAction) return false;
    // The slot is emptied before the coroutine starts, so a continuation that asks for another
    // advert can store its own without losing it.
    StartCoroutine(std::exchange(endVideoAction, Routine{}));
    return true;
}

// ==== Interstitial callbacks ====

void AdsManager::InterstitialAdReadyEvent() {
    Log::Info("INTER:InterstitialAdReadyEvent");
}

void AdsManager::InterstitialAdLoadFailedEvent(const AdError&) {
    Log::Info("INTER:InterstitialAdLoadFailedEvent");
    Push(AnalyticsManager::New_Load_Ads_Fail, AnalyticsManager::Value_Inter);
}

void AdsManager::InterstitialAdShowSucceededEvent() {
    showing_ = true;
    Time::SetTimeScale(0);
    Log::Info("INTER:InterstitialAdShowSucceededEvent");
}

// The continuation is left in the slot, where the next advert can run it or the next request
// replace it.
void AdsManager::InterstitialAdShowFailedEvent(const AdError&) {
    showing_ = false;
    Time::SetTimeScale(1);
    Push(AnalyticsManager::New_Not_Show_Ads, AnalyticsManager::Value_Inter);
}

void AdsManager::InterstitialAdClickedEvent() {
    Log::Info("INTER:InterstitialAdClickedEvent");
}

void AdsManager::InterstitialAdOpenedEvent() {
    Time::SetTimeScale(1);
    // Sound resumes here only if a continuation was started. The closing event makes the same
    // check and finds the slot empty if this one has used it, so a bonus is granted once.
    if (StartPending()) AudioSource::SetPause(false);
    Log::Info("INTER:InterstitialAdOpenedEvent");
}

void AdsManager::InterstitialAdClosedEvent() {
    showing_ = false;
    Time::SetTimeScale(1);
    LoadInterAd();
    if (StartPending()) AudioSource::SetPause(false);
    Log::Info("INTER:InterstitialAdClosedEvent");
}

// ==== Rewarded video callbacks ====

void AdsManager::RewardedVideoAdOpenedEvent() {
    // Clears what an earlier video earned, so that each one has to earn its own reward.
    isRewarded = false;
    showing_ = true;
    Time::SetTimeScale(0);
    Log::Info("ADS:RewardedVideoAdOpenedEvent");
}

void AdsManager::RewardedVideoAdClosedEvent() {
    showing_ = false;
    Time::SetTimeScale(1);
    LoadVideoAds();
    // A video closed before it earned leaves the continuation pending for a later interstitial.
    if (isRewarded) {
        StartPending();
        // Sound resumes after an earned video even when no continuation was pending, as with the
        // between-levels advert.
        AudioSource::SetPause(false);
        isRewarded = false;
    }
    Log::Info("ADS:RewardedVideoAdClosedEvent");
}

void AdsManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    Log::Info({"INTER:RewardedVideoAvailabilityChangedEvent:", available ? "True" : "False"});
}

void AdsManager::RewardedVideoAdStartedEvent() {
    Log::Info("ADS:RewardedVideoAdStartedEvent");
}

// The video has earned, but the advert is still on screen (its end card) until it closes: the
// game clock stays at 0, so nothing of the level moves on under it (an item thrown before the
// video landing, a win, the screen that asked closing before it is paid).
void AdsManager::RewardedVideoAdEndedEvent() {
    isRewarded = true;
    Log::Info("ADS:RewardedVideoAdEndedEvent");
}

void AdsManager::RewardedVideoAdRewardedEvent(const AdPlacement&) {
    isRewarded = true;
    Log::Info("ADS:RewardedVideoAdRewardedEvent");
}

void AdsManager::RewardedVideoAdShowFailedEvent(const AdError& error) {
    Log::Info({"ADS:RewardedVideoAdShowFailedEvent:", error.description});
    showing_ = false;
    // The continuation stays pending.
    Push(AnalyticsManager::New_Not_Show_Ads, AnalyticsManager::Value_Reward);
}

}  // namespace eq

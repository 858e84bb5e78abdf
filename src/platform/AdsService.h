// AdsService — the advertising mediation facility: rewarded videos and interstitials, loaded
// ahead and shown full screen, with event callbacks on the game's main thread.
//
// Contents: AdUnit, AdError, AdPlacement (what callbacks carry), AdsEvents (one handler per
// callback), AdsService (the operations).
//
// The game reaches it through AdsManager only. A service answers every request later, through
// the handlers in events(): never from inside the call that caused it, always on the main
// thread, and in the order the things happened. A handler left empty drops its callback.
//
// OfflineAds (OfflineAds.h) is the game's own service: adverts of its own, no network.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eq {

// The kinds of advert unit a service can be initialised for.
enum class AdUnit { RewardedVideo, Interstitial };

// What a callback carries is the service's own text, valid during the callback only (a handler
// that keeps it copies it): a callback delivered in a frame need not allocate.

// Why a load or a show failed; the description is for the log only.
struct AdError {
    int code = 0;
    std::string_view description;
};

// The placement a rewarded video was shown at, with the reward it carries.
struct AdPlacement {
    std::string_view name;
    std::string_view rewardName;
    int rewardAmount = 0;
};

// One handler per callback, all called on the main thread.
struct AdsEvents {
    // ---- Interstitials ----
    std::function<void()> onInterstitialAdReady;
    std::function<void(const AdError&)> onInterstitialAdLoadFailed;
    std::function<void()> onInterstitialAdShowSucceeded;
    std::function<void(const AdError&)> onInterstitialAdShowFailed;
    std::function<void()> onInterstitialAdClicked;
    std::function<void()> onInterstitialAdOpened;
    std::function<void()> onInterstitialAdClosed;
    // ---- Rewarded videos ----
    std::function<void()> onRewardedVideoAdOpened;
    std::function<void()> onRewardedVideoAdClosed;
    std::function<void(bool available)> onRewardedVideoAvailabilityChanged;
    std::function<void()> onRewardedVideoAdStarted;
    std::function<void()> onRewardedVideoAdEnded;
    std::function<void(const AdPlacement&)> onRewardedVideoAdRewarded;
    std::function<void(const AdError&)> onRewardedVideoAdShowFailed;
};

class AdsService {
public:
    virtual ~AdsService() = default;

    // Writes a diagnostic of the integration to the log; nothing depends on it.
    virtual void ValidateIntegration() = 0;
    // Starts the service with the application key; afterwards the callbacks are delivered.
    virtual void Init(std::string_view appKey) = 0;
    // Starts the service (if it is not yet) for these units; a rewarded-video unit in the list
    // (re)requests rewarded videos.
    virtual void Init(std::string_view appKey, std::span<const AdUnit> units) = 0;
    // Whether the service follows the device's network state.
    virtual void ShouldTrackNetworkState(bool track) = 0;
    // Asks for an interstitial; answered by interstitial-ready or interstitial-load-failed.
    virtual void LoadInterstitial() = 0;
    // True only when a show request will play a video.
    virtual bool IsRewardedVideoAvailable() const = 0;
    // True only when a show request will play an interstitial.
    virtual bool IsInterstitialReady() const = 0;
    // Shows a rewarded video: opened, started, then ended and rewarded when it was watched to
    // the end, then closed; or show-failed.
    virtual void ShowRewardedVideo(std::string_view placementName) = 0;
    // Shows the interstitial: opened, show-succeeded, closed; or show-failed.
    virtual void ShowInterstitial() = 0;
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;

    // Where the game registers its handlers.
    AdsEvents& events() { return events_; }
    const AdsEvents& events() const { return events_; }

private:
    AdsEvents events_;
};

}  // namespace eq

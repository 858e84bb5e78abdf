// OfflineAds — the game's own advertising service: no network, adverts of its own. Rewarded
// videos and interstitials "load" after a short delay and, when shown, put a full-screen advert
// over the game (drawn by AdOverlay) with a countdown and then a close control.
//
// Contents: tuning, the AdsService operations, Tick, the controls for automation and tests,
// the read-only Report.
//
// Time. The service runs on real time, advanced by Tick(realSeconds) once a frame (AdOverlay
// ticks it with the unscaled frame time): the game clock stands still while an advert shows, so
// game time would never finish one.
//
// Callbacks. Every request is answered later: calls queue their callbacks and Tick delivers
// them on the main thread, in the order they were queued. Callbacks queued while Tick delivers
// (a handler that asks for the next advert) wait for the next Tick.
//
// A rewarded video earns its reward (ended, then rewarded) only when its countdown runs out;
// closing it earlier gives only closed. An interstitial gives opened, show-succeeded, closed.
// A shown advert is used up: the next rewarded video comes from Init for the rewarded unit, the
// next interstitial from LoadInterstitial.
//
// NOTE: FailNextShow makes a show fail even though the advert is loaded, and availability does
// not look at it: a real service may also say "available" and then fail to show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdsService.h"

namespace eq {

class OfflineAds : public AdsService {
public:
    // Error codes the service reports.
    static constexpr int kErrorNotInitialised = 508;
    static constexpr int kErrorNoFill = 509;
    static constexpr int kErrorNotLoaded = 520;
    static constexpr int kErrorShowing = 526;
    static constexpr int kErrorForced = 599;

    // ---- Tuning (real seconds) ----
    float rewardedLoadSeconds = 3.0f;
    float interstitialLoadSeconds = 2.0f;
    float rewardedCountdown = 5.0f;      // a rewarded video is watched this long for its reward
    float interstitialCountdown = 3.0f;  // an interstitial shows this long before it can close

    // ---- AdsService ----
    void ValidateIntegration() override;
    void Init(std::string_view appKey) override;
    void Init(std::string_view appKey, std::span<const AdUnit> units) override;
    void ShouldTrackNetworkState(bool track) override { trackNetwork_ = track; }
    void LoadInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    bool IsInterstitialReady() const override;
    void ShowRewardedVideo(std::string_view placementName) override;
    void ShowInterstitial() override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }

    // Advances loads and the advert on screen by realSeconds (not while the application is
    // paused), then delivers the callbacks queued so far. Main thread, once a frame.
    void Tick(float realSeconds);

    // ---- Controls (automation, tests) ----
    // Fill off: rewarded requests wait without loading, interstitial loads fail with no fill,
    // and what is loaded of that kind is dropped. Rewarded fill on again: a waiting request
    // loads after the usual delay.
    void SetRewardedFill(bool on);
    void SetInterstitialFill(bool on);
    // The advert on screen reaches the end of its countdown now (a rewarded video earns).
    void FinishAdvert();
    // The close control, also before the countdown is over.
    void CloseAdvert();
    // A tap on the advert itself (an interstitial reports it clicked).
    void ClickAdvert();
    // The next show that would play fails instead (the advert stays loaded).
    void FailNextShow() { failNextShow_ = true; }
    // The next load to finish fails: an interstitial reports load-failed, a rewarded video is
    // tried again after the delay, as a mediation service retries on its own.
    void FailNextLoad() { failNextLoad_ = true; }

    // ---- What is going on, for reports and the overlay ----
    struct Report {
        bool initialised = false;
        bool rewardedLoaded = false;
        bool rewardedLoading = false;  // a request stands (waiting while the fill is off)
        bool interstitialLoaded = false;
        bool interstitialLoading = false;
        bool rewardedFill = true;
        bool interstitialFill = true;
        std::optional<AdUnit> showing;  // the advert on screen, if any
        float secondsLeft = 0;          // of its countdown; 0 once it can close
        float duration = 0;             // its whole countdown
        bool closable = false;          // the countdown is over and the close control shows
        bool earned = false;            // a rewarded video was watched to the end
        int shows = 0;                  // adverts shown this run (picks the made-up product)
        int queuedCallbacks = 0;        // waiting for the next Tick
    };
    Report report() const;
    // "none", "rewarded" or "interstitial".
    static const char* UnitName(std::optional<AdUnit> unit);

private:
    enum class Load { Empty, Loading, Loaded };
    enum class Kind {
        InterstitialReady,
        InterstitialLoadFailed,
        InterstitialShowSucceeded,
        InterstitialShowFailed,
        InterstitialClicked,
        InterstitialOpened,
        InterstitialClosed,
        RewardedOpened,
        RewardedClosed,
        RewardedAvailability,
        RewardedStarted,
        RewardedEnded,
        RewardedRewarded,
        RewardedShowFailed,
    };
    // A callback to deliver; the rewarded one carries the placement of the video shown.
    struct Pending {
        explicit Pending(Kind k, bool isAvailable = false) : kind(k), available(isAvailable) {}
        Kind kind;
        bool available = false;
        AdError error;  // its description one of the service's own literals
    };

    void Queue(Kind kind) { queue_.emplace_back(kind); }
    void QueueError(Kind kind, int code, std::string_view description);
    void Deliver(const Pending& p);
    // Sets the rewarded slot, reporting a change of availability.
    void SetRewarded(Load state);
    // Whether a load finishing now fails by request (and uses the request up).
    bool TakeLoadFailure();
    void EndCountdown();

    bool initialised_ = false;
    bool trackNetwork_ = false;
    bool paused_ = false;
    bool rewardedFill_ = true;
    bool interstitialFill_ = true;
    bool failNextShow_ = false;
    bool failNextLoad_ = false;

    Load rewarded_ = Load::Empty;
    float rewardedTimer_ = 0;
    bool reportedAvailable_ = false;
    Load interstitial_ = Load::Empty;
    float interstitialTimer_ = 0;

    std::optional<AdUnit> showing_;
    float secondsLeft_ = 0;
    float duration_ = 0;
    bool closable_ = false;
    bool earned_ = false;
    // The placement of the video on screen, with room for any the game names, so a show
    // allocates nothing.
    std::string placement_ = [] {
        std::string s;
        s.reserve(32);
        return s;
    }();
    int shows_ = 0;

    // Kept between ticks, with room for a burst of callbacks, so steady play allocates nothing.
    std::vector<Pending> queue_ = Reserved();
    std::vector<Pending> delivering_ = Reserved();
    static std::vector<Pending> Reserved() {
        std::vector<Pending> v;
        v.reserve(16);
        return v;
    }
};

}  // namespace eq

#include "platform/OfflineAds.h"

#include <utility>

#include "platform/Log.h"

namespace eq {

// ==== Start-up ====

void OfflineAds::ValidateIntegration() {
    Log::Info(
        "OfflineAds: integration valid: the game's own adverts, no networks, rewarded video and "
        "interstitial units");
}

void OfflineAds::Init(std::string_view appKey) {
    if (appKey.empty()) {
        Log::Error("OfflineAds: initialised without an application key; no advert will load");
        return;
    }
    initialised_ = true;
}

void OfflineAds::Init(std::string_view appKey, std::span<const AdUnit> units) {
    Init(appKey);
    if (!initialised_) return;
    for (AdUnit unit : units)
        if (unit == AdUnit::RewardedVideo && rewarded_ == Load::Empty) {
            rewarded_ = Load::Loading;
            rewardedTimer_ = rewardedLoadSeconds;
        }
    // Interstitials are loaded one at a time on request, so their unit needs nothing here.
}

// ==== Loads ====

void OfflineAds::LoadInterstitial() {
    if (!initialised_) {
        QueueError(Kind::InterstitialLoadFailed, kErrorNotInitialised,
                   "the service is not initialised");
        return;
    }
    if (interstitial_ == Load::Loaded) {
        Queue(Kind::InterstitialReady);  // already there: say so again
        return;
    }
    if (interstitial_ == Load::Loading) return;  // the load under way answers
    interstitial_ = Load::Loading;
    interstitialTimer_ = interstitialLoadSeconds;
}

bool OfflineAds::IsRewardedVideoAvailable() const {
    // Stricter than the availability callback: while an interstitial is on screen a loaded video
    // reads as unavailable here, yet no change is reported.
    return rewarded_ == Load::Loaded && !showing_;
}

bool OfflineAds::IsInterstitialReady() const {
    return interstitial_ == Load::Loaded && !showing_;
}

// Rewarded state changes that can affect availability go through here, so the callback is queued
// only when the answer differs from the last one reported. Loading to Loaded queues true, a show
// then queues false, and a move between Empty and Loading queues nothing.
void OfflineAds::SetRewarded(Load state) {
    rewarded_ = state;
    // Availability follows the loaded stock, whatever is on screen.
    const bool available = state == Load::Loaded;
    if (available == reportedAvailable_) return;
    reportedAvailable_ = available;
    queue_.emplace_back(Kind::RewardedAvailability, available);
}

// Reads and clears the one-shot flag. Both units share it, so whichever load asks first takes the
// failure.
bool OfflineAds::TakeLoadFailure() {
    return std::exchange(failNextLoad_, false);
}

// ==== Shows ====

void OfflineAds::ShowRewardedVideo(std::string_view placementName) {
    if (showing_) {
        QueueError(Kind::RewardedShowFailed, kErrorShowing, "an advert is already showing");
        return;
    }
    if (rewarded_ != Load::Loaded) {
        QueueError(Kind::RewardedShowFailed, kErrorNotLoaded, "no rewarded video is loaded");
        return;
    }
    if (std::exchange(failNextShow_, false)) {
        QueueError(Kind::RewardedShowFailed, kErrorForced, "the video could not be played");
        return;
    }
    showing_ = AdUnit::RewardedVideo;
    secondsLeft_ = duration_ = rewardedCountdown;
    closable_ = earned_ = false;
    placement_.assign(placementName);
    ++shows_;
    Queue(Kind::RewardedOpened);
    Queue(Kind::RewardedStarted);
    SetRewarded(Load::Empty);  // used up
}

void OfflineAds::ShowInterstitial() {
    if (showing_) {
        QueueError(Kind::InterstitialShowFailed, kErrorShowing, "an advert is already showing");
        return;
    }
    if (interstitial_ != Load::Loaded) {
        QueueError(Kind::InterstitialShowFailed, kErrorNotLoaded, "no interstitial is loaded");
        return;
    }
    if (std::exchange(failNextShow_, false)) {
        QueueError(Kind::InterstitialShowFailed, kErrorForced,
                   "the interstitial could not be shown");
        return;
    }
    showing_ = AdUnit::Interstitial;
    secondsLeft_ = duration_ = interstitialCountdown;
    closable_ = earned_ = false;
    ++shows_;
    interstitial_ = Load::Empty;  // used up
    Queue(Kind::InterstitialOpened);
    Queue(Kind::InterstitialShowSucceeded);
}

void OfflineAds::EndCountdown() {
    if (!showing_ || closable_) return;
    secondsLeft_ = 0;
    closable_ = true;
    if (*showing_ == AdUnit::RewardedVideo) {
        earned_ = true;
        Queue(Kind::RewardedEnded);
        Queue(Kind::RewardedRewarded);
    }
}

// ==== The frame ====

void OfflineAds::Tick(float realSeconds) {
    // A pause or a zero step freezes loads and the countdown, but callbacks already queued are
    // still delivered below.
    if (!paused_ && realSeconds > 0) {
        if (rewarded_ == Load::Loading) {
            if (!rewardedFill_) {
                // Holding the timer at its full value means no waiting time counts until fill
                // returns.
                rewardedTimer_ = rewardedLoadSeconds;  // waits for fill, then the full delay
            } else if ((rewardedTimer_ -= realSeconds) <= 0) {
                if (TakeLoadFailure())
                    rewardedTimer_ = rewardedLoadSeconds;  // tried again
                else
                    SetRewarded(Load::Loaded);
            }
        }
        // The timer falls only while a load is under way, because the state is tested first.
        if (interstitial_ == Load::Loading && (interstitialTimer_ -= realSeconds) <= 0) {
            // Emptied before the outcome is known, so after either failure the game can request
            // another load. Missing fill is tested first and leaves a forced failure pending for a
            // later load.
            interstitial_ = Load::Empty;
            if (!interstitialFill_)
                QueueError(Kind::InterstitialLoadFailed, kErrorNoFill, "no fill");
            else if (TakeLoadFailure())
                QueueError(Kind::InterstitialLoadFailed, kErrorForced, "the load failed");
            else {
                interstitial_ = Load::Loaded;
                Queue(Kind::InterstitialReady);
            }
        }
        // An overshoot is harmless: 0.3 s left minus a 0.5 s frame gives -0.2, and EndCountdown
        // sets it back to 0.
        if (showing_ && !closable_ && (secondsLeft_ -= realSeconds) <= 0) EndCountdown();
    }

    // Only what was queued before now: a handler's own requests are answered next time.
    delivering_.clear();
    // Handlers may queue more events while the loop runs, since those go to queue_ and not to the
    // list being walked. Results of the timers above are already in this batch. A handler must not
    // call Tick, which would clear that list in mid-loop.
    std::swap(delivering_, queue_);
    for (const Pending& p : delivering_) Deliver(p);
}

void OfflineAds::Deliver(const Pending& p) {
    const AdsEvents& e = events();
    auto call = [](const auto& handler, auto&&... args) {
        if (handler) handler(args...);
    };
    switch (p.kind) {
        case Kind::InterstitialReady:
            call(e.onInterstitialAdReady);
            break;
        case Kind::InterstitialLoadFailed:
            call(e.onInterstitialAdLoadFailed, p.error);
            break;
        case Kind::InterstitialShowSucceeded:
            call(e.onInterstitialAdShowSucceeded);
            break;
        case Kind::InterstitialShowFailed:
            call(e.onInterstitialAdShowFailed, p.error);
            break;
        case Kind::InterstitialClicked:
            call(e.onInterstitialAdClicked);
            break;
        case Kind::InterstitialOpened:
            call(e.onInterstitialAdOpened);
            break;
        case Kind::InterstitialClosed:
            call(e.onInterstitialAdClosed);
            break;
        case Kind::RewardedOpened:
            call(e.onRewardedVideoAdOpened);
            break;
        case Kind::RewardedClosed:
            call(e.onRewardedVideoAdClosed);
            break;
        case Kind::RewardedAvailability:
            call(e.onRewardedVideoAvailabilityChanged, p.available);
            break;
        case Kind::RewardedStarted:
            call(e.onRewardedVideoAdStarted);
            break;
        case Kind::RewardedEnded:
            call(e.onRewardedVideoAdEnded);
            break;
        case Kind::RewardedRewarded:
            // No show can start before this is delivered (the next video loads on a later
            // tick), so the placement is still the one of the video that earned.
            call(e.onRewardedVideoAdRewarded, AdPlacement{placement_, "Reward", 1});
            break;
        case Kind::RewardedShowFailed:
            call(e.onRewardedVideoAdShowFailed, p.error);
            break;
    }
}

void OfflineAds::QueueError(Kind kind, int code, std::string_view description) {
    Pending p(kind);
    p.error = {code, description};
    queue_.push_back(std::move(p));
}

// ==== Controls ====

void OfflineAds::SetRewardedFill(bool on) {
    rewardedFill_ = on;
    // Back in Loading, the video returns by itself: Tick restarts the full delay once fill is on
    // again.
    if (!on && rewarded_ == Load::Loaded) SetRewarded(Load::Loading);  // dropped; still wanted
}

void OfflineAds::SetInterstitialFill(bool on) {
    interstitialFill_ = on;
    // Unlike the rewarded video, this is dropped without a callback and needs a new
    // LoadInterstitial. A load still under way is left running and fails only if fill is off when
    // its timer ends.
    if (!on && interstitial_ == Load::Loaded) interstitial_ = Load::Empty;
}

void OfflineAds::FinishAdvert() {
    EndCountdown();
}

void OfflineAds::CloseAdvert() {
    // closable_ is not required: a video closed before its countdown ends queues Closed without a
    // reward. After FinishAdvert, the reward is already queued ahead of Closed.
    if (!showing_) return;
    Queue(*showing_ == AdUnit::RewardedVideo ? Kind::RewardedClosed : Kind::InterstitialClosed);
    showing_.reset();
    secondsLeft_ = duration_ = 0;
    closable_ = earned_ = false;
}

void OfflineAds::ClickAdvert() {
    // Clicks on a rewarded video are ignored; a click on an interstitial leaves it showing.
    if (showing_ && *showing_ == AdUnit::Interstitial) Queue(Kind::InterstitialClicked);
}

// ==== Reports ====

OfflineAds::Report OfflineAds::report() const {
    // The loaded flags give the raw stock, so they can be true during a show, when the
    // availability queries answer false.
    Report r;
    r.initialised = initialised_;
    r.rewardedLoaded = rewarded_ == Load::Loaded;
    r.rewardedLoading = rewarded_ == Load::Loading;
    r.interstitialLoaded = interstitial_ == Load::Loaded;
    r.interstitialLoading = interstitial_ == Load::Loading;
    r.rewardedFill = rewardedFill_;
    r.interstitialFill = interstitialFill_;
    r.showing = showing_;
    r.secondsLeft = secondsLeft_ > 0 ? secondsLeft_ : 0;
    r.duration = duration_;
    r.closable = closable_;
    r.earned = earned_;
    r.shows = shows_;
    // Counts what waits for the next delivery, not the batch being delivered when a handler asks.
    r.queuedCallbacks = static_cast<int>(queue_.size());
    return r;
}

const char* OfflineAds::UnitName(std::optional<AdUnit> unit) {
    if (!unit) return "none";
    return *unit == AdUnit::RewardedVideo ? "rewarded" : "interstitial";
}

}  // namespace eq

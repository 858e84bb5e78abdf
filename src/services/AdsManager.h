// AdsManager — the game's only way to the advertising service: it starts the service, keeps an
// interstitial and rewarded videos requested, shows them, and runs a screen's continuation (the
// routine that grants a bonus) once the advert has earned it. The game clock stands still while
// an advert is on screen.
//
// Every bonus button follows one pattern, ShowRewarded: a rewarded video if one is available,
// else an interstitial with the same continuation, else nothing at all. The continuation runs
// on this manager, which outlives scene loads, so it also runs after its screen has closed.
#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"
#include "data/UserData.h"
#include "platform/Engine.h"

namespace eq {

class AdsManager : public Singleton<AdsManager> {
public:
    static constexpr const char* TypeName = "AdsManager";
    // The between-levels advert is offered only after this level index.
    static constexpr int kCappingFromLevel = 20;
    // Per cent of the between-levels chances that show an advert.
    static constexpr int kCappingPercent = 25;
    static constexpr float kLoadDelay = 2.0f;  // seconds of game time before the first loads

    // ---- Set up with the scene ----
    UserData* userData = nullptr;  // only PlayingLevel is read
    std::string MY_APP_KEY_ANDROID;
    std::string placeIdAndroid = "DefaultRewardedVideo";
    std::string MY_APP_KEY_IOS;  // kept for the iOS build; nothing reads it here
    std::string placeIdiOS = "DefaultRewardedVideo";

    // ---- State ----
    bool isRewarded = false;  // the video on screen has earned its reward
    Routine endVideoAction;   // the pending continuation; at most one

    // Whether an advert is on screen, from the show request until it closes or fails to show.
    // While it is, the back key belongs to the advert (UI_Game). False with no manager.
    static bool IsAdShowing();

    // ---- Queries (asked anew every time) ----
    bool IsRewardVideoAvailable() const;
    bool IsInterAvailable() const;

    // ---- Shows and loads ----
    // Stores the continuation (replacing any; none empties the slot), then shows a rewarded
    // video if one is available.
    void ShowVideoAds(Routine continuation = {});
    // Stores the continuation (replacing any) and shows the interstitial.
    void ShowInterAd(Routine continuation);
    // Shows the interstitial and calls the callback at once; the pending continuation stays.
    void ShowInterAd(std::function<void()> callback = {});
    void LoadInterAd();
    // Asks the service for rewarded videos again.
    void LoadVideoAds();
    // The occasional advert between levels: one chance in four from level index 21 on, a video
    // that grants nothing or else an interstitial.
    void ShowInterAdCapping();
    // The analytics report of a rewarded advert that paid for a bonus ("Show_Ads", "Reward"),
    // sent by each bonus once it has paid.
    static void PushRewardShown();
    // The bonus buttons' pattern: a video with the continuation, else an interstitial with it,
    // else nothing (false). makeContinuation is called only when an advert is asked for.
    bool ShowRewarded(const std::function<Routine()>& makeContinuation);

    // The application went to the background or came back; the service is told.
    void OnApplicationPause(bool isPaused) override;

    // ---- The service's callbacks ----
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const AdError& error);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Init();
    Routine IEStart();
    // Runs the pending continuation on this manager and empties the slot; false when none.
    bool StartPending();
    AdsService& ads() const { return world().ads(); }

    bool registered_ = false;  // the service's handlers are this manager's
    bool showing_ = false;     // an advert was asked for and has not closed or failed yet
};

}  // namespace eq

// UI_ChallengeGame — the result of a challenge level, won or lost: first the headline, then the
// level's reward with its buttons.
//
// The level flow decides the result (LevelOutcome: a win's reward waits in the profile, with the
// challenge marked done and the profile moved on) and hands it to Show; the claims hand the
// player's choice back to it (LevelManager::CollectResult). A game that stops on a won result
// opens it again when it comes back, so the reward is never lost with the challenge done.
//
//   headline  "BALANCE" (with its decoration) or "OUT OF\nMOVES", for 2 s
//   reward    the level and the reward, 50 x level + 550; a win offers the video claim at once
//             and the plain claim 2.5 s later, a loss offers next and try again
//
// A win pays one star and the reward in 5 coins, or five times the reward in 10 coins after a
// rewarded video; claiming or moving on returns to the menu with the next level loaded. The
// back key does nothing here.
//
// NOTE: the video claim's continuation runs on AdsManager, after the advert, and acts on this
// screen; the screen is kept between openings (never destroyed on close) so it is still there.
// A continuation from an earlier showing (a video closed early and started later by some other
// advert) finds the screen closed or prepared again and pays nothing.
#pragma once

#include "core/Enums.h"
#include "data/UserData.h"
#include "gameplay/LevelOutcome.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"

namespace eq {

class UI_ChallengeGame : public UI_Canvas {
public:
    static constexpr float kHeadlineTime = 2.0f;  // seconds the headline shows alone
    static constexpr float kClaimDelay = 2.5f;    // then seconds until the plain claim shows
    static constexpr int kClaimCoins = 5;         // coins of the plain claim
    static constexpr int kVideoTimes = 5;         // the video claim pays five times the reward
    static constexpr int kVideoCoins = 10;        // in this many coins

    // ---- Fields: the template sets the references, the screen's code the rest ----
    UserData* userData = nullptr;
    int reward = 0;                 // the cash reward (code)
    GameObject* preUIGO = nullptr;  // the first view: the headline
    GameObject* smileGO = nullptr;  // decoration of a win's headline
    Text* stateTxt = nullptr;       // the headline
    GameObject* mainGO = nullptr;   // the second view: the reward and the buttons
    Text* levelTxt = nullptr;
    Text* cashTxt = nullptr;                  // the reward; coins and the star fly from here
    GameObject* tapVictoryGO = nullptr;       // a win's controls
    GameObject* claimGO = nullptr;            // the plain claim, shown 2.5 s into the second view
    GameObject* tapFailGO = nullptr;          // a loss's controls
    GameResult gameResult = GameResult::Win;  // the result shown (code)

    // Prepares the reward of the level at PlayingLevel and starts the reveal; Show follows.
    void Setup() override;
    // Shows the result the level flow decided: its level, its reward and its headline.
    void Show(const LevelOutcome::Result& result);
    // Shows the headline of the result (the reveal then shows the matching controls).
    void SetResult(GameResult result);
    void Close() override;

    // ---- Button handlers ----
    // One star and the reward in 5 coins, then on to the menu.
    void ClaimButton();
    // After a rewarded video (or, failing that, an interstitial): one star and five times the
    // reward in 10 coins, then on to the menu. Without any advert it does nothing.
    void ClaimButtonX3();
    // Back to the menu at the frontier with the next level loaded; a lost challenge at the
    // frontier is passed over.
    void NextButton();
    // Plays the same challenge again (after the occasional advert).
    void TryAgainButton();
    // The occasional between-levels advert; for the template to bind if it wants.
    void ShowInter();

private:
    Routine IEActive();
    // What the video claim pays, while the result that asked for it is shown.
    void VideoX3Paid();
    // Both claims: the level flow pays times the reward in coins, with the star, and returns to
    // the menu at the frontier.
    void Claim(int times, int coins);
};

}  // namespace eq

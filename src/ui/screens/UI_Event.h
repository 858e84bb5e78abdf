// UI_Event — the notice that announces a challenge level: its title and cash reward, a button to
// play it and, after a moment, one to skip it.
//
// The level flow opens it whenever the tenth, twentieth ... level is loaded, and hands it the
// level with SetLevel; the challenge list opens it the same way for an earlier challenge. The
// screen is kept between openings and simply prepared again.
//
//   SetLevel     the level (zero-based) and its reward, 50 x level + 550
//   Open         shows the notice; the skip control follows 2.5 s later
//   PlayButton   plays the announced level (loads it first when another one is loaded)
//   NextButton   skips it, back to the frontier level (also the back key)
#pragma once

#include "data/UserData.h"
#include "gameplay/LevelOutcome.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"

namespace eq {

class UI_Event : public UI_Canvas {
public:
    // How long the skip control stays hidden after the notice opens (seconds of game time).
    static constexpr float kSkipDelay = 2.5f;

    // ---- Set up with the template ----
    UserData* userData = nullptr;
    Text* levelTxt = nullptr;      // "LEVEL " + the level's number
    Text* rewardTxt = nullptr;     // the reward in cash
    GameObject* skipGO = nullptr;  // the skip control; holds the NextButton

    // ---- State ----
    int bet = 0;     // the reward in cash
    int level = -1;  // zero-based index of the announced level

    // The challenge's reward for a zero-based level index.
    static int RewardFor(int levelIndex) { return LevelOutcome::ChallengeReward(levelIndex); }

    // Announces the level with zero-based index levelIndex.
    void SetLevel(int levelIndex);

    void Setup() override;
    void Open() override;
    void BackKey() override { NextButton(); }
    void Close() override;
    // The notice announces the level loaded under the menu: a menu that opens (after it, at
    // start-up, or coming back from a level) leaves it over itself.
    bool RidesOver(const UI_Canvas& base) const override;

    // ---- Button handlers ----
    // Plays the announced level; once it is in play the menu and this notice close and the
    // gameplay screen opens.
    void PlayButton();
    // Passes the challenge over: back to the frontier level (one further when the announced
    // challenge is the frontier), the board reloaded and the menu prepared again.
    void NextButton();

private:
    Routine IEShowSkip();
};

}  // namespace eq

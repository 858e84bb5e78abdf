// LevelManager — owns the life of a level: it loads the level at the profile's PlayingLevel into
// the inventory, starts play, finishes with a win or a loss (effects, analytics, the result
// screen, the profile's advance), skips a level, and offers the level reset event that clears
// the board between levels. It also holds the content (the item and level tables, parsed once
// when the game scene initialises); the background is the Backdrop's.
//
// A level: loaded (items in the hidden slot row) -> Play (GamePlay) -> FinishLevel (MainMenu,
// touches blocked for the delay) -> result screen -> OnResetEvent + LoadNewLevel -> loaded ...
//
// The level's outcome is decided here (LevelOutcome: what a win pays and stores, in the frame
// the level ends; the result screen shows it after the delay) and the transitions after it are
// the level flow's too: the result screens show the outcome and hand the player's choice back
// (CollectResult, BackToMenu).
//
// It opens no screen itself: the screens lie in the layer above, so each step of the flow that
// changes them raises one of the events below, and the screens' side (UI_Flow) answers it there
// and then.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Enums.h"
#include "core/Event.h"
#include "core/GameRules.h"
#include "core/GameUnit.h"
#include "core/Singleton.h"
#include "data/LevelData.h"
#include "data/LevelTables.h"
#include "data/UserData.h"
#include "gameplay/LevelOutcome.h"
#include "platform/Engine.h"
#include "platform/TextAsset.h"

namespace eq {

class Balance;
class Controller;
class SlotManager;

class LevelManager : public Singleton<LevelManager> {
public:
    static constexpr const char* TypeName = "LevelManager";

    // ---- Set up with the scene ----
    UserData* userData = nullptr;
    const TextAsset* itemAsset = nullptr;
    const TextAsset* levelAsset = nullptr;
    SlotManager* slots = nullptr;
    Balance* balance = nullptr;  // its plates are balance->plateLeft and balance->plateRight
    Controller* controller = nullptr;
    TemplateRef<ParticleSystem> confetti;  // the win effect
    TemplateRef<GameUnit> uiMess;          // the "COMMING SOON!" message

    // ---- Content, read once per run ----
    std::unordered_map<std::string, float> itemData;  // item name -> weight
    std::vector<LevelData> levelDatas;                // by level index

    // ---- The level flow's waits (seconds of game time) ----
    static constexpr float kWinShowTime = 2.0f;     // the win's confetti, before its result screen
    static constexpr float kLossShowTime = 1.0f;    // after a loss, before its result screen
    static constexpr float kSkipReturnTime = 1.5f;  // a skip: the items back in the row, then ...
    static constexpr float kSkipHideTime = 0.7f;    // ... the row hidden, then the next level

    // The level reset event: clears the board between levels. Raise it, then LoadNewLevel.
    Event OnResetEvent;

    // ---- What the level flow tells the screens (the screens' side, UI_Flow, listens) ----
    // Each is raised at the step of the flow where the screens change, so what they open lies
    // over what opened before it in the same frame.
    EventOf<int> OnLevelAnnounced;  // the level loaded (its index) is announced on its notice
    Event OnTutorialDue;            // the first play: the first tutorial shows how to throw
    // A transition starts (true: the player may touch nothing until it ends) or ends (false).
    EventOf<bool> OnTransition;
    Event OnPlayLeft;       // the level in play is left: the gameplay screen gives way
    Event OnMenuDue;        // the menu is where the player stands now
    Event OnMenuRefreshed;  // the board at the menu was laid out again: the menu shows it
    Event OnPlayFromMenu;   // play starts from the menu or a notice over it
    Event OnPlayResumed;    // play goes on with the next level: the gameplay screen shows it
    Event OnNoticeDropped;  // play starts at once: the level's notice is not wanted
    // The outcome is due to be shown: its result screen hears what was decided.
    EventOf<const LevelOutcome::Result&> OnResultShown;
    // A reward was taken: `stars` stars and `cash` in `coins` coins fly from `from` (pixels).
    EventOf<int, int, int, const Vector3&> OnRewardFlies;

    // What the last level's end decided; at start-up, the won level whose reward still waits.
    LevelOutcome outcome;

    // Puts the level at PlayingLevel into the (hidden) inventory; loading every tenth level
    // also opens the event screen.
    void LoadNewLevel();
    // Whether loading the level with that index announces it on the event notice: the tenth,
    // twentieth ... level, a challenge's place.
    static bool IsAnnounced(int levelIndex) { return rules::IsChallengeIndex(levelIndex); }
    // Starts the loaded level; callBack runs once play has started.
    void Play(std::function<void()> callBack = {});
    // Ends the level in play; ignored unless the game is in GamePlay.
    void FinishLevel(GameResult result);
    // Skips the level in play (ignored unless the game is in GamePlay: a level ends once).
    void SkipLevel();
    void BlockMove(bool isBlock);
    // Play resumes after a pause (the settings pop-up closed over a level): the win is checked
    // again at the next frame, when whatever the closing led to has happened (home and try
    // again leave nothing to win). A landing during the pause could not end the level.
    void ResumePlay();
    // Opens the result screen of the outcome (the victory, the challenge result or the fail
    // screen) and hands it what was decided. The menu calls it at start-up when a won level's
    // reward still waits.
    void ShowResult();
    // The player takes the waiting reward times over (1, or 5 after a video): back to the menu
    // at the frontier with the next level loaded, then the star and the cash fly from `from` in
    // `coins` coins. Both are in the profile in this frame, and the record of the wait is gone.
    void CollectResult(int times, int coins, const Vector3& from);
    // Back to the menu with the level at PlayingLevel laid out again: the board cleared, the
    // menu opened, the level loaded (which announces a challenge on its notice).
    void BackToMenu();

    // ---- The other transitions, each asked for by a screen with the player's choice ----
    // Leaves the level in play for the menu (the settings' home): the same level laid out again,
    // the profile unchanged.
    void GoHome();
    // The board cleared and the level at PlayingLevel laid out again under the menu, from a
    // level in play or from the menu (the developer's reset and level jumps).
    void ReloadAtMenu();
    // Sends every item of both plates back to the row (the settings' try again).
    void RetryBoard();
    // The level just lost is laid out again for another try (the fail screen).
    void ReloadLevel();
    // Plays the challenge at levelIndex from its notice (an earlier one replaces the loaded
    // level for this session only): the menu and the notice give way to the gameplay screen.
    void PlayChallenge(int levelIndex);
    // Passes the challenge at levelIndex over from its notice: back at the frontier, which moves
    // on when the challenge was the frontier's; the menu is prepared again.
    void PassChallengeOver(int levelIndex);
    // A lost challenge played again at once, without its notice.
    void RetryChallenge();
    // A lost challenge left: passed over when it was the frontier's, back to the menu.
    void LeaveLostChallenge();
    // A random cash reward for the level at PlayingLevel.
    int GetGoldReward() const;
    // Sends items and pooled objects back to their pools (the listener of the reset event).
    void OnReset();

    // The mode of the level at PlayingLevel; asked only while such a level exists.
    GameMode GetGameMode() const;
    int LevelCount() const { return static_cast<int>(levelDatas.size()); }
    // Whether a level of the table is at PlayingLevel.
    bool HasPlayingLevel() const { return PlayingLevel() >= 0 && PlayingLevel() < LevelCount(); }

    void LoadItemData();
    void LoadLevelData();

protected:
    // Reads both tables; a broken table stops start-up with a ContentError naming the file, the
    // line and the column.
    void Awake() override;
    void Start() override;

private:
    Routine IEFinishLevel(float delay);
    Routine IESkipLevel();
    Routine IEResumePlay();

    int PlayingLevel() const { return userData->PlayingLevel; }
};

}  // namespace eq

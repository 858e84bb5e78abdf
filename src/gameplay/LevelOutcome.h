// LevelOutcome — what a level's end earns, decided in one place: the win or the loss, the cash
// reward shown, the star, the gift bar's 20 points and the gift it may offer, the challenge
// marked done, the profile's advance. Everything a result decides is in the profile in the
// frame it is decided; the result screens only show it and ask the player's choice.
//
// A won level's reward is offered, not yet taken: the player still chooses between the plain
// collect and five times it for a video (and, on a full gift bar, whether to take the gift).
// Until the choice is made the result waits in the profile ("ResultLevel", "ResultCash",
// "ResultGift"), so a game closed or killed on the result screen opens that same result again
// when it comes back, with the same amount and without counting the bar again. Taking the
// reward removes the record in the same frame as it pays, so no restart gives it twice.
//
//   Win(level)   record + advance + challenge done + gift bar   -> the result screen shows it
//   Take(times)  record gone, cash x times and the star to pay   -> back to the menu
//   Restore()    at start-up: the record read back and checked against the level table
//
// NOTE: a loss earns nothing and stores nothing: the same level (or, for a challenge at the
// frontier, the choice between trying again and passing it over) is simply there again.
#pragma once

#include <vector>

#include "core/Enums.h"
#include "data/LevelData.h"
#include "data/UserData.h"

namespace eq {

class LevelOutcome {
public:
    // What the end of one level decided.
    struct Result {
        int level = -1;  // the index of the level that ended; -1: none
        GameMode mode = GameMode::Normal;
        GameResult result = GameResult::Win;
        int cash = 0;              // the reward shown, before any video's multiple
        int giftFrom = 0;          // the victory's gift bar counts from here ...
        int giftTo = 0;            // ... to here (already stored)
        bool giftOnOffer = false;  // the full bar offers the gift for a video
        bool again = false;        // offered again after the game came back
    };

    // The gift bar: its full mark and what a victory adds.
    static constexpr int kGiftFull = UserData::kGiftFull;
    static constexpr int kGiftStep = UserData::kGiftStep;
    // A normal level's reward is a multiple of this, so both its payouts split into whole coins.
    static constexpr int kRewardUnit = 12;
    // The stars a won level pays with its cash.
    static constexpr int kStars = 1;

    // The profile every decision is stored in.
    void Bind(UserData& profile) { profile_ = &profile; }

    // The reward of a challenge level: 50 x index + 550.
    static int ChallengeReward(int levelIndex) { return 50 * levelIndex + 550; }
    // A normal level's reward from the amount drawn for it: rounded down to a multiple of 12.
    static int NormalReward(int drawn) { return drawn / kRewardUnit * kRewardUnit; }

    // A win of the level with that index: its reward (drawn is the random draw of a normal
    // level's reward; a challenge's is fixed), stored as waiting together with the advance, the
    // challenge's done mark and the gift bar's new value.
    const Result& Win(int level, GameMode mode, int drawn);
    // A loss: nothing earned, nothing stored.
    const Result& Lose(int level, GameMode mode);
    // The result stored and not taken, read back at start-up; false when none waits. A record
    // that does not fit the profile and the table (a level not yet passed, an amount the level
    // cannot pay) is dropped, or its amount repaired, and said so in the log.
    bool Restore(const std::vector<LevelData>& levels);

    // The result decided last (or restored).
    const Result& current() const { return result_; }
    // Whether a won level's reward waits to be taken.
    bool Waiting() const { return result_.level >= 0 && result_.result == GameResult::Win; }

    // The player takes the reward, times over (1, or the video's 5): the record is gone in this
    // frame and the cash to pay is answered (0 when nothing waited).
    int Take(int times);
    // The gift was taken or declined: it is no longer on offer, now or after a restart.
    void SettleGift();
    // The result was closed by a shortcut of the developer's, not by the player: nothing waits.
    void Forget();

private:
    void Store();

    UserData* profile_ = nullptr;
    Result result_;
};

}  // namespace eq

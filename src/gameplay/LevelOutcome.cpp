#include "gameplay/LevelOutcome.h"

#include <algorithm>
#include <string>

#include "core/GameRules.h"
#include "platform/Log.h"

namespace eq {

const LevelOutcome::Result& LevelOutcome::Win(int level, GameMode mode, int drawn) {
    UserData& user = *profile_;
    result_ = Result{.level = level, .mode = mode, .result = GameResult::Win};
    if (mode == GameMode::Challenge) {
        result_.cash = ChallengeReward(level);
    } else {
        result_.cash = NormalReward(drawn);
        // A bar filled on the last victory starts again.
        result_.giftFrom = user.progressGift >= kGiftFull ? 0 : user.progressGift;
        result_.giftTo = result_.giftFrom + kGiftStep;
        result_.giftOnOffer = result_.giftTo >= kGiftFull;
    }
    // The record first: once the profile has moved on, the reward is already waiting for it.
    Store();
    if (mode == GameMode::Challenge) user.SetChallengeDone(level);
    user.NextLevel();
    if (mode == GameMode::Normal) {
        user.progressGift = result_.giftFrom;
        user.SetProgressGift(result_.giftTo);
    }
    return result_;
}

const LevelOutcome::Result& LevelOutcome::Lose(int level, GameMode mode) {
    result_ = Result{.level = level, .mode = mode, .result = GameResult::Lose};
    return result_;
}

void LevelOutcome::Store() {
    profile_->SetResult(result_.level, result_.cash, result_.giftOnOffer);
}

bool LevelOutcome::Restore(const std::vector<LevelData>& levels) {
    UserData& user = *profile_;
    result_ = Result{};
    const int level = user.ResultLevel();
    const KeyValueStore& store = user.store();
    if (!store.HasKey(UserData::Key_ResultLevel) && !store.HasKey(UserData::Key_ResultCash) &&
        !store.HasKey(UserData::Key_ResultGift))
        return false;
    // Only a level the profile has passed can have been won and not yet collected.
    if (level < 0 || level >= user.maxLevel || level >= static_cast<int>(levels.size())) {
        Log::Warning("profile: ResultLevel = " + std::to_string(level) +
                     " names no level won; the waiting result is dropped");
        user.ClearResult();
        return false;
    }
    result_.level = level;
    result_.mode = levels[static_cast<size_t>(level)].GameMode;
    result_.again = true;
    const int stored = user.ResultCash();
    if (result_.mode == GameMode::Challenge) {
        result_.cash = ChallengeReward(level);
    } else {
        // What that level could have drawn, as a multiple of 12.
        const int low = NormalReward(rules::RewardLow(level));
        const int high = NormalReward(rules::RewardHigh(level) - 1);
        result_.cash = std::clamp(stored, low, high);
        // The bar was counted and stored at the win: it shows where it stands.
        result_.giftFrom = result_.giftTo = user.progressGift;
        result_.giftOnOffer = user.ResultGift() && user.progressGift >= kGiftFull;
    }
    if (result_.cash != stored) {
        Log::Warning("profile: ResultCash = " + std::to_string(stored) +
                     " cannot be used; repaired to " + std::to_string(result_.cash));
        user.SetResult(level, result_.cash, result_.giftOnOffer);
    }
    return true;
}

int LevelOutcome::Take(int times) {
    if (!Waiting()) return 0;
    profile_->ClearResult();
    const int cash = result_.cash * std::max(times, 1);
    result_ = Result{};
    return cash;
}

void LevelOutcome::SettleGift() {
    if (!result_.giftOnOffer) return;
    result_.giftOnOffer = false;
    if (Waiting()) profile_->SetResultGift(false);
}

void LevelOutcome::Forget() {
    if (Waiting()) profile_->ClearResult();
    result_ = Result{};
}

}  // namespace eq

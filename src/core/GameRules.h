// GameRules — the numbers the game's rules rest on, each named once: which levels are
// challenges, what a chest card costs, what a level pays, where the win's confetti bursts.
// A screen, the level flow and the built-in player all read them from here, so a rule changes
// in one place.
//
// Levels are counted two ways in the game: by index (0-based, the profile's PlayingLevel) and by
// number (1-based, what the player reads). The functions say which they take.
#pragma once

#include <algorithm>

#include "platform/MathUtil.h"

namespace eq::rules {

// ---- Challenges: every tenth level ----
// The 10th, 20th, 30th ... level (indices 9, 19, 29 ...) is a challenge, announced on its notice
// when it is loaded; the background theme changes with each stretch of ten levels too.
inline constexpr int kChallengeEvery = 10;
// Whether the level with that index is a challenge's place.
constexpr bool IsChallengeIndex(int levelIndex) {
    // Without the + 1, so that no index (the largest int included) overflows.
    return levelIndex >= 0 && levelIndex % kChallengeEvery == kChallengeEvery - 1;
}
// Whether the level with that number is a challenge's place.
constexpr bool IsChallengeNumber(int levelNumber) {
    return levelNumber % kChallengeEvery == 0;
}
// The level index of the n-th challenge (n from 1).
constexpr int ChallengeIndex(int n) {
    return kChallengeEvery * n - 1;
}
// How many challenges lie at or below the level with that index.
constexpr int ChallengesUpTo(int levelIndex) {
    return levelIndex / kChallengeEvery;
}
// The background theme of the level with that index: one theme for every ten levels.
constexpr int ThemeIndex(int levelIndex) {
    return levelIndex / kChallengeEvery;
}

// ---- The chest ----
// What one card of the chest costs; the chest opens once the player holds that many stars.
inline constexpr int kCardStars = 10;

// ---- The level's cash reward ----
// Drawn from [low, high): each bound starts at its base and rises by kRewardPerLevel a level up
// to its cap.
inline constexpr int kRewardPerLevel = 10;
inline constexpr int kRewardLowBase = 100, kRewardLowCap = 200;
inline constexpr int kRewardHighBase = 150, kRewardHighCap = 400;
// The lowest reward of the level with that index.
constexpr int RewardLow(int levelIndex) {
    return std::min(kRewardLowBase + kRewardPerLevel * levelIndex, kRewardLowCap);
}
// One more than the highest reward of the level with that index.
constexpr int RewardHigh(int levelIndex) {
    return std::min(kRewardHighBase + kRewardPerLevel * levelIndex, kRewardHighCap);
}

// ---- Effects ----
// Where the confetti bursts, over the balance (world position): for a win and for a scale skin
// unlocked in the shop.
inline constexpr Vector3 kConfettiAt{0, 7, 2.3f};

}  // namespace eq::rules

// LevelRules — what a level must be besides solvable: a puzzle the player has not met before,
// and one that takes a thought. Shared by the level checker and the tests over the shipped tables.
//
// Index:
//   PlateSet        the weights one way to win puts on the plates
//   PlateSets       a level's plate sets, one for each way to win
//   EqualPairsOnly  whether a level is balanced by splitting equal pairs
//   LevelRules      judges the levels of a table in order
//   DifficultyRamp  the mean difficulty of each block of levels
//
// The rules:
//   Repeat      a level shares a plate set with an earlier level of its mode. A Normal level puts
//               all its items on the plates, so it has one plate set, its items' weights; a
//               Challenge has one for every set of items that balances its special item, that
//               set and the special item (its decoys never reach a plate). Weights, not names,
//               make the puzzle: an apple for a pear of the same weight is the same level.
//   EqualPairs  a Normal level whose every weight comes an even number of times: one of each
//               pair on each plate wins without a thought. The first level is exempt, since it is
//               the first tutorial's lesson, one item on each plate, and so two of one weight.
#pragma once

#include <compare>
#include <map>
#include <string>
#include <unordered_map>
#include <tuple>
#include <vector>

#include "data/LevelData.h"
#include "solver/LevelSolver.h"

namespace eq {

// The weights one way to win puts on the plates: the mode, the special item's weight (0 in a
// Normal level) and the other weights in ascending order.
struct PlateSet {
    GameMode mode = GameMode::Normal;
    float special = 0;
    std::vector<float> weights;
    // Mode, then special, then the weights in order (spelled out: the browser build's library
    // has no three-way comparison of vectors).
    bool operator==(const PlateSet& o) const {
        return mode == o.mode && special == o.special && weights == o.weights;
    }
    bool operator<(const PlateSet& o) const {
        return std::tie(mode, special, weights) < std::tie(o.mode, o.special, o.weights);
    }
};

// The plate sets of a level whose solution SolveLevel found (see the rules above); none for a
// Challenge that cannot be balanced. Throws std::invalid_argument when an item has no weight.
std::vector<PlateSet> PlateSets(const LevelData& level, const LevelSolution& solution,
                                const std::unordered_map<std::string, float>& weights);

// Whether every weight among the level's items comes an even number of times (no items: true).
// Throws std::invalid_argument when an item has no weight.
bool EqualPairsOnly(const LevelData& level, const std::unordered_map<std::string, float>& weights);

// One rule a level breaks.
struct RuleBreak {
    enum class Rule { Repeat, EqualPairs };
    Rule rule = Rule::Repeat;
    int level = 0;    // LevelData::Level of the level that breaks it
    int earlier = 0;  // Repeat: the first level with the shared plate set
};

// Judges the levels of one table, given to Judge in table order: each against the rules and
// against the levels judged before it.
class LevelRules {
public:
    explicit LevelRules(const std::unordered_map<std::string, float>& weights);

    // The rules the level breaks (none, one or both), Repeat first. solution is SolveLevel's for
    // this level. Throws std::invalid_argument when an item has no weight.
    std::vector<RuleBreak> Judge(const LevelData& level, const LevelSolution& solution);

private:
    const std::unordered_map<std::string, float>& weights_;
    std::map<PlateSet, int> seen_;  // every plate set judged so far -> the first level with it
};

// The levels one step of the ramp averages: twenty hold two challenges and eighteen normal
// levels, so the steps compare alike.
inline constexpr int RampBlock = 20;

// The mean difficulty of each block of `block` levels, in order (the last block may be shorter);
// levels that cannot be balanced count with difficulty 0. Empty for no levels or block < 1.
std::vector<double> DifficultyRamp(const std::vector<LevelSolution>& solutions, int block);

// Whether each figure is above the one before it (true for fewer than two).
bool Rising(const std::vector<double>& ramp);

}  // namespace eq

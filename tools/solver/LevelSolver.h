// LevelSolver — proves a level can be balanced, with the scale's own arithmetic, and says how hard
// it is. Shared by the level checker and the game's built-in player.
//
// Index:
//   LevelSolution   what the solver found for one level
//   SolveLevel      tries every way of placing the level's items
//   Difficulty      the figure LevelSolution::difficulty holds
//
// How a level is tried:
//   Normal     every item must go on a plate. Each of the 2^n ways of sending items right or left
//              is tried; a way counts only if neither plate holds more than plateCapacity items.
//   Challenge  the special item sits alone on the left. Each non-empty subset of the items of at
//              most plateCapacity items is tried on the right; the rest stay in the inventory.
//
// A plate is summed the way the game sums it (Weighing::Add from Weighing::INIT_WEIGHT, single
// precision) and a way wins when the game's own rule says so (WinRule::Won: the plates'
// Weighing::Round values equal, and what the level's mode asks to be on them).
//
// NOTE: items are stacked in index order. Single-precision sums depend on order, so a solution
// is proven for the order it lists; put the items on in that order.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/LevelData.h"

namespace eq {

// What SolveLevel found for one level.
struct LevelSolution {
    bool solvable = false;
    std::vector<int>
        right;              // indices into level.Items, in the order to put them on the right plate
    std::vector<int> left;  // indices into level.Items for the left plate (empty for a challenge)
    double rightWeight = 0, leftWeight = 0;  // rounded plate weights of this solution
    int solutions = 0;                       // number of distinct balancing assignments found
    // Every balancing assignment, in the order tried: bit i set = item i on the right.
    std::vector<std::uint32_t> ways;
    int nearMisses = 0;     // assignments whose rounded weights differ by <= 0.1 but not 0
    double difficulty = 0;  // see Difficulty()
};

// The most items SolveLevel accepts; it tries 2^n assignments.
inline constexpr int MaxSolverItems = 20;

// Tries every assignment of the level's items (see above) and reports the first balancing one in
// the order tried (assignment bit i set = item i on the right), with the counts over all of them.
// plateCapacity is the number of stacks a plate has (8 in the game).
// Throws std::invalid_argument when an item or the special item has no weight, when a challenge
// has no special item, when there are more than MaxSolverItems items, or plateCapacity < 0.
LevelSolution SolveLevel(const LevelData& level,
                         const std::unordered_map<std::string, float>& weights,
                         int plateCapacity = 8);

// How hard a level is, in bits:
//
//     difficulty = items - log2(solutions) + log2(1 + nearMisses)
//
// items - log2(solutions) is the number of yes/no choices a player guessing at random must get
// right (2^items ways to place the items, solutions of them win); every near miss is a split that
// looks right on the scale's display and has to be ruled out, so near misses add on a log scale.
// A level with no solution has difficulty 0 (it is not a level to play).
double Difficulty(int items, int solutions, int nearMisses);

}  // namespace eq

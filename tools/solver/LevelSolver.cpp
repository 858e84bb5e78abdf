#include "solver/LevelSolver.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "gameplay/Weighing.h"
#include "gameplay/WinRule.h"

namespace eq {

namespace {

// Near misses are judged in whole hundredths, the unit the scale shows, so 0.1 is exactly 10.
constexpr long long NearMissHundredths = 10;

float WeightOf(const std::unordered_map<std::string, float>& weights, const std::string& item,
               int level) {
    const auto it = weights.find(item);
    if (it == weights.end())
        throw std::invalid_argument("level " + std::to_string(level) + ": item \"" + item +
                                    "\" has no weight");
    return it->second;
}

// A plate holding the items of mask (or of its complement), stacked in index order.
float PlateWeight(const std::vector<float>& items, std::uint32_t mask, bool inMask) {
    float w = Weighing::INIT_WEIGHT;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (((mask >> i) & 1u) == static_cast<std::uint32_t>(inMask))
            w = Weighing::Add(w, items[i]);
    return w;
}

// Rounds rather than truncates, since a product can land just below the whole number: 0.29 * 100
// is slightly under 29 in a double.
long long Hundredths(double rounded) {
    return std::llround(rounded * 100.0);
}

}  // namespace

double Difficulty(int items, int solutions, int nearMisses) {
    // Without this, log2(0) would make an unsolvable level infinitely hard.
    if (solutions <= 0) return 0.0;
    // For example, 10 items with 4 solutions and 3 near misses give 10 - 2 + 2 = 10.
    return items - std::log2(static_cast<double>(solutions)) +
           std::log2(1.0 + static_cast<double>(nearMisses));
}

LevelSolution SolveLevel(const LevelData& level,
                         const std::unordered_map<std::string, float>& weights, int plateCapacity) {
    const int n = static_cast<int>(level.Items.size());
    if (n > MaxSolverItems)
        throw std::invalid_argument("level " + std::to_string(level.Level) + " has " +
                                    std::to_string(n) + " items; the solver takes at most " +
                                    std::to_string(MaxSolverItems));
    if (plateCapacity < 0) throw std::invalid_argument("plate capacity is negative");

    std::vector<float> items;
    items.reserve(level.Items.size());
    for (const std::string& item : level.Items)
        items.push_back(WeightOf(weights, item, level.Level));

    const bool challenge = level.GameMode == GameMode::Challenge;
    float special = 0.0f;
    if (challenge) {
        if (level.SpecialItem.empty())
            throw std::invalid_argument("challenge level " + std::to_string(level.Level) +
                                        " has no special item");
        special = WeightOf(weights, level.SpecialItem, level.Level);
    }
    // The special item is alone on the left whatever goes right.
    const float challengeLeft = Weighing::Add(Weighing::INIT_WEIGHT, special);

    LevelSolution result;
    const std::uint32_t count = std::uint32_t{1} << n;
    for (std::uint32_t mask = 0; mask < count; ++mask) {
        const int onRight = std::popcount(mask);
        const int onLeft = challenge ? 0 : n - onRight;
        if (onRight > plateCapacity || onLeft > plateCapacity) continue;
        // Nothing put on the scale is not a move, nor a near miss (nor a win: WinRule).
        if (challenge && onRight == 0) continue;

        // The board as the game's own rule weighs it: a normal level's items all on the plates,
        // a challenge's decoys left in the row.
        const WinRule::Board board{
            .mode = level.GameMode,
            .left = challenge ? challengeLeft : PlateWeight(items, mask, false),
            .right = PlateWeight(items, mask, true),
            .onLeft = onLeft,
            .onRight = onRight,
            .slots = n,
            .rowEmpty = onLeft + onRight == n};
        const double right = Weighing::Round(board.right);
        const double left = Weighing::Round(board.left);
        if (WinRule::Won(board)) {
            result.ways.push_back(mask);
            if (result.solutions++ == 0) {
                result.solvable = true;
                result.rightWeight = right;
                result.leftWeight = left;
                for (int i = 0; i < n; ++i) {
                    if ((mask >> i) & 1u)
                        result.right.push_back(i);
                    else if (!challenge)
                        result.left.push_back(i);
                }
            }
        } else if (std::llabs(Hundredths(right) - Hundredths(left)) <= NearMissHundredths) {
            ++result.nearMisses;
        }
    }
    result.difficulty = Difficulty(n, result.solutions, result.nearMisses);
    return result;
}

}  // namespace eq

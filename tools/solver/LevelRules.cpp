/*
 * Turns levels into sorted sets of weights, so that two levels posing the same puzzle compare
 * equal, and reports those that repeat or fall apart into equal pairs. Judge looks a level's sets
 * up in seen_ before adding them, so its answers depend on the order of calls. DifficultyRamp and
 * Rising stand apart from that state: one averages the solver's figures, the other tests that the
 * averages climb.
 */
#include "solver/LevelRules.h"

#include <algorithm>
#include <stdexcept>

namespace eq {

namespace {

// The result keeps the order and length of level.Items, which lets PlateSets use a solver mask's
// bit i as an index into it.
std::vector<float> WeightsOf(const LevelData& level,
                             const std::unordered_map<std::string, float>& weights) {
    std::vector<float> result;
    result.reserve(level.Items.size());
    for (const std::string& item : level.Items) {
        const auto it = weights.find(item);
        if (it == weights.end())
            throw std::invalid_argument("level " + std::to_string(level.Level) + ": item \"" +
                                        item + "\" has no weight");
        result.push_back(it->second);
    }
    return result;
}

// The first lesson: one item on each plate, the two alike.
constexpr int FirstLessonLevel = 0;

}  // namespace

std::vector<PlateSet> PlateSets(const LevelData& level, const LevelSolution& solution,
                                const std::unordered_map<std::string, float>& weights) {
    const std::vector<float> items = WeightsOf(level, weights);
    std::vector<PlateSet> sets;
    // A Normal level gets its set even when the solver found no way to balance it.
    if (level.GameMode == GameMode::Normal) {
        PlateSet set{GameMode::Normal, 0, items};
        std::sort(set.weights.begin(), set.weights.end());
        sets.push_back(std::move(set));
        return sets;
    }
    // This comes before the special item's lookup, so an unbalanced Challenge doesn't throw for a
    // special item without a weight.
    if (solution.ways.empty()) return sets;
    const auto special = weights.find(level.SpecialItem);
    if (special == weights.end())
        throw std::invalid_argument("level " + std::to_string(level.Level) + ": special item \"" +
                                    level.SpecialItem + "\" has no weight");
    for (const std::uint32_t mask : solution.ways) {
        PlateSet set{GameMode::Challenge, special->second, {}};
        // With weights {3, 1, 2}, mask 5 (binary 101) picks 3 and 2, which are then sorted to {2,
        // 3}.
        for (std::size_t i = 0; i < items.size(); ++i)
            if ((mask >> i) & 1u) set.weights.push_back(items[i]);
        std::sort(set.weights.begin(), set.weights.end());
        sets.push_back(std::move(set));
    }
    // Two ways that differ only in which of two alike items they take put the same weights on.
    std::sort(sets.begin(), sets.end());
    // std::unique drops only neighbours, hence the sort before it.
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    return sets;
}

bool EqualPairsOnly(const LevelData& level, const std::unordered_map<std::string, float>& weights) {
    std::vector<float> items = WeightsOf(level, weights);
    std::sort(items.begin(), items.end());
    // Each pass measures one run of equal weights: 1, 1, 2, 2, 2 gives runs of two and three, and
    // the three returns false.
    for (std::size_t i = 0; i < items.size();) {
        std::size_t j = i;
        while (j < items.size() && items[j] == items[i]) ++j;
        if ((j - i) % 2 != 0) return false;
        i = j;
    }
    return true;
}

// Only a reference is kept, so the caller's map must outlive this object.
LevelRules::LevelRules(const std::unordered_map<std::string, float>& weights) : weights_(weights) {}

std::vector<RuleBreak> LevelRules::Judge(const LevelData& level, const LevelSolution& solution) {
    std::vector<RuleBreak> breaks;
    const std::vector<PlateSet> sets = PlateSets(level, solution, weights_);
    // -1 means no match yet, since 0 is a real level number.
    int earliest = -1;
    for (const PlateSet& set : sets) {
        const auto it = seen_.find(set);
        if (it != seen_.end() && (earliest < 0 || it->second < earliest)) earliest = it->second;
    }
    if (earliest >= 0) breaks.push_back({RuleBreak::Rule::Repeat, level.Level, earliest});
    if (level.GameMode == GameMode::Normal && level.Level != FirstLessonLevel &&
        EqualPairsOnly(level, weights_))
        breaks.push_back({RuleBreak::Rule::EqualPairs, level.Level, 0});
    // Added only after the lookups, so a level never matches itself; emplace leaves an existing
    // entry alone, keeping the first level judged with that set.
    for (const PlateSet& set : sets) seen_.emplace(set, level.Level);
    return breaks;
}

std::vector<double> DifficultyRamp(const std::vector<LevelSolution>& solutions, int block) {
    std::vector<double> ramp;
    if (block < 1) return ramp;
    for (std::size_t first = 0; first < solutions.size();
         first += static_cast<std::size_t>(block)) {
        const std::size_t last =
            std::min(solutions.size(), first + static_cast<std::size_t>(block));
        double sum = 0;
        for (std::size_t i = first; i < last; ++i) sum += solutions[i].difficulty;
        // Dividing by the real count keeps a short last block comparable: 45 levels in blocks of
        // 20 average over 20, 20 and 5.
        ramp.push_back(sum / static_cast<double>(last - first));
    }
    return ramp;
}

// Equal neighbours fail, and so does a NaN, because the comparison is negated.
bool Rising(const std::vector<double>& ramp) {
    for (std::size_t i = 1; i < ramp.size(); ++i)
        if (!(ramp[i] > ramp[i - 1])) return false;
    return true;
}

}  // namespace eq

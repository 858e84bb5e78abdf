// The level rules: a level is a puzzle the player has not met (weights, not names, make it) and
// takes a thought (not only equal pairs); the ramp of the difficulty figure rises.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "solver/LevelRules.h"
#include "solver/LevelSolver.h"

namespace eq {
namespace {

using Weights = std::unordered_map<std::string, float>;

// Apple and Pear weigh the same, as in the shipped tables.
const Weights kWeights = {{"Apple", 0.2f}, {"Pear", 0.2f}, {"Egg", 0.05f},  {"Key", 0.1f},
                          {"Cup", 0.3f},   {"Book", 0.8f}, {"Anvil", 1.0f}, {"Bell", 0.5f}};

LevelData Level(int index, const char* mode, const char* special, std::vector<std::string> items) {
    LevelData level(index, mode, "60", special, "5");
    level.Items = std::move(items);
    return level;
}

// The rules each level of a table breaks, judged in order, as "index:R" (repeat, with the
// earlier level) and "index:P" (equal pairs only).
std::vector<std::string> Judge(const std::vector<LevelData>& levels) {
    LevelRules rules(kWeights);
    std::vector<std::string> found;
    for (const LevelData& level : levels)
        for (const RuleBreak& b : rules.Judge(level, SolveLevel(level, kWeights)))
            found.push_back(std::to_string(b.level) + (b.rule == RuleBreak::Rule::Repeat
                                                           ? ":R" + std::to_string(b.earlier)
                                                           : std::string(":P")));
    return found;
}

TEST(LevelRulesTest, ALevelWhosePlatesHoldAnEarlierLevelsWeightsIsARepeat) {
    const std::vector<LevelData> levels = {
        Level(0, "Normal", "", {"Apple", "Pear"}),  // the first lesson
        Level(1, "Normal", "", {"Cup", "Key", "Apple"}),
        Level(2, "Normal", "", {"Pear", "Cup", "Key"}),  // level 1 with a pear for the apple
        Level(3, "Normal", "", {"Cup", "Key", "Apple", "Key", "Egg", "Egg"}),  // more items: new
        Level(4, "Challenge", "Anvil", {"Book", "Apple", "Key"}),
        // The same answer as level 4, a pear for the apple, behind another decoy.
        Level(5, "Challenge", "Anvil", {"Egg", "Pear", "Book"}),
        // A new way to balance the anvil (bell, cup, apple), but the book and an apple still
        // do, as in level 4: one shared answer makes a repeat.
        Level(6, "Challenge", "Anvil", {"Bell", "Cup", "Apple", "Book", "Apple"}),
        // Level 4's weights under the other rule are another puzzle.
        Level(7, "Normal", "", {"Book", "Apple", "Anvil"}),
        // The same items against another special item.
        Level(8, "Challenge", "Book", {"Book", "Apple", "Key", "Pear", "Cup", "Bell"}),
    };
    EXPECT_EQ(Judge(levels), (std::vector<std::string>{"2:R1", "5:R4", "6:R4"}));

    // Without the book, level 6's one answer is its own.
    LevelData fresh = levels[6];
    fresh.Items = {"Bell", "Cup", "Apple", "Egg"};
    EXPECT_EQ(Judge({levels[4], fresh}), std::vector<std::string>{});
}

TEST(LevelRulesTest, ANormalLevelOfEqualPairsOnlyIsRejectedButTheFirstLesson) {
    struct Case {
        std::vector<std::string> items;
        bool pairsOnly;
    };
    const Case cases[] = {
        {{"Apple", "Pear"}, true},                        // two names, one weight
        {{"Key", "Egg", "Egg", "Key"}, true},             // level 14 of old
        {{"Key", "Key", "Key", "Key"}, true},             // four of a kind
        {{"Apple", "Pear", "Key", "Egg", "Egg"}, false},  // the key needs both eggs
        {{"Key", "Key", "Key"}, false},                   // an odd count cannot be split alike
        {{"Cup", "Key", "Apple"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.items));
        EXPECT_EQ(EqualPairsOnly(Level(3, "Normal", "", c.items), kWeights), c.pairsOnly);
    }

    const std::vector<LevelData> levels = {
        Level(0, "Normal", "", {"Apple", "Pear"}),  // exempt: the first tutorial's lesson
        Level(1, "Normal", "", {"Key", "Egg", "Key", "Egg"}),
        Level(2, "Normal", "", {"Egg", "Egg", "Key", "Key"}),           // both rules at once
        Level(3, "Challenge", "Book", {"Cup", "Bell", "Cup", "Bell"}),  // a challenge may
    };
    EXPECT_EQ(Judge(levels), (std::vector<std::string>{"1:P", "2:R1", "2:P"}));
}

TEST(LevelRulesTest, PlateSetsNameEachAnswerOnce) {
    // Either apple balances the cup with the key: two ways, one set of weights on the plates.
    const LevelData level = Level(0, "Challenge", "Cup", {"Apple", "Key", "Apple", "Egg"});
    const LevelSolution s = SolveLevel(level, kWeights);
    ASSERT_EQ(s.solutions, 2);
    const std::vector<PlateSet> sets = PlateSets(level, s, kWeights);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].special, 0.3f);
    EXPECT_EQ(sets[0].weights, (std::vector<float>{0.1f, 0.2f}));

    // A challenge that cannot be balanced has no answer to repeat.
    const LevelData none = Level(1, "Challenge", "Anvil", {"Egg", "Key"});
    EXPECT_TRUE(PlateSets(none, SolveLevel(none, kWeights), kWeights).empty());
}

TEST(LevelRulesTest, TheRampAveragesBlocksAndMustRise) {
    std::vector<LevelSolution> solutions(5);
    const double difficulty[] = {1, 3, 4, 6, 9};
    for (int i = 0; i < 5; ++i) solutions[i].difficulty = difficulty[i];
    EXPECT_EQ(DifficultyRamp(solutions, 2), (std::vector<double>{2, 5, 9}));
    EXPECT_TRUE(Rising(DifficultyRamp(solutions, 2)));
    EXPECT_TRUE(DifficultyRamp(solutions, 0).empty());

    EXPECT_FALSE(Rising({2, 5, 5}));  // a flat step does not rise
    EXPECT_FALSE(Rising({2, 5, 4.9}));
    EXPECT_TRUE(Rising({7}));
}

}  // namespace
}  // namespace eq

// The level solver must judge a level exactly as the scale does: single-precision plate sums,
// hundredths rounded half to even, eight stacks a plate.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/LevelTables.h"
#include "gameplay/Weighing.h"
#include "solver/LevelSolver.h"
#include "support/ShippedTables.h"

namespace eq {
namespace {

using Weights = std::unordered_map<std::string, float>;

// A level dealing items named "i0", "i1", ... with the given weights; a challenge's special item
// is "special".
struct Fixture {
    LevelData level;
    Weights weights;

    Fixture(const std::vector<float>& items, GameMode mode = GameMode::Normal, float special = 0.0f)
        : level(0, mode == GameMode::Challenge ? "Challenge" : "Normal", "60",
                mode == GameMode::Challenge ? "special" : "", "5") {
        for (std::size_t i = 0; i < items.size(); ++i) {
            level.Items.push_back("i" + std::to_string(i));
            weights[level.Items.back()] = items[i];
        }
        if (mode == GameMode::Challenge) weights["special"] = special;
    }
};

// The rounded weight of a plate stacked with the given items of a level, in that order.
double Plate(const Fixture& f, const std::vector<int>& indices) {
    float w = Weighing::INIT_WEIGHT;
    for (int i : indices) w = Weighing::Add(w, f.weights.at(f.level.Items[i]));
    return Weighing::Round(w);
}

// The solution the solver reports must itself balance, hold every item once (Normal) and fit.
void ExpectSolutionHolds(const Fixture& f, const LevelSolution& s, int capacity = 8) {
    ASSERT_TRUE(s.solvable);
    EXPECT_LE(s.right.size(), static_cast<std::size_t>(capacity));
    EXPECT_LE(s.left.size(), static_cast<std::size_t>(capacity));
    EXPECT_EQ(Plate(f, s.right), s.rightWeight);
    if (f.level.GameMode == GameMode::Challenge) {
        EXPECT_TRUE(s.left.empty());
        EXPECT_EQ(Weighing::Round(Weighing::Add(Weighing::INIT_WEIGHT, f.weights.at("special"))),
                  s.leftWeight);
    } else {
        EXPECT_EQ(s.right.size() + s.left.size(), f.level.Items.size());
        EXPECT_EQ(Plate(f, s.left), s.leftWeight);
    }
    EXPECT_EQ(s.rightWeight, s.leftWeight);
}

TEST(LevelSolverTest, BalancesOnRoundedSinglePrecisionWeights) {
    struct Case {
        const char* what;
        std::vector<float> items;
        bool solvable;
    };
    const Case cases[] = {
        // Plates of exactly 1.125 and about 1.115: the tie goes down to the even 1.12.
        {"tie to even, down", {0.825f, 0.815f}, true},
        // Exactly 1.375 goes up to the even 1.38, where 1.38499... lands too.
        {"tie to even, up", {1.075f, 1.085f}, true},
        // About 3.805 and 3.795 sit just either side of their halves: 3.81 against 3.79.
        {"either side of a half", {3.505f, 3.495f}, false},
        // 1.121 and 1.124 both show 1.12; the balance never compares unrounded weights.
        {"same hundredth", {0.821f, 0.824f}, true},
        // 0.3 + 0.005 + 0.01 stacked in floats is 0.31499.. (0.31), summed in doubles 0.31500..
        // (0.32); only the plate's own arithmetic balances it against 0.31.
        {"single precision stacking", {0.005f, 0.01f, 0.01f}, true},
        {"plainly different", {0.2f, 0.25f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Fixture f(c.items);
        const LevelSolution s = SolveLevel(f.level, f.weights);
        EXPECT_EQ(s.solvable, c.solvable);
        if (c.solvable) ExpectSolutionHolds(f, s);
    }
}

TEST(LevelSolverTest, CountsMirroredSolutionsAndNearMissesUpToATenth) {
    struct Case {
        std::vector<float> items;
        int solutions;
        int nearMisses;
    };
    const Case cases[] = {
        {{0.2f, 0.2f}, 2, 0},   // each item on either side
        {{0.5f, 0.4f}, 0, 2},   // 0.80 against 0.70: exactly 0.1 off is a near miss
        {{0.5f, 0.39f}, 0, 0},  // 0.11 off is not
        {{0.5f, 0.49f}, 0, 2},  // 0.01 off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.items));
        const Fixture f(c.items);
        const LevelSolution s = SolveLevel(f.level, f.weights);
        EXPECT_EQ(s.solutions, c.solutions);
        EXPECT_EQ(s.nearMisses, c.nearMisses);
    }
}

TEST(LevelSolverTest, APlateHoldsAtMostItsCapacity) {
    // One 0.9 item against nine of 0.1 is the only split, so it needs nine stacks on a plate.
    const std::vector<float> nineSmall{0.9f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    // One 0.8 item against eight of 0.1 just fits.
    const std::vector<float> eightSmall{0.8f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    const std::vector<float> nineTenths(9, 0.1f);
    struct Case {
        const char* what;
        Fixture fixture;
        int capacity;
        bool solvable;
    };
    const Case cases[] = {
        {"nine on a plate of eight", Fixture(nineSmall), 8, false},
        {"nine on a plate of nine", Fixture(nineSmall), 9, true},
        {"eight on a plate of eight", Fixture(eightSmall), 8, true},
        {"challenge needing nine", Fixture(nineTenths, GameMode::Challenge, 0.9f), 8, false},
        {"challenge needing nine, nine stacks", Fixture(nineTenths, GameMode::Challenge, 0.9f), 9,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelSolution s = SolveLevel(c.fixture.level, c.fixture.weights, c.capacity);
        EXPECT_EQ(s.solvable, c.solvable);
        if (c.solvable) ExpectSolutionHolds(c.fixture, s, c.capacity);
    }
}

TEST(LevelSolverTest, ChallengeMatchesTheSpecialItemWithSomeItems) {
    // Only 0.6 + 0.4 makes 1.0; 0.95, 1.05, 0.9 and 1.1 are near misses; the rest stay unused.
    const Fixture f({0.6f, 0.45f, 0.4f, 0.5f}, GameMode::Challenge, 1.0f);
    const LevelSolution s = SolveLevel(f.level, f.weights);
    ExpectSolutionHolds(f, s);
    EXPECT_EQ(s.right, (std::vector<int>{0, 2}));
    EXPECT_DOUBLE_EQ(s.leftWeight, 1.3);
    EXPECT_EQ(s.solutions, 1);
    EXPECT_EQ(s.nearMisses, 4);
}

TEST(LevelSolverTest, ChallengeNeedsSomethingOnTheRight) {
    // A weightless special item leaves the plates level before any move; that is not a win.
    const Fixture f({0.5f}, GameMode::Challenge, 0.0f);
    EXPECT_FALSE(SolveLevel(f.level, f.weights).solvable);
}

TEST(LevelSolverTest, AnItemWithoutWeightIsRejected) {
    Fixture normal({0.2f, 0.2f});
    normal.weights.erase("i1");
    EXPECT_THROW(SolveLevel(normal.level, normal.weights), std::invalid_argument);

    Fixture challenge({0.2f, 0.2f}, GameMode::Challenge, 0.4f);
    challenge.weights.erase("special");
    EXPECT_THROW(SolveLevel(challenge.level, challenge.weights), std::invalid_argument);
}

TEST(LevelSolverTest, DifficultyGrowsWithItemsAndNearMissesAndFewerSolutions) {
    EXPECT_DOUBLE_EQ(Difficulty(2, 2, 0), 1.0);  // the first lesson: one choice
    EXPECT_GT(Difficulty(6, 2, 0), Difficulty(4, 2, 0));
    EXPECT_GT(Difficulty(6, 2, 8), Difficulty(6, 2, 0));
    EXPECT_GT(Difficulty(6, 2, 0), Difficulty(6, 8, 0));
    EXPECT_EQ(Difficulty(6, 0, 8), 0.0);  // not a level to play
}

// ---------------------------------------------------------------------------------------------
// The shipped levels, judged by the solver

using test::ReadShipped;

TEST(ShippedLevelsTest, GetHarderAsThePlayerGoesOn) {
    const TextAsset itemTable = ReadShipped("ItemData");
    const TextAsset levelTable = ReadShipped("LevelData");
    Weights weights;
    std::vector<LevelData> levels;
    LevelTables::LoadItemData(&itemTable, weights);
    LevelTables::LoadLevelData(&levelTable, levels, weights);

    std::vector<LevelSolution> normal;
    for (const LevelData& level : levels) {
        const LevelSolution s = SolveLevel(level, weights);
        ASSERT_TRUE(s.solvable) << "level " << level.Level;
        if (level.GameMode == GameMode::Normal) normal.push_back(s);
    }
    ASSERT_GE(normal.size(), 40u);
    const auto mean = [](auto first, auto last) {
        double sum = 0;
        for (auto it = first; it != last; ++it) sum += it->difficulty;
        return sum / static_cast<double>(last - first);
    };
    const std::size_t quarter = normal.size() / 4;
    EXPECT_GT(mean(normal.end() - quarter, normal.end()),
              mean(normal.begin(), normal.begin() + quarter) + 6.0);

    // The first lessons have nothing that looks almost right; the last ones are full of it and
    // have only a few ways to win.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(normal[i].nearMisses, 0) << "normal #" << i;
    for (auto it = normal.end() - quarter; it != normal.end(); ++it) {
        EXPECT_GE(it->nearMisses, 10);
        EXPECT_LE(it->solutions, 8);
    }
}

}  // namespace
}  // namespace eq

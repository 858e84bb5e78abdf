// The tables that ship with the game must load and make playable levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "data/LevelTables.h"
#include "support/ShippedTables.h"

namespace eq {
namespace {

constexpr int PlateCapacity = 8;  // stacks per plate

using test::ReadShipped;

// Weights in hundredths, the unit the tables are written in, so sums compare exactly. (The
// level checker proves the levels again with the plates' own single-precision sums.)
int Hundredths(float weight) {
    return static_cast<int>(std::lround(weight * 100.0f));
}

// Whether some minCount..maxCount of the weights add up to exactly target.
bool SomeAddUpTo(const std::vector<int>& weights, int target, int minCount, int maxCount) {
    if (target < 0) return false;
    // reachable[c][sum]: c of the weights seen so far can make sum.
    std::vector<std::vector<bool>> reachable(weights.size() + 1,
                                             std::vector<bool>(target + 1, false));
    reachable[0][0] = true;
    for (std::size_t seen = 0; seen < weights.size(); ++seen)
        for (std::size_t c = seen + 1; c > 0; --c)
            for (int sum = target; sum >= weights[seen]; --sum)
                if (reachable[c - 1][sum - weights[seen]]) reachable[c][sum] = true;
    for (int c = std::max(minCount, 0); c <= maxCount && c <= static_cast<int>(weights.size()); ++c)
        if (reachable[c][target]) return true;
    return false;
}

class ShippedTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const TextAsset items = ReadShipped("ItemData");
        const TextAsset levels = ReadShipped("LevelData");
        ASSERT_NO_THROW(LevelTables::LoadItemData(&items, itemData_));
        ASSERT_NO_THROW(LevelTables::LoadLevelData(&levels, levelDatas_, itemData_));
        ASSERT_FALSE(levelDatas_.empty());
    }
    std::vector<int> WeightsOf(const LevelData& level) const {
        std::vector<int> weights;
        for (const std::string& item : level.Items)
            weights.push_back(Hundredths(itemData_.at(item)));
        return weights;
    }

    std::unordered_map<std::string, float> itemData_;
    std::vector<LevelData> levelDatas_;
};

TEST_F(ShippedTablesTest, EveryItemWithAModelHasAWeight) {
    // The item models are made under these names.
    const char* const names[] = {
        "Apple",  "Banana", "Orange",    "Pear",     "Lemon",    "Watermelon", "Pineapple",
        "Carrot", "Tomato", "Cheese",    "Bread",    "Egg",      "Donut",      "Cupcake",
        "Milk",   "Teapot", "Cup",       "Bottle",   "Can",      "Book",       "Pencil",
        "Clock",  "Lamp",   "Shoe",      "Hat",      "Umbrella", "Ball",       "Dice",
        "Duck",   "Cactus", "Flowerpot", "Candle",   "Bucket",   "Bell",       "Key",
        "Magnet", "Hammer", "Anvil",     "Dumbbell", "Present",  "Trophy",     "Fish"};
    EXPECT_EQ(itemData_.size(), std::size(names));
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(itemData_.contains(name));
        EXPECT_GT(itemData_.at(name), 0.0f);
    }
    EXPECT_LT(itemData_.at("Egg"), itemData_.at("Anvil"));
}

TEST_F(ShippedTablesTest, FirstLevelIsTwoEqualItems) {
    const LevelData& first = levelDatas_.front();
    EXPECT_EQ(first.GameMode, GameMode::Normal);
    ASSERT_EQ(first.Items.size(), 2u);
    EXPECT_EQ(itemData_.at(first.Items[0]), itemData_.at(first.Items[1]));
}

TEST_F(ShippedTablesTest, EveryTenthLevelIsAChallengeAndTheRestAreNormal) {
    ASSERT_GE(levelDatas_.size(), 160u);
    for (const LevelData& level : levelDatas_) {
        SCOPED_TRACE("level " + std::to_string(level.Level));
        if (level.Level % 10 == 9) {
            EXPECT_EQ(level.GameMode, GameMode::Challenge);
            EXPECT_FALSE(level.SpecialItem.empty());
        } else {
            EXPECT_EQ(level.GameMode, GameMode::Normal);
            EXPECT_TRUE(level.SpecialItem.empty());
        }
        EXPECT_GE(level.Items.size(), 2u);
        EXPECT_LE(level.Items.size(), 12u);
    }
    // The ramp reaches the full twelve items.
    EXPECT_EQ(levelDatas_.back().Items.size(), 12u);
}

TEST_F(ShippedTablesTest, EveryLevelCanBeBalancedWithinThePlates) {
    for (const LevelData& level : levelDatas_) {
        SCOPED_TRACE("level " + std::to_string(level.Level));
        const std::vector<int> weights = WeightsOf(level);
        const int n = static_cast<int>(weights.size());
        if (level.GameMode == GameMode::Normal) {
            // All items go on the plates, half the weight and at most eight items on each side.
            int total = 0;
            for (int w : weights) total += w;
            EXPECT_EQ(total % 2, 0);
            EXPECT_TRUE(SomeAddUpTo(weights, total / 2, n - PlateCapacity, PlateCapacity));
        } else {
            // The special item sits alone on the left; up to eight of the items must match it.
            EXPECT_TRUE(SomeAddUpTo(weights, Hundredths(itemData_.at(level.SpecialItem)), 1,
                                    PlateCapacity));
        }
    }
}

}  // namespace
}  // namespace eq

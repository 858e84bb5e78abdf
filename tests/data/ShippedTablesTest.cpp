// The starter tables that ship with the game must load and make playable levels.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/LevelTables.h"

namespace eq {
namespace {

TextAsset ReadShipped(const std::string& name) {
    const std::string file = std::string(EQ_SOURCE_DIR) + "/assets/Data/" + name + ".csv";
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << file;
    std::ostringstream text;
    text << in.rdbuf();
    return TextAsset{"Data/" + name, file, text.str()};
}

// Weights in hundredths, the unit the tables are written in, so sums compare exactly.
int Hundredths(float weight) {
    return static_cast<int>(std::lround(weight * 100.0f));
}

// Whether some of the weights (possibly none) add up to exactly target.
bool SomeAddUpTo(const std::vector<int>& weights, int target) {
    std::vector<bool> reachable(static_cast<std::size_t>(target) + 1, false);
    reachable[0] = true;
    for (int w : weights)
        for (int sum = target; sum >= w; --sum)
            if (reachable[sum - w]) reachable[sum] = true;
    return reachable[target];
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

TEST_F(ShippedTablesTest, FirstLevelIsTwoEqualItems) {
    const LevelData& first = levelDatas_.front();
    EXPECT_EQ(first.GameMode, GameMode::Normal);
    ASSERT_EQ(first.Items.size(), 2u);
    EXPECT_EQ(itemData_.at(first.Items[0]), itemData_.at(first.Items[1]));
}

TEST_F(ShippedTablesTest, EveryTenthLevelIsAChallenge) {
    ASSERT_GE(levelDatas_.size(), 20u);
    for (std::size_t i = 9; i < levelDatas_.size(); i += 10) {
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_EQ(levelDatas_[i].GameMode, GameMode::Challenge);
    }
}

TEST_F(ShippedTablesTest, EveryLevelCanBeBalanced) {
    for (const LevelData& level : levelDatas_) {
        SCOPED_TRACE("level " + std::to_string(level.Level));
        const std::vector<int> weights = WeightsOf(level);
        if (level.GameMode == GameMode::Normal) {
            // All items go on the plates, half the weight on each side.
            int total = 0;
            for (int w : weights) total += w;
            ASSERT_GE(weights.size(), 2u);
            EXPECT_EQ(total % 2, 0);
            EXPECT_TRUE(SomeAddUpTo(weights, total / 2));
        } else {
            // The special item sits alone on the left; some of the items must match it.
            EXPECT_TRUE(SomeAddUpTo(weights, Hundredths(itemData_.at(level.SpecialItem))));
        }
    }
}

}  // namespace
}  // namespace eq

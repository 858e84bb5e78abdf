// A profile edited or damaged on disk (the store sound, the values not): every value is put back
// within what the game can use where it is loaded, said once in the log, and the game starts on
// a real level and plays it. Player data is never taken for broken content.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

struct Stored {
    std::string key;
    int value;
};

struct DamageCase {
    const char* name;
    std::vector<Stored> stored;    // written over a returning player's profile
    std::vector<Stored> repaired;  // what the store holds once the game has started
};

const int kLevels = 160;  // the shipped level table
const int kAbsent = INT_MIN + 1;  // a repaired value: the key is gone from the store

const DamageCase kCases[] = {
    {"level below 0", {{"MaxLevel", -1}}, {{"MaxLevel", 0}}},
    {"level far below 0", {{"MaxLevel", -5}}, {{"MaxLevel", 0}}},
    {"smallest level", {{"MaxLevel", INT_MIN}}, {{"MaxLevel", 0}}},
    {"largest level", {{"MaxLevel", INT_MAX}}, {{"MaxLevel", kLevels}}},
    {"level past the table", {{"MaxLevel", kLevels + 7}}, {{"MaxLevel", kLevels}}},
    {"negative cash", {{"Cash", -5}}, {{"Cash", 0}}},
    {"cash at the top", {{"Cash", INT_MAX}}, {{"Cash", UserData::kAmountCeiling}}},
    {"negative stars", {{"Star", INT_MIN}}, {{"Star", 0}}},
    {"negative magnifiers", {{"Magnifier", -1}}, {{"Magnifier", 0}}},
    {"gift past full", {{"Gift", 250}}, {{"Gift", 100}}},
    {"negative gift", {{"Gift", -20}}, {{"Gift", 0}}},
    {"gift between two victories", {{"Gift", 99}}, {{"Gift", 100}}},
    {"not a day of the month", {{"Day", 45}}, {{"Day", -1}}},
    {"negative calendar day", {{"DailyCount", -3}}, {{"DailyCount", 0}}},
    {"a flag of 7", {{"SoundIsOn", 7}}, {{"SoundIsOn", 0}}},
    {"a challenge result of 5", {{"Challen_3", 5}}, {{"Challen_3", 0}}},
    {"no balance skin equipped", {{"ItemScale_0", 1}}, {{"ItemScale_0", 2}}},
    {"none owned either", {{"ItemScale_0", 0}, {"ItemRoot_0", 0}},
     {{"ItemScale_0", 2}, {"ItemRoot_0", 2}}},
    {"the first owned one is worn", {{"ItemScale_0", 0}, {"ItemScale_4", 1}},
     {{"ItemScale_0", 0}, {"ItemScale_4", 2}}},
    {"two equipped", {{"ItemScale_0", 1}, {"ItemScale_1", 2}, {"ItemScale_3", 2}},
     {{"ItemScale_1", 2}, {"ItemScale_3", 1}}},
    {"a state beyond equipped", {{"ItemRoot_2", 9}}, {{"ItemRoot_0", 2}, {"ItemRoot_2", 1}}},
    {"a negative state", {{"ItemScale_0", -4}}, {{"ItemScale_0", 2}}},
    {"negative video count", {{"AdsScale_1", -4}}, {{"AdsScale_1", 0}}},
    {"a reward waiting for a level not yet won", {{"ResultLevel", 0}, {"ResultCash", 120}},
     {{"ResultLevel", kAbsent}, {"ResultCash", kAbsent}}},
    {"a waiting reward of no level", {{"ResultCash", 500}, {"ResultGift", 1}},
     {{"ResultCash", kAbsent}, {"ResultGift", kAbsent}}},
    {"a waiting reward past what the level draws",
     {{"MaxLevel", 3}, {"ResultLevel", 2}, {"ResultCash", 100000}}, {{"ResultCash", 168}}},
    {"a challenge's reward not its own", {{"MaxLevel", 12}, {"ResultLevel", 9}, {"ResultCash", 7}},
     {{"ResultCash", 1000}}},
    {"an offer flag of 3", {{"DailyDue", 3}}, {{"DailyDue", 0}}},
    {"the weights of another level", {{"MagnifierLevel", 5}}, {{"MagnifierLevel", kAbsent}}},
};

class DamagedProfileTest : public test::GameFixture,
                           public ::testing::WithParamInterface<DamageCase> {
protected:
    void Prepare(KeyValueStore& store) override {
        ReturningPlayer(store);
        for (const Stored& s : GetParam().stored) store.SetInt(s.key, s.value);
    }
    // Made before the scene loads, so it hears the start-up.
    test::ScopedLogCapture log;
};

TEST_P(DamagedProfileTest, IsRepairedWhereLoadedSaidOnceAndTheGameStartsAndPlays) {
    const DamageCase& c = GetParam();
    for (const Stored& r : c.repaired) {
        EXPECT_EQ(world->store().GetInt(r.key, INT_MIN + 1), r.value) << r.key;
        int said = 0;
        for (const auto& [level, line] : log.lines())
            said += line.find("profile: " + r.key + " ") != std::string::npos;
        // Stored back repaired, so a key is said at most once (a key that was sound as stored,
        // the skin worn instead of none, is not said at all).
        EXPECT_LE(said, 1) << r.key;
    }
    for (const auto& [level, line] : log.lines())
        EXPECT_EQ(line.find("content error"), std::string::npos) << line;

    // Exactly one skin of each kind worn, within the catalogue.
    for (const char* kind : {UserData::Key_ShopScale_, UserData::Key_ShopRoot_}) {
        int worn = 0;
        for (int i = 0; i < 100; ++i) worn += profile().GetItemState(kind, i) == 2;
        EXPECT_EQ(worn, 1) << kind;
    }
    EXPECT_GE(profile().Cash(), 0);
    EXPECT_LE(profile().Cash(), UserData::kAmountCeiling);
    profile().AddCash(INT_MAX);
    EXPECT_EQ(profile().Cash(), UserData::kAmountCeiling) << "adding stops at the ceiling";

    ASSERT_GE(profile().PlayingLevel, 0);
    ASSERT_LE(profile().PlayingLevel, level().LevelCount());
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu) || ui().IsOpenedUI(UI_ID::Event));
    if (profile().PlayingLevel == level().LevelCount()) return;  // every level won: nothing to lay out
    EXPECT_EQ(static_cast<int>(slots().slots.size()),
              static_cast<int>(level().levelDatas[profile().PlayingLevel].Items.size()));
    if (ui().IsOpenedUI(UI_ID::Event)) return;  // a challenge announced over the menu
    PlayAndSettle();
    EXPECT_EQ(GameManager::Instance()->State(), GameState::GamePlay);
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedProfileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace eq

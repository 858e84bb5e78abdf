// The player profile over an in-memory store: first start, write-through, the day and offer
// rules, the skin records and the reset.
#include <gtest/gtest.h>

#include "data/UserData.h"
#include "platform/MemoryStore.h"
#include "platform/World.h"

namespace eq {
namespace {

// Runs the player profile against an in-memory store and a calendar the test can fix, checking
// both what the profile reports and which keys it writes. Values go in through the profile's
// setters or straight into the store, and a reload then builds a new profile that can know only
// what was saved. Each reload destroys the previous profile, so a reference taken before it must
// not be used afterwards. The store and the calendar outlive reloads, which is what lets a test
// tell saved state from state held in memory.
class UserDataTest : public ::testing::Test {
protected:
    // The body runs after all members are constructed, so the store already exists here although
    // it is declared further down.
    UserDataTest() { Reload(); }
    // A new profile object over the same store: what the next start-up sees.
    UserData& Reload() {
        profile = std::make_unique<UserData>(store);
        profile->OnInitData();
        return *profile;
    }
    // The calendar is not passed to the profile, yet IsNewDay follows it, so the date must be
    // fixed before that call.
    void SetToday(int year, int month, int day) {
        world.calendar().SetFixed(LocalDate{year, month, day});
    }
    World world;
    MemoryStore store;
    // Declared after the store it writes to, so it is destroyed first.
    std::unique_ptr<UserData> profile;
};

TEST_F(UserDataTest, EmptyStoreGivesTheFirstStartProfile) {
    const UserData& p = *profile;
    EXPECT_EQ(p.maxLevel, 0);
    EXPECT_EQ(p.PlayingLevel, 0);
    EXPECT_EQ(p.Cash(), 0);
    EXPECT_EQ(p.star, 0);
    EXPECT_EQ(p.Magnifier(), 1);
    EXPECT_TRUE(p.soundIsOn);
    EXPECT_FALSE(p.tutorialed_1);
    EXPECT_FALSE(p.tutorialed_2);
    EXPECT_EQ(p.progressGift, 0);
    EXPECT_EQ(p.DailyCount(), 0);
    // -1 equals no day of the month, so the first IsNewDay on a fresh profile is true whatever the
    // date.
    EXPECT_EQ(p.day, -1);
    EXPECT_FALSE(p.ratedUs);
    for (const char* family : {UserData::Key_ShopScale_, UserData::Key_ShopRoot_})
        for (int id : {0, 3, 99}) EXPECT_EQ(p.GetItemState(family, id), 0);
    EXPECT_FALSE(p.GetChallengeDone(19));
    EXPECT_EQ(p.GetDailyID(4), -1);
    EXPECT_EQ(p.GetAdsItem(UserData::Key_Ads_Scale_, 2), 0);
    // Checked last, so it covers the getters above as well: asking for an absent record must not
    // create it.
    EXPECT_EQ(store.size(), 0u) << "loading writes nothing";
}

TEST_F(UserDataTest, EveryChangeIsWrittenThroughUnderItsKey) {
    UserData& p = *profile;
    p.AddCash(250);
    p.SpentCash(100);
    p.AddStar(12);
    p.SpentStar(10);
    p.AddMagnifier();
    // The count starts at 1, so 1 + 1 + 3 - 1 leaves the 4 expected below.
    p.AddMagnifier(3);
    p.SpentManifier();
    p.SetSound(false);
    p.SetRateUs(true);
    p.SetProgressGift(40);
    p.SetTutorialComplete(UserData::Key_Tutorial_1);
    EXPECT_FALSE(p.tutorialed_1) << "the caller sets the field itself";
    // The fallback of -1 differs from every expected value, so a key that was never written fails
    // the check.
    EXPECT_EQ(store.GetInt("Cash", -1), 150);
    EXPECT_EQ(store.GetInt("Star", -1), 2);
    EXPECT_EQ(store.GetInt("Magnifier", -1), 4);
    EXPECT_EQ(store.GetInt("SoundIsOn", -1), 0);
    EXPECT_EQ(store.GetInt("RatedUs", -1), 1);
    EXPECT_EQ(store.GetInt("Gift", -1), 40);
    EXPECT_EQ(store.GetInt("Tutorial_1", -1), 1);

    // From here on p refers to a destroyed profile; only the new one may be read.
    const UserData& again = Reload();
    EXPECT_EQ(again.Cash(), 150);
    EXPECT_EQ(again.star, 2);
    EXPECT_EQ(again.Magnifier(), 4);
    EXPECT_FALSE(again.soundIsOn);
    EXPECT_TRUE(again.ratedUs);
    EXPECT_TRUE(again.tutorialed_1);
    EXPECT_EQ(again.progressGift, 40);
}

TEST_F(UserDataTest, SpendingStopsAtZeroAndBooleansNeedExactlyOne) {
    profile->SpentCash(30);
    EXPECT_EQ(profile->Cash(), 0) << "an amount never goes below 0";
    EXPECT_TRUE(profile->IsEnoughCash(0));
    store.SetInt("SoundIsOn", 2);
    store.SetInt("Tutorial_2", 1);
    store.SetInt("RatedUs", -1);
    const UserData& p = Reload();
    EXPECT_FALSE(p.soundIsOn);
    EXPECT_TRUE(p.tutorialed_2);
    EXPECT_FALSE(p.ratedUs);
    // The store held 2 and -1 before the reload, and the fallback -9 rules out a key that was
    // merely erased.
    EXPECT_EQ(store.GetInt("SoundIsOn", -9), 0) << "stored back as the false it reads as";
    EXPECT_EQ(store.GetInt("RatedUs", -9), 0);
}

TEST_F(UserDataTest, NextLevelAdvancesOnlyAtTheFrontier) {
    store.SetInt("MaxLevel", 4);
    UserData& p = Reload();
    EXPECT_EQ(p.PlayingLevel, 4) << "every start-up resumes at the frontier";
    p.NextLevel();
    EXPECT_EQ(p.PlayingLevel, 5);
    EXPECT_EQ(p.maxLevel, 5);
    EXPECT_EQ(store.GetInt("MaxLevel", -1), 5);

    // Level 2 is behind the frontier of 5, so NextLevel must move neither number.
    p.PlayingLevel = 2;  // a replay
    p.NextLevel();
    EXPECT_EQ(p.PlayingLevel, 2);
    EXPECT_EQ(p.maxLevel, 5);
    p.BackCurrentLevel();
    EXPECT_EQ(p.PlayingLevel, 5);
}

TEST_F(UserDataTest, NewDayComparesOnlyTheDayOfTheMonth) {
    SetToday(2026, 12, 23);
    EXPECT_TRUE(profile->IsNewDay());
    EXPECT_EQ(store.GetInt("Day", 0), 23);
    EXPECT_FALSE(profile->IsNewDay());
    SetToday(2027, 1, 23);  // a month later, the same day number
    EXPECT_FALSE(profile->IsNewDay());
    SetToday(2027, 1, 24);
    EXPECT_TRUE(profile->IsNewDay());
    // The calendar still says the 24th, so only a saved day can make this false.
    EXPECT_FALSE(Reload().IsNewDay()) << "the day survives a restart";
}

TEST_F(UserDataTest, OneTimeOfferOpensOncePerLevelIndex) {
    UserData& p = *profile;
    EXPECT_FALSE(p.OpenOnlyChance()) << "absent counts as level 0";
    p.PlayingLevel = 7;
    EXPECT_TRUE(p.OpenOnlyChance());
    EXPECT_FALSE(p.OpenOnlyChance());
    p.PlayingLevel = 12;
    EXPECT_TRUE(p.OpenOnlyChance());
    // 12 has replaced the earlier 7, so 7 counts as new again.
    p.PlayingLevel = 7;
    EXPECT_TRUE(p.OpenOnlyChance()) << "only the last granted level is remembered";
}

TEST_F(UserDataTest, DailyCountFollowsEveryClaimInOneRunAndIsSaved) {
    // Two claims in one run (the game left open past midnight) reach two different slots.
    profile->SetDailyCount(3);
    EXPECT_EQ(profile->DailyCount(), 3);
    profile->SetDailyCount(4);
    EXPECT_EQ(profile->DailyCount(), 4);
    EXPECT_EQ(Reload().DailyCount(), 4);
    profile->SetDailyID(2, 1004);
    EXPECT_EQ(profile->GetDailyID(2), 1004);
    EXPECT_EQ(store.GetInt("DailyItem_2", 0), 1004);
}

TEST_F(UserDataTest, ClearItemStateDemotesOnlyTheFirstMatch) {
    UserData& p = *profile;
    p.SetItemData(UserData::Key_ShopScale_, 1, 2);
    p.SetItemData(UserData::Key_ShopScale_, 3, 2);
    // IDs 1 and 3 both hold state 2; the search runs upwards, so ID 1 drops to 1 and ID 3 keeps
    // its 2.
    p.ClearItemState(UserData::Key_ShopScale_, 2, 1);
    EXPECT_EQ(p.GetItemState(UserData::Key_ShopScale_, 1), 1);
    EXPECT_EQ(p.GetItemState(UserData::Key_ShopScale_, 3), 2);
    EXPECT_EQ(store.GetInt("ItemScale_1", -1), 1);

    // Only IDs 0 to 99 are examined.
    p.SetItemData(UserData::Key_ShopRoot_, 100, 2);
    // IDs 0 to 99 have no record here and read as 0, so nothing matches state 2.
    p.ClearItemState(UserData::Key_ShopRoot_, 2, 1);
    EXPECT_EQ(p.GetItemState(UserData::Key_ShopRoot_, 100), 2);
    // Looking for the absent state 0 finds ID 0.
    p.ClearItemState(UserData::Key_ShopRoot_, 0, 1);
    EXPECT_EQ(p.GetItemState(UserData::Key_ShopRoot_, 0), 1);
}

TEST_F(UserDataTest, ResetErasesEveryFamilyAndStartsOver) {
    UserData& p = *profile;
    p.AddCash(500);
    // Moves both level numbers from 0 to 1, so the zeros expected after the reset prove something.
    p.NextLevel();
    p.SetItemData(UserData::Key_ShopScale_, 2, 1);
    p.SetAdsItem(UserData::Key_Ads_Root_, 1, 2);
    p.SetChallengeDone(9);
    p.SetDailyID(0, 2001);
    p.SetSound(false);
    p.OnResetData();
    // An empty store also shows that the reset does not save the starting values; the same object
    // takes them on without a reload.
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(p.Cash(), 0);
    EXPECT_EQ(p.maxLevel, 0);
    EXPECT_EQ(p.PlayingLevel, 0);
    EXPECT_TRUE(p.soundIsOn);
    EXPECT_EQ(p.Magnifier(), 1);
    EXPECT_EQ(p.GetItemState(UserData::Key_ShopScale_, 2), 0);
    EXPECT_EQ(p.GetAdsItem(UserData::Key_Ads_Root_, 1), 0);
    EXPECT_FALSE(p.GetChallengeDone(9));
    EXPECT_EQ(p.GetDailyID(0), -1);
}

}  // namespace
}  // namespace eq

// The profile builder: what it writes is what the game's profile reads back, and a built profile
// wears exactly one skin of a family it equips.
#include <gtest/gtest.h>

#include "data/ProfileBuilder.h"
#include "data/UserData.h"
#include "platform/MemoryStore.h"

namespace eq {
namespace {

constexpr int kSelected = static_cast<int>(ItemState::Selected);
constexpr int kOwned = static_cast<int>(ItemState::Unlock);

// Every value the builder names comes back through UserData as the game loads it.
TEST(ProfileBuilderTest, TheProfileLoadsWhatTheBuilderWrote) {
    MemoryStore store;
    ProfileBuilder(store)
        .Level(24)
        .Cash(3000)
        .Stars(25)
        .Magnifiers(4)
        .GiftProgress(60)
        .TutorialShown(1)
        .Day(17)
        .DailyCount(3)
        .DailyItem(2, 5)
        .ChallengeDone(9)
        .RatedUs()
        .Sound(false)
        .Haptics(false)
        .VideosWatched(ProfileBuilder::Root, 2, 1);
    UserData p(store);
    p.OnInitData();
    EXPECT_EQ(p.maxLevel, 24);
    EXPECT_EQ(p.PlayingLevel, 24);
    EXPECT_EQ(p.Cash(), 3000);
    EXPECT_EQ(p.star, 25);
    EXPECT_EQ(p.Magnifier(), 4);
    EXPECT_EQ(p.progressGift, 60);
    EXPECT_TRUE(p.tutorialed_1);
    EXPECT_FALSE(p.tutorialed_2);
    EXPECT_EQ(p.day, 17);
    EXPECT_EQ(p.DailyCount(), 3);
    EXPECT_EQ(p.GetDailyID(2), 5);
    EXPECT_TRUE(p.GetChallengeDone(9));
    EXPECT_FALSE(p.GetChallengeDone(19));
    EXPECT_TRUE(p.ratedUs);
    EXPECT_FALSE(p.soundIsOn);
    EXPECT_FALSE(p.hapticsIsOn);
    EXPECT_EQ(p.GetAdsItem(UserData::Key_Ads_Root_, 2), 1);
    EXPECT_EQ(p.GetAdsItem(UserData::Key_Ads_Scale_, 2), 0) << "the other family untouched";

    ProfileBuilder(store).PastTutorials().OnlyChance(24);
    UserData again(store);
    again.OnInitData();
    EXPECT_TRUE(again.tutorialed_2);
    EXPECT_FALSE(again.OpenOnlyChance()) << "the one-time offer was granted on level 25";
}

// Equip moves the worn skin (the one worn before stays owned), Own and OwnFirst never take the
// worn one off, and the families are kept apart.
TEST(ProfileBuilderTest, OneSkinOfAFamilyIsWornWhateverTheOrderOfCalls) {
    MemoryStore store;
    ProfileBuilder b(store);
    b.Equip(ProfileBuilder::Scale, 0).Own(ProfileBuilder::Scale, 3).Equip(ProfileBuilder::Scale, 3);
    b.Own(ProfileBuilder::Scale, 3).OwnFirst(ProfileBuilder::Scale, 5);
    b.Equip(ProfileBuilder::Root, 1);
    UserData p(store);
    p.OnInitData();
    EXPECT_EQ(p.GetItemState(UserData::Key_ShopScale_, 0), kOwned);
    EXPECT_EQ(p.GetItemState(UserData::Key_ShopScale_, 3), kSelected);
    for (int i : {1, 2, 4}) EXPECT_EQ(p.GetItemState(UserData::Key_ShopScale_, i), kOwned) << i;
    EXPECT_EQ(p.GetItemState(UserData::Key_ShopScale_, 5), 0);
    EXPECT_EQ(p.GetItemState(UserData::Key_ShopRoot_, 1), kSelected);
    EXPECT_EQ(p.GetItemState(UserData::Key_ShopRoot_, 0), 0) << "the stand's skin 0 not owned";
    EXPECT_EQ(ProfileBuilder::SkinKey(ProfileBuilder::Root, 12), "ItemRoot_12");
    EXPECT_EQ(ProfileBuilder::VideosKey(ProfileBuilder::Scale, 3), "AdsScale_3");
}

}  // namespace
}  // namespace eq

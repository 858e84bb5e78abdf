// The daily gift in the real game scene, claimed through its day slots: the prize of every slot,
// the count moving on with each claim (also twice in one run) and wrapping after the last slot,
// the claimed slots shown with their prizes on the next opening, today's slot the only one that
// takes a tap, the close control a second after a claim, and the back key that does nothing.
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/ProfileBuilder.h"
#include "scenes/CatalogueAsset.h"
#include "support/GameFixture.h"
#include "ui/CashFly.h"
#include "ui/screens/UI_DailyGift.h"
#include "ui/screens/UI_DailyItem.h"

namespace eq {
namespace {

constexpr int kSlots = 7;
constexpr int kSkins = 7;  // of each kind; index 0 is the one worn from the start

class DailyGiftScreenTest : public test::GameFixture {
protected:
    // A returning player who has seen the chest tutorial, with the daily count at `count`
    // (none stored when negative and not asked for).
    void Prepare(KeyValueStore& store) override {
        ProfileBuilder profile = ReturningPlayer(store).TutorialShown(2);
        if (storeCount) profile.DailyCount(count);
        for (const auto& [slot, id] : dailyIds) profile.DailyItem(slot, id);
        if (everySkinOwned)
            profile.OwnFirst(ProfileBuilder::Scale, kSkins).OwnFirst(ProfileBuilder::Root, kSkins);
    }
    int State(const char* prefix, int i) {
        return world->store().GetInt(prefix + std::to_string(i), 0);
    }

    UI_DailyGift& gift() { return static_cast<UI_DailyGift&>(*ui().GetUI(UI_ID::DailyGift)); }
    UI_DailyItem& slot(int i) { return *gift().items.at(static_cast<size_t>(i)); }
    Data& data() { return CatalogueAsset(*world); }
    static std::string Day(int i) { return "Day_" + std::to_string(i); }

    void Open() {
        ui().OpenUI(UI_ID::DailyGift);
        Seconds(0.3);  // the pop-in
    }
    // The slots a finger can claim now.
    std::vector<int> Tappable() {
        std::vector<int> open;
        for (int i = 0; i < kSlots; ++i)
            if (CanTap(Day(i))) open.push_back(i);
        return open;
    }
    // Slot i shows as claimed with that picture and amount (hidden when 0).
    void ExpectClaimed(int i, const std::string& picture, int amount) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(slot(i).image->sprite, picture);
        EXPECT_EQ(slot(i).canvasGroup->alpha, amount > 0 ? 1.0f : 0.0f);
        if (amount > 0) {
            EXPECT_EQ(slot(i).amountTxt->text, std::to_string(amount));
        }
        EXPECT_TRUE(slot(i).checkGO->activeSelf());
    }

    bool storeCount = false;
    int count = 0;
    std::vector<std::pair<int, int>> dailyIds;  // slot -> catalogue ID stored for it
    bool everySkinOwned = false;
};

// One prize a slot: cash on days 1, 4 and 6 in coins of 500, else the next skin of the reward
// pick, granted and equipped at once (root skins first while as many of each kind are locked).
struct SlotPrize {
    int slot;
    int cash;  // 0 on a skin day
    int coins;
    const char* prefix;  // the skin's kind on a skin day
    int skin;
};
const SlotPrize kWeek[] = {
    {0, 2000, 4, nullptr, 0},
    {1, 0, 0, UserData::Key_ShopRoot_, 4},
    {2, 0, 0, UserData::Key_ShopScale_, 2},
    {3, 5000, 10, nullptr, 0},
    {4, 0, 0, UserData::Key_ShopRoot_, 2},
    {5, 10000, 20, nullptr, 0},
    {6, 0, 0, UserData::Key_ShopScale_, 5},
};

// Where a claim shows: the cash picture, or the granted skin's own.
std::string PictureOf(const SlotPrize& day) {
    const Data& data = CatalogueAsset(World::Current());
    if (!day.prefix) return "UI/Coin";
    if (std::string(day.prefix) == UserData::Key_ShopRoot_)
        return data.GetRootData(day.skin)->avata;
    return data.GetScaleData(day.skin)->avatar;
}

// A week of gifts in one run of the game (left open day after day): each opening offers the next
// slot only, shows the days before it with their prizes, pays today's prize and shows the way
// out a second after the claim; the eighth opening starts the week again.
TEST_F(DailyGiftScreenTest, AWeekOfClaimsInOneRunPaysEverySlotsPrizeAndStartsAgain) {
    for (const SlotPrize& day : kWeek) {
        SCOPED_TRACE("day slot " + std::to_string(day.slot));
        Open();
        EXPECT_EQ(Tappable(), std::vector<int>{day.slot}) << "only today's slot takes a tap";
        EXPECT_EQ(slot(day.slot).anim->currentState(), UI_DailyItem::Anim_Highlight);
        // Today's slot says it is the one to tap, a CLAIM pill in place of its title; no other
        // slot does.
        for (int i = 0; i < kSlots; ++i) {
            const bool today = i == day.slot;
            EXPECT_EQ(slot(i).titleTxt->text, "DAY " + std::to_string(i + 1));
            EXPECT_EQ(slot(i).titleTxt->gameObject().activeSelf(), !today) << "slot " << i;
            EXPECT_EQ(slot(i).claimGO->activeSelf(), today) << "the CLAIM pill of slot " << i;
        }
        EXPECT_TRUE(CanTap(Day(day.slot))) << "the tag does not hide the slot's button";
        EXPECT_FALSE(gift().closeGO->activeSelf());
        for (const SlotPrize& before : kWeek) {
            if (before.slot >= day.slot) break;
            ExpectClaimed(before.slot, PictureOf(before), before.cash);
        }
        for (int later = day.slot + 1; later < kSlots; ++later)
            EXPECT_FALSE(slot(later).checkGO->activeSelf());

        const int cash = profile().Cash();
        ASSERT_TRUE(Tap(Day(day.slot)));
        EXPECT_EQ(profile().DailyCount(), (day.slot + 1) % kSlots);
        EXPECT_EQ(world->store().GetInt(UserData::Key_DailyCount, -1), (day.slot + 1) % kSlots);
        EXPECT_TRUE(Tappable().empty()) << "claimed once";
        EXPECT_TRUE(slot(day.slot).titleTxt->gameObject().activeSelf()) << "its day again";
        EXPECT_FALSE(slot(day.slot).claimGO->activeSelf());
        if (day.prefix) {
            EXPECT_EQ(State(day.prefix, day.skin), 2) << "granted and equipped at once";
            EXPECT_EQ(State(day.prefix, 0), 1);
            const int kindBase = std::string(day.prefix) == UserData::Key_ShopRoot_ ? 2000 : 1000;
            EXPECT_EQ(profile().GetDailyID(day.slot), kindBase + day.skin);
        } else {
            EXPECT_EQ(profile().GetDailyID(day.slot), -1);
        }

        Seconds(0.95);
        EXPECT_FALSE(gift().closeGO->activeSelf());
        EXPECT_EQ(CoinsFlying(), 0);
        Seconds(0.1);
        EXPECT_TRUE(CanTap("CloseButton")) << "the way out, a second after the claim";
        Seconds(0.1);
        EXPECT_EQ(CoinsFlying(), day.coins);
        ExpectCoins(CashRises(4), 500, day.cash);
        EXPECT_EQ(profile().Cash(), cash + day.cash);
        ASSERT_TRUE(Tap("CloseButton"));
        EXPECT_FALSE(ui().IsOpenedUI(UI_ID::DailyGift));
    }

    Open();
    EXPECT_EQ(Tappable(), std::vector<int>{0});
    for (int i = 0; i < kSlots; ++i) EXPECT_FALSE(slot(i).checkGO->activeSelf()) << i;
    EXPECT_EQ(slot(1).image->sprite, "UI/Gift") << "the days to come look untouched again";
}

TEST_F(DailyGiftScreenTest, TheBackKeyDoesNothingAndTheWayOutWaitsForAClaim) {
    Open();
    backend->Back();
    Frames(3);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::DailyGift));
    EXPECT_FALSE(CanTap("CloseButton"));
    Seconds(3);
    EXPECT_FALSE(CanTap("CloseButton")) << "no way out before the day is claimed";
    ASSERT_TRUE(Tap("Day_0"));
    backend->Back();
    Seconds(1.05);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::DailyGift));
    EXPECT_TRUE(CanTap("CloseButton"));
}

// Every skin owned: a skin day pays 5000 in 10 coins and remembers no skin; the next opening
// shows it with the cash picture.
class DailyEverySkinOwned : public DailyGiftScreenTest {
protected:
    DailyEverySkinOwned() {
        everySkinOwned = true;
        storeCount = true;
        count = 1;
    }
};

TEST_F(DailyEverySkinOwned, ASkinDayPaysFiveThousandInTenCoins) {
    Open();
    const int cash = profile().Cash();
    ASSERT_TRUE(Tap("Day_1"));
    Seconds(1.15);
    EXPECT_EQ(CoinsFlying(), 10);
    ExpectCoins(CashRises(4), 500, 5000);
    EXPECT_EQ(profile().Cash(), cash + 5000);
    EXPECT_EQ(profile().GetDailyID(1), -1);
    for (int i = 1; i < kSkins; ++i) {
        EXPECT_EQ(State(UserData::Key_ShopScale_, i), 1);
        EXPECT_EQ(State(UserData::Key_ShopRoot_, i), 1);
    }
    ExpectClaimed(1, "UI/Coin", 5000);
    ASSERT_TRUE(Tap("CloseButton"));

    Open();
    EXPECT_EQ(Tappable(), std::vector<int>{2});
    ExpectClaimed(1, "UI/Coin", 0);
}

// A stored calendar: the skin days show the skins their stored IDs name, whatever the unlock
// order would give now; a day with nothing stored shows the cash picture alone.
class DailyStoredDays : public DailyGiftScreenTest {
protected:
    DailyStoredDays() {
        storeCount = true;
        count = 5;
        dailyIds = {{1, 1004}, {4, 2006}};
    }
};

TEST_F(DailyStoredDays, ClaimedDaysShowTheirStoredPrizes) {
    Open();
    EXPECT_EQ(Tappable(), std::vector<int>{5});
    ExpectClaimed(0, "UI/Coin", 2000);
    ExpectClaimed(1, data().GetScaleData(4)->avatar, 0);
    ExpectClaimed(2, "UI/Coin", 0);
    ExpectClaimed(3, "UI/Coin", 5000);
    ExpectClaimed(4, data().GetRootData(6)->avata, 0);
    EXPECT_FALSE(slot(5).checkGO->activeSelf());
    EXPECT_EQ(slot(5).amountTxt->text, "10000");
    EXPECT_EQ(slot(6).image->sprite, "UI/Gift");
}

// A count that is not a slot (past the last one, or below the first) starts at the first slot,
// and the claim goes on to the second.
class DailyCountOutOfRange : public DailyGiftScreenTest, public ::testing::WithParamInterface<int> {
protected:
    DailyCountOutOfRange() {
        storeCount = true;
        count = GetParam();
    }
};

TEST_P(DailyCountOutOfRange, StartsAtTheFirstSlotAndMovesOnToTheSecond) {
    Open();
    EXPECT_EQ(Tappable(), std::vector<int>{0});
    for (int i = 0; i < kSlots; ++i) EXPECT_FALSE(slot(i).checkGO->activeSelf());
    const int cash = profile().Cash();
    ASSERT_TRUE(Tap("Day_0"));
    EXPECT_EQ(profile().DailyCount(), 1);
    Seconds(1.2);
    ASSERT_TRUE(Tap("CloseButton"));
    Seconds(3);
    EXPECT_EQ(profile().Cash(), cash + 2000);

    Open();
    EXPECT_EQ(Tappable(), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Counts, DailyCountOutOfRange, ::testing::Values(7, 12, -1));

// The way out shows a moment before a cash day's coins leave; taking it at once still pays.
TEST_F(DailyGiftScreenTest, ClosingTheMomentTheWayOutShowsStillPaysTheDay) {
    Open();
    const int cash = profile().Cash();
    ASSERT_TRUE(Tap("Day_0"));
    ASSERT_TRUE(Until([&] { return CanTap("CloseButton"); }, 2));
    EXPECT_EQ(CoinsFlying(), 0) << "not paid yet";
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::DailyGift));
    EXPECT_EQ(CoinsFlying(), 4);
    Seconds(4);
    EXPECT_EQ(profile().Cash(), cash + 2000);
}

// The claim uses the day up, so its cash is stored with it: a game stopped before the coins
// fly (or while they fly) finds the 2000 at the next start.
TEST_F(DailyGiftScreenTest, AClaimedDaysCashIsStoredBeforeItsCoinsFly) {
    Open();
    const int cash = profile().Cash();
    ASSERT_TRUE(Tap("Day_0"));
    EXPECT_EQ(CoinsFlying(), 0);
    EXPECT_EQ(world->store().GetInt(UserData::Key_DailyCount, -1), 1);
    EXPECT_EQ(world->store().GetInt(UserData::Key_Cash, -1), cash + 2000);
    EXPECT_EQ(ShownCash(), cash) << "shown as the coins land";
    ExpectCoins(CashRises(4), 500, 2000);
    EXPECT_EQ(profile().Cash(), cash + 2000) << "paid once";
}

}  // namespace
}  // namespace eq

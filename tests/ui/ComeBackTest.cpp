// The phone's life cycle: the game stopped on a screen that shows something earned or offered,
// and started again on the same profile — closed cleanly (every shutdown step run) or killed (a
// new World over the store as the last write left it, no shutdown code run). Nothing shown as
// earned or paid is lost, what was offered and not taken is offered again, and nothing is paid
// twice.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/Magnifier.h"
#include "platform/OfflineAds.h"
#include "scenes/CatalogueAsset.h"
#include "services/AdsManager.h"
#include "support/GameFixture.h"
#include "ui/screens/UI_ChallengeGame.h"
#include "ui/screens/UI_Shop.h"
#include "ui/screens/UI_Victory.h"

namespace eq {
namespace {

// The profile's store as the device keeps it: it outlives the World that writes it.
class DeviceStore final : public KeyValueStore {
public:
    explicit DeviceStore(MemoryStore& disk) : disk_(&disk) {}
    int GetInt(std::string_view key, int defaultValue) const override {
        return disk_->GetInt(key, defaultValue);
    }
    bool HasKey(std::string_view key) const override { return disk_->HasKey(key); }
    void SetInt(std::string_view key, int value) override { disk_->SetInt(key, value); }
    void DeleteKey(std::string_view key) override { disk_->DeleteKey(key); }
    void DeleteAll() override { disk_->DeleteAll(); }

private:
    MemoryStore* disk_;
};

enum class Stop { Clean, Kill };

class ComeBackTest : public test::GameFixture, public ::testing::WithParamInterface<Stop> {
protected:
    void Services(PlatformServices& s) override { s.store = std::make_unique<DeviceStore>(disk); }
    void Prepare(KeyValueStore& store) override {
        ReturningPlayer(store).Level(startLevel).Cash(5000).GiftProgress(startGift);
        if (newDay) store.DeleteKey(UserData::Key_Day);
    }

    // Ends the game the way the test's parameter says and starts it again on the same profile.
    void Restart() {
        const MemoryStore atKill = disk;
        backend.reset();
        world.reset();
        // A kill runs no shutdown code: whatever it would have written is not on the device.
        if (GetParam() == Stop::Kill) disk = atKill;
        PlatformServices s;
        s.seed = 29;
        s.calendar = Calendar(test::kFixtureDay);
        auto analytics = std::make_unique<MemoryAnalytics>();
        events = analytics.get();
        s.analytics = std::move(analytics);
        s.store = std::make_unique<DeviceStore>(disk);
        world = std::make_unique<World>(std::move(s));
        RegisterGameScenes(*world);
        world->LoadScene(kGameSceneIndex);
        backend = std::make_unique<HeadlessBackend>(*world);
        backend->RunFrames(2);
    }

    // Puts the level's items on the plates as a player who knows the weights does: for a normal
    // level every item, for a challenge enough to match the special item locked on the left.
    void Solve() {
        const LevelData& data = level().levelDatas.at(static_cast<size_t>(profile().PlayingLevel));
        std::vector<Item*> items;
        for (const Slot* s : slots().slots)
            if (s->item) items.push_back(s->item);
        const bool challenge = data.GameMode == GameMode::Challenge;
        auto hundredths = [](float w) { return static_cast<long>(std::lround(w * 100)); };
        const auto weights = Pool::Weights();
        const auto found = weights.find(data.SpecialItem);
        ASSERT_TRUE(!challenge || found != weights.end()) << "[" << data.SpecialItem << "]";
        const long special = challenge ? hundredths(found->second) : 0;
        // Every item left (0), right (1) or, in a challenge, kept in the row (2).
        const int ways = challenge ? 3 : 2;
        long combos = 1;
        for (size_t i = 0; i < items.size(); ++i) combos *= ways;
        for (long c = 0; c < combos; ++c) {
            long l = special, r = 0, kept = 0, code = c;
            std::vector<int> where;
            for (const Item* item : items) {
                where.push_back(static_cast<int>(code % ways));
                code /= ways;
                (where.back() == 0 ? l : where.back() == 1 ? r : kept) += hundredths(item->weight);
            }
            if (l != r || r == 0) continue;
            for (size_t i = 0; i < items.size(); ++i) {
                if (where[i] == 2) continue;
                Plate& plate = where[i] == 0 ? left() : right();
                DragToPlate(*items[i], plate);
                ASSERT_TRUE(Until([&] { return Landed(plate, items[i]); }, 4));
            }
            return;
        }
        FAIL() << "no way to balance level " << profile().PlayingLevel;
    }
    // From the menu (or a challenge's notice), plays the loaded level and wins it by hand.
    void PlayAndWin(UI_ID result) {
        if (ui().IsOpenedUI(UI_ID::Event)) {
            Seconds(0.5);
            ASSERT_TRUE(Tap("PlayButton"));
        } else {
            Seconds(0.5);
            ASSERT_TRUE(Tap("TapToStart"));
        }
        Seconds(2);
        Solve();
        ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(result); }, 5));
    }

    UI_Victory& victory() { return *ui().GetUI<UI_Victory>(UI_ID::Victory); }
    UI_ChallengeGame& challengeResult() {
        return *ui().GetUI<UI_ChallengeGame>(UI_ID::ChallengeGame);
    }
    UI_Shop& shop() { return *ui().GetUI<UI_Shop>(UI_ID::Shop); }

    // Skins owned or worn, of both kinds.
    int OwnedSkins() {
        int n = 0;
        for (int i = 0; i < 7; ++i)
            n += (profile().GetItemState(UserData::Key_ShopScale_, i) != 0) +
                 (profile().GetItemState(UserData::Key_ShopRoot_, i) != 0);
        return n;
    }

    // Weight labels a magnifier shows now.
    int WeightsShown() {
        int n = 0;
        for (const Magnifier* m : world->FindObjectsOfType<Magnifier>())
            n += m->gameObject().activeInHierarchy() ? 1 : 0;
        return n;
    }

    MemoryStore disk;
    int startLevel = 0;
    int startGift = 0;
    bool newDay = false;
};

INSTANTIATE_TEST_SUITE_P(Stops, ComeBackTest, ::testing::Values(Stop::Clean, Stop::Kill),
                         [](const auto& info) {
                             return info.param == Stop::Clean ? "Closed" : "Killed";
                         });

// ---- The result of a level ----

TEST_P(ComeBackTest, AVictoryLeftOnCollectOpensAgainWithItsRewardAndPaysItOnce) {
    PlayAndWin(UI_ID::Victory);
    ASSERT_TRUE(Until([&] { return CanTap("GetCashButton"); }, 6));
    const std::string shown = victory().cashTxt->text;
    const int reward = victory().cashReward;
    ASSERT_GT(reward, 0);

    Restart();
    EXPECT_EQ(profile().MaxLevel(), 1) << "the advance was stored with the win";
    EXPECT_EQ(profile().Cash(), 5000) << "nothing paid yet";
    EXPECT_EQ(profile().progressGift, 20);
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Victory)) << "the victory is offered again";
    EXPECT_EQ(victory().cashTxt->text, shown);
    ASSERT_TRUE(Until([&] { return CanTap("GetCashButton"); }, 6));
    EXPECT_EQ(victory().cashx3Txt->text, std::to_string(5 * reward)) << "the video's choice too";
    EXPECT_EQ(profile().progressGift, 20) << "the bar is not counted twice";
    ASSERT_TRUE(Tap("GetCashButton"));
    EXPECT_EQ(profile().Cash(), 5000 + reward) << "paid in the frame of the tap";
    EXPECT_EQ(profile().star, 1);

    Restart();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Victory));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_EQ(profile().Cash(), 5000 + reward) << "no second helping";
    EXPECT_EQ(profile().star, 1);
    EXPECT_EQ(profile().MaxLevel(), 1);
}

TEST_P(ComeBackTest, AWinEndedDuringItsDelayComesBackToItsVictory) {
    Seconds(0.5);
    ASSERT_TRUE(Tap("TapToStart"));
    Seconds(2);
    Solve();
    ASSERT_TRUE(GameManager::Instance()->IsState(GameState::MainMenu)) << "the level is won";
    ASSERT_FALSE(ui().IsOpenedUI(UI_ID::Victory)) << "still in the win's delay";

    Restart();
    EXPECT_EQ(profile().MaxLevel(), 1);
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Victory)) << "the win was decided as it happened";
    ASSERT_TRUE(Until([&] { return CanTap("GetCashButton"); }, 6));
    const int reward = victory().cashReward;
    ASSERT_TRUE(Tap("GetCashButton"));
    EXPECT_EQ(profile().Cash(), 5000 + reward);
}

class ComeBackGiftTest : public ComeBackTest {
protected:
    ComeBackGiftTest() { startGift = 80; }
};
INSTANTIATE_TEST_SUITE_P(Stops, ComeBackGiftTest, ::testing::Values(Stop::Clean, Stop::Kill),
                         [](const auto& info) {
                             return info.param == Stop::Clean ? "Closed" : "Killed";
                         });

TEST_P(ComeBackGiftTest, TheGiftOnOfferIsOfferedAgainUntilItIsTakenOrDeclined) {
    PlayAndWin(UI_ID::Victory);
    ASSERT_TRUE(Until([&] { return victory().giftGO->activeSelf(); }, 6));

    Restart();
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Victory));
    ASSERT_TRUE(Until([&] { return CanTap("OpenGiftButton"); }, 6)) << "the gift again";
    ASSERT_TRUE(Until([&] { return CanTap("MissGiftButton"); }, 6));
    ASSERT_TRUE(Tap("MissGiftButton"));

    Restart();
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Victory)) << "the reward still waits";
    ASSERT_TRUE(Until([&] { return CanTap("GetCashButton"); }, 8));
    EXPECT_FALSE(victory().giftGO->activeSelf()) << "a declined gift stays declined";
    EXPECT_EQ(profile().progressGift, 100);
}

TEST_P(ComeBackGiftTest, ATakenGiftIsNotGivenAgain) {
    PlayAndWin(UI_ID::Victory);
    ASSERT_TRUE(Until([&] { return CanTap("OpenGiftButton"); }, 6));
    VideoReady();
    ASSERT_TRUE(Tap("OpenGiftButton"));
    WatchAdvert();
    ASSERT_TRUE(Until([&] { return !victory().giftGO->activeSelf(); }, 2));
    ASSERT_EQ(OwnedSkins(), 3) << "the gift joins the two first skins";

    Restart();
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Victory));
    ASSERT_TRUE(Until([&] { return CanTap("GetCashButton"); }, 8));
    EXPECT_FALSE(victory().giftGO->activeSelf());
    EXPECT_EQ(OwnedSkins(), 3) << "no second skin";
}

class ComeBackChallengeTest : public ComeBackTest {
protected:
    ComeBackChallengeTest() { startLevel = 9; }
};
INSTANTIATE_TEST_SUITE_P(Stops, ComeBackChallengeTest, ::testing::Values(Stop::Clean, Stop::Kill),
                         [](const auto& info) {
                             return info.param == Stop::Clean ? "Closed" : "Killed";
                         });

TEST_P(ComeBackChallengeTest, AWonChallengeLeftOnItsClaimOpensAgainAndPaysItsRewardOnce) {
    PlayAndWin(UI_ID::ChallengeGame);
    ASSERT_TRUE(Until([&] { return CanTap("ClaimButton"); }, 6));
    EXPECT_EQ(challengeResult().cashTxt->text, "1000");

    Restart();
    EXPECT_TRUE(profile().GetChallengeDone(9));
    EXPECT_EQ(profile().MaxLevel(), 10);
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::ChallengeGame)) << "the claim is offered again";
    EXPECT_EQ(challengeResult().cashTxt->text, "1000");
    EXPECT_EQ(challengeResult().levelTxt->text, "LEVEL 10");
    ASSERT_TRUE(Until([&] { return CanTap("ClaimButton"); }, 6));
    ASSERT_TRUE(Tap("ClaimButton"));
    EXPECT_EQ(profile().Cash(), 6000);
    EXPECT_EQ(profile().star, 1);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));

    Restart();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::ChallengeGame));
    EXPECT_EQ(profile().Cash(), 6000) << "no second helping";
    EXPECT_EQ(profile().PlayingLevel, 10);
}

// ---- The shop's roulette ----

TEST_P(ComeBackTest, AStepBoughtOrWatchedIsKeptWhenTheGameStopsDuringTheRoulette) {
    const int ads = CatalogueAsset(*world).scaleDatas[2].ads;
    ASSERT_GE(ads, 2) << "the test wants a skin that takes more than one step";
    Seconds(0.3);
    ASSERT_TRUE(Tap("ShopButton"));
    Seconds(0.3);
    ASSERT_TRUE(Tap("ScaleItem_1"));
    const int price = shop().itemScale->cost;
    ASSERT_TRUE(Tap("OpenNewItemButton"));
    Seconds(1);
    ASSERT_TRUE(shop().rolling());

    Restart();
    EXPECT_EQ(profile().Cash(), 5000 - price) << "the price";
    EXPECT_EQ(profile().GetAdsItem(UserData::Key_Ads_Scale_, 2), 1) << "and the step it bought";

    // The video's step: watched to its end, then the game stops while the roulette runs.
    Seconds(0.3);
    ASSERT_TRUE(Tap("ShopButton"));
    Seconds(0.3);
    VideoReady();
    ASSERT_TRUE(Tap("OpenNewItemAdsButton"));
    WatchAdvert();
    Seconds(0.5);
    ASSERT_TRUE(shop().rolling());
    Restart();
    EXPECT_EQ(profile().GetAdsItem(UserData::Key_Ads_Scale_, 2), 2);
    EXPECT_EQ(profile().Cash(), 5000 - price);
}

TEST_P(ComeBackTest, AnUnlockingStepLeavesTheSkinOwnedAndWornAfterARestart) {
    Data& catalogue = CatalogueAsset(*world);
    catalogue.scaleDatas[2].ads = 1;
    Seconds(0.3);
    ASSERT_TRUE(Tap("ShopButton"));
    Seconds(0.3);
    ASSERT_TRUE(Tap("ScaleItem_1"));
    ASSERT_TRUE(Tap("OpenNewItemButton"));
    Seconds(1);
    ASSERT_TRUE(shop().rolling());
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopScale_, 2),
              static_cast<int>(ItemState::Selected));
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopScale_, 0),
              static_cast<int>(ItemState::Unlock));

    Restart();
    Data& again = CatalogueAsset(*world);
    EXPECT_EQ(again.GetCurrentScale(), &again.scaleDatas[2]) << "the balance wears it";
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopScale_, 2),
              static_cast<int>(ItemState::Selected));
}

// ---- Offers of the menu, and the magnifier ----

class ComeBackOfferTest : public ComeBackTest {
protected:
    ComeBackOfferTest() { startLevel = 7; }
};
INSTANTIATE_TEST_SUITE_P(Stops, ComeBackOfferTest, ::testing::Values(Stop::Clean, Stop::Kill),
                         [](const auto& info) {
                             return info.param == Stop::Clean ? "Closed" : "Killed";
                         });

TEST_P(ComeBackOfferTest, TheOneTimeOfferLeftUnansweredIsOfferedAgainUntilDeclined) {
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::OnlyChance));
    Restart();
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::OnlyChance)) << "offered again on the same level";
    ASSERT_TRUE(Until([&] { return CanTap("ClaimButton"); }, 6));
    ASSERT_TRUE(Tap("ClaimButton"));
    Restart();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::OnlyChance)) << "declined stays declined";
}

class ComeBackDayTest : public ComeBackTest {
protected:
    ComeBackDayTest() {
        startLevel = 3;
        newDay = true;
    }
};
INSTANTIATE_TEST_SUITE_P(Stops, ComeBackDayTest, ::testing::Values(Stop::Clean, Stop::Kill),
                         [](const auto& info) {
                             return info.param == Stop::Clean ? "Closed" : "Killed";
                         });

TEST_P(ComeBackDayTest, TheDaysGiftLeftUnclaimedIsOfferedAgainAndPaidOnce) {
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::DailyGift));
    Restart();
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::DailyGift)) << "the same day: offered again";
    EXPECT_EQ(profile().DailyCount(), 0);
    Seconds(0.5);
    ASSERT_TRUE(Tap("Day_0"));
    EXPECT_EQ(profile().Cash(), 7000) << "the day's 2000, paid as it is claimed";
    Restart();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::DailyGift));
    EXPECT_EQ(profile().Cash(), 7000);
    EXPECT_EQ(profile().DailyCount(), 1);
}

TEST_P(ComeBackDayTest, TheWeightsAMagnifierShowedShowAgainOnTheSameLevelAtNoCost) {
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::DailyGift));
    Seconds(0.5);
    ASSERT_TRUE(Tap("Day_0"));
    ASSERT_TRUE(Until([&] { return CanTap("CloseButton"); }, 3));
    ASSERT_TRUE(Tap("CloseButton"));
    Seconds(0.5);
    ASSERT_TRUE(Tap("TapToStart"));
    Seconds(1);
    ASSERT_TRUE(Tap("MagnifierButton"));
    const int labels = WeightsShown();
    ASSERT_GT(labels, 0);
    EXPECT_EQ(profile().Magnifier(), 0) << "the one a new player owns, spent";

    Restart();
    EXPECT_EQ(WeightsShown(), 0);
    Seconds(0.5);
    ASSERT_TRUE(Tap("TapToStart"));
    Seconds(0.1);
    EXPECT_EQ(WeightsShown(), labels) << "the same level shows its weights again";
    EXPECT_EQ(profile().Magnifier(), 0) << "nothing refunded, nothing spent again";

    // Won, the level takes its weights with it: the next one starts without.
    level().FinishLevel(GameResult::Win);
    ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::Victory); }, 3));
    Restart();
    ASSERT_TRUE(Until([&] { return CanTap("GetCashButton"); }, 8));
    ASSERT_TRUE(Tap("GetCashButton"));
    Seconds(0.5);
    ASSERT_TRUE(Tap("TapToStart"));
    Seconds(0.1);
    EXPECT_EQ(WeightsShown(), 0);
}

}  // namespace
}  // namespace eq

// The victory pop-up in the real game scene: the reward and its payouts, the advert's five-fold
// collect, the reveal's timing with the gift bar, the gift skin, the back key, and when
// collecting shows the between-levels advert.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/ProfileBuilder.h"
#include "gameplay/ItemManager.h"
#include "platform/OfflineAds.h"
#include "scenes/CatalogueAsset.h"
#include "services/AdsManager.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "ui/CashFly.h"
#include "ui/screens/UI_Victory.h"

namespace eq {
namespace {

class VictoryScreenTest : public test::GameFixture {
protected:
    // A returning player past the first tutorial, wearing the first skins, with the gift bar
    // at giftAtStart.
    void Prepare(KeyValueStore& store) override {
        ProfileBuilder profile = ReturningPlayer(store).GiftProgress(giftAtStart);
        if (everySkinOwned)
            profile.OwnFirst(ProfileBuilder::Scale, 7).OwnFirst(ProfileBuilder::Root, 7);
    }

    UI_Victory& victory() { return static_cast<UI_Victory&>(*ui().GetUI(UI_ID::Victory)); }

    // Plays the loaded level from the menu and wins it as the balance does; returns once the
    // level flow has opened the victory screen. With a drawn reward, the level's random draw
    // is made to give it.
    void Win(int drawn = 0) {
        PlayAndSettle();
        ASSERT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
        if (drawn) DrawNext(drawn);
        level().FinishLevel(GameResult::Win);
        ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::Victory); }, 2.5));
    }
    // Seeds the run so that the next reward drawn for the level in play is `drawn`.
    void DrawNext(int drawn) {
        const int l = profile().PlayingLevel;
        for (std::uint64_t seed = 1; seed < 1000000; ++seed) {
            RandomSource r(seed);
            if (r.Range(std::min(100 + 10 * l, 200), std::min(150 + 10 * l, 400)) == drawn) {
                world->random().Seed(seed);
                return;
            }
        }
        FAIL() << "no seed draws " << drawn;
    }
    // Seconds until cond holds (-1 if not within limit), stepping frames.
    double SecondsUntil(const std::function<bool()>& cond, double limit = 8) {
        for (int i = 0; i <= static_cast<int>(limit * 60); ++i) {
            if (cond()) return i / 60.0;
            backend->Frame();
        }
        return -1;
    }
    bool CollectShown() { return CanTap("GetCashButton") && CanTap("GetX3Button"); }
    int Events(const char* name, const char* value) {
        int n = 0;
        for (const auto& e : events->events) n += e.name == name && e.value == value;
        return n;
    }
    static int InterCalls(const test::ScopedLogCapture& log) {
        int n = 0;
        for (const auto& line : log.lines()) n += line.second == "inter";
        return n;
    }

    // Percent on the gift bar before the win. A win adds 20, so 80 is the start from which one win
    // fills it.
    int giftAtStart = 0;
    bool everySkinOwned = false;
};

// The fifth victory: the bar stands at 80 before the win.
class VictoryFullBarTest : public VictoryScreenTest {
protected:
    VictoryFullBarTest() { giftAtStart = 80; }
};

// ... and no skin is left to give.
class VictoryNothingLeftTest : public VictoryFullBarTest {
protected:
    // The base constructor has already set the bar to 80, so this adds only the owned skins.
    VictoryNothingLeftTest() { everySkinOwned = true; }
};

TEST_F(VictoryScreenTest, TheRewardIsAMultipleOf12AndCollectingPaysFourCoinsAndAStar) {
    // 143 is not a multiple of 12, so the test sees the rounding down: 143 - 11 = 132, and five
    // times that is the 660 on the advert button.
    Win(143);
    EXPECT_EQ(profile().PlayingLevel, 1) << "the profile moved on behind the screen";
    EXPECT_EQ(victory().cashReward, 132);
    EXPECT_EQ(victory().cashTxt->text, "132");
    EXPECT_EQ(victory().cashx3Txt->text, "660");
    ASSERT_TRUE(Until([&] { return CollectShown(); }, 6));

    // Balances are read before the tap, so the checks measure what this collect adds and do not
    // depend on the starting profile.
    const int cash = profile().Cash(), stars = profile().star;
    test::ScopedLogCapture log;
    ASSERT_TRUE(Tap("GetCashButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Victory));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_EQ(ui().BackTopUI(), ui().GetUI(UI_ID::MainMenu));
    EXPECT_EQ(slots().Count(), static_cast<int>(level().levelDatas[1].Items.size()))
        << "the next level is laid out";
    EXPECT_EQ(Flying("UI/Coin"), 4);
    EXPECT_EQ(Flying("UI/Star"), 1);
    EXPECT_EQ(InterCalls(log), 1) << "the between-levels advert is asked for";

    // The flying coins were counted before time moved on; now they land one by one, 4 x 33 = 132.
    ExpectCoins(CashRises(4), 33, 132);
    EXPECT_EQ(profile().Cash(), cash + 132);
    EXPECT_EQ(profile().star, stars + 1);
}

TEST_F(VictoryScreenTest, TheAdvertPaysFiveTimesInTenCoinsAndNoBetweenLevelsAdvert) {
    Win(143);
    ASSERT_TRUE(Until([&] { return CollectShown(); }, 6));
    ASSERT_TRUE(AdsManager::Instance()->IsRewardVideoAvailable());
    const int cash = profile().Cash(), stars = profile().star;
    test::ScopedLogCapture log;
    ASSERT_TRUE(Tap("GetX3Button"));
    WatchAdvert();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Victory)) << "paid in the frame the video closes";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_EQ(slots().Count(), static_cast<int>(level().levelDatas[1].Items.size()));
    EXPECT_EQ(Flying("UI/Coin"), 10);
    EXPECT_EQ(Events("Show_Ads", "Reward"), 1);

    ExpectCoins(CashRises(4), 66, 660);
    EXPECT_EQ(profile().Cash(), cash + 660);
    EXPECT_EQ(profile().star, stars + 1);
    EXPECT_EQ(InterCalls(log), 0);
}

TEST_F(VictoryScreenTest, WithoutAnyAdvertTheFiveFoldButtonDoesNothing) {
    ads().SetRewardedFill(false);
    ads().SetInterstitialFill(false);
    Win();
    ASSERT_TRUE(Until([&] { return CollectShown(); }, 6));
    const int cash = profile().Cash();
    ASSERT_TRUE(Tap("GetX3Button"));
    Seconds(1);
    EXPECT_TRUE(CollectShown()) << "the screen stays as it was";
    EXPECT_EQ(profile().Cash(), cash);
    ASSERT_TRUE(Tap("GetCashButton")) << "collecting still works";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
}

TEST_F(VictoryScreenTest, TheBannerThenTheBarCountsToTwentyAndTheCollectButtonsFollow) {
    Win();
    EXPECT_EQ(world->store().GetInt(UserData::Key_ProgressGift, -1), 20) << "saved at once";
    EXPECT_TRUE(victory().dowbleGO->activeSelf());
    EXPECT_FALSE(victory().mainGO->activeSelf());
    EXPECT_FALSE(victory().cashGO->activeSelf());

    // The banner for 2 s, then the count: 0 % to 20 %, a point every 0.05 s.
    const double banner = SecondsUntil([&] { return victory().mainGO->activeSelf(); });
    EXPECT_NEAR(banner, 2.0, 0.05);
    EXPECT_FALSE(victory().dowbleGO->activeSelf());
    std::vector<std::string> shown{victory().fillTxt->text};
    // The condition also records each new text as it is polled. A point lasts 0.05 s, or three
    // frames, so polling every frame misses none, and 20 points take 1.0 s.
    const double count = SecondsUntil([&] {
        if (shown.back() != victory().fillTxt->text) shown.push_back(victory().fillTxt->text);
        return victory().fillTxt->text == "20%";
    });
    std::vector<std::string> expected;
    for (int v = 0; v <= 20; ++v) expected.push_back(std::to_string(v) + "%");
    EXPECT_EQ(shown, expected);
    EXPECT_NEAR(count, 1.0, 0.05);
    EXPECT_FLOAT_EQ(victory().fillImg->fillAmount, 0.2f);

    // The last point's wait, then 1.5 s; no gift at 20.
    const double collect = SecondsUntil([&] { return victory().cashGO->activeSelf(); });
    EXPECT_NEAR(collect, 1.55, 0.05);
    EXPECT_FALSE(victory().giftGO->activeSelf());
    EXPECT_TRUE(CollectShown());
}

TEST_F(VictoryFullBarTest, ItOffersASkinWithTheDeclineLaterAndTheNextVictoryStartsAtZero) {
    Win();
    EXPECT_EQ(world->store().GetInt(UserData::Key_ProgressGift, -1), 100);
    ASSERT_TRUE(Until([&] { return victory().mainGO->activeSelf(); }, 2.1));
    EXPECT_EQ(victory().fillTxt->text, "80%");

    const double offer = SecondsUntil([&] { return victory().giftGO->activeSelf(); });
    // The count covers 80 to 100 with both ends included, so 21 x 0.05 s = 1.05 s.
    EXPECT_NEAR(offer, 1.05, 0.05) << "21 points counted";
    EXPECT_EQ(victory().fillTxt->text, "0%");
    EXPECT_FLOAT_EQ(victory().fillImg->fillAmount, 0);
    EXPECT_TRUE(CanTap("OpenGiftButton"));
    EXPECT_FALSE(victory().missGiftGO->activeSelf());
    EXPECT_NEAR(SecondsUntil([&] { return victory().missGiftGO->activeSelf(); }), 3.0, 0.05);
    EXPECT_FALSE(victory().cashGO->activeSelf());
    // Measured from the moment the decline button appeared, so the collect panel comes about 4.5 s
    // after the offer.
    EXPECT_NEAR(SecondsUntil([&] { return victory().cashGO->activeSelf(); }), 1.5, 0.05);
    EXPECT_FALSE(CanTap("GetCashButton")) << "the offer lies over the collect buttons";

    // Asking with false leaves the skin ungiven, so getting the same pointer after the decline
    // shows that it is still next in line.
    const ItemData* offered = ItemManager::Instance()->CollectItem(false);
    ASSERT_TRUE(Tap("MissGiftButton"));
    EXPECT_FALSE(victory().giftGO->activeSelf());
    ASSERT_TRUE(Tap("GetCashButton"));
    EXPECT_EQ(ItemManager::Instance()->CollectItem(false), offered) << "nothing was given";

    Win();
    // The full bar starts over: 0 + 20, not 100 + 20.
    EXPECT_EQ(world->store().GetInt(UserData::Key_ProgressGift, -1), 20);
    ASSERT_TRUE(Until([&] { return victory().mainGO->activeSelf(); }, 2.1));
    EXPECT_EQ(victory().fillTxt->text, "0%");
    ASSERT_TRUE(Until([&] { return victory().cashGO->activeSelf(); }, 3));
    EXPECT_EQ(victory().fillTxt->text, "20%");
    EXPECT_FALSE(victory().giftGO->activeSelf());
}

TEST_F(VictoryFullBarTest,
       TheGiftAdvertEquipsTheSkinAndOnlyThatVictorySkipsTheBetweenLevelsAdvert) {
    Win();
    ASSERT_TRUE(Until([&] { return victory().giftGO->activeSelf(); }, 4));
    const Data& catalogue = CatalogueAsset(*world);
    // The cast gives null if the offer is a scale skin, and the assertion then stops the test
    // before offered->avata is read.
    const auto* offered =
        dynamic_cast<const RootData*>(ItemManager::Instance()->CollectItem(false));
    ASSERT_NE(offered, nullptr) << "as many root skins as scale skins left: a root skin";
    EXPECT_EQ(victory().newItemImage->sprite, offered->avata);
    ASSERT_TRUE(AdsManager::Instance()->IsRewardVideoAvailable());

    ASSERT_TRUE(Tap("OpenGiftButton"));
    WatchAdvert();
    Seconds(0.15);
    EXPECT_FALSE(victory().giftGO->activeSelf());
    EXPECT_EQ(catalogue.GetCurrentRoot(), offered) << "given and equipped";
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopRoot_, 0), 1) << "the old one is owned";
    EXPECT_EQ(Events("Show_Ads", "Reward"), 1);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::Victory)) << "the gift does not collect";

    {
        // The block ends this capture before the second win, so each victory's requests are
        // counted on their own.
        test::ScopedLogCapture log;
        ASSERT_TRUE(Until([&] { return CollectShown(); }, 6));
        ASSERT_TRUE(Tap("GetCashButton"));
        EXPECT_EQ(InterCalls(log), 0) << "the gift's advert was this victory's advert";
    }
    Win();
    ASSERT_TRUE(Until([&] { return CollectShown(); }, 6));
    test::ScopedLogCapture log;
    ASSERT_TRUE(Tap("GetCashButton"));
    EXPECT_EQ(InterCalls(log), 1) << "the next victory asks for it again";
}

TEST_F(VictoryNothingLeftTest, TheGiftIsCashSaysSoAndTheAdvertPaysIt) {
    // The fifth victory with every skin owned: the gift is cash, and the panel says how much.
    Win();
    ASSERT_TRUE(Until([&] { return victory().giftGO->activeSelf(); }, 4));
    EXPECT_EQ(victory().newItemImage->sprite, "UI/Coin");
    EXPECT_EQ(victory().giftTitleTxt->text, "CASH GIFT!");
    EXPECT_TRUE(victory().giftCashGO->activeInHierarchy());
    EXPECT_EQ(victory().giftCashTxt->text, "1500");

    // Taken for an advert watched to the end: 1500 in 4 coins of 375; no skin changes.
    const Data& catalogue = CatalogueAsset(*world);
    // The worn skins are noted before the gift is taken, so the closing comparisons can show that
    // cash replaced a skin instead of coming with one.
    const ScaleData* scale = catalogue.GetCurrentScale();
    const RootData* root = catalogue.GetCurrentRoot();
    const int cash = profile().Cash();
    ASSERT_TRUE(Tap("OpenGiftButton"));
    WatchAdvert();
    Seconds(0.15);
    EXPECT_FALSE(victory().giftGO->activeSelf());
    EXPECT_EQ(Flying("UI/Coin"), 4);
    ExpectCoins(CashRises(4), 375, 1500);
    EXPECT_EQ(profile().Cash(), cash + 1500);
    EXPECT_EQ(catalogue.GetCurrentScale(), scale);
    EXPECT_EQ(catalogue.GetCurrentRoot(), root);
}

TEST_F(VictoryFullBarTest, AGiftSkinIsNamedAndShowsNoAmount) {
    Win();
    ASSERT_TRUE(Until([&] { return victory().giftGO->activeSelf(); }, 4));
    EXPECT_EQ(victory().giftTitleTxt->text, "NEW SKIN!");
    EXPECT_NE(victory().newItemImage->sprite, "UI/Coin");
    EXPECT_FALSE(victory().giftCashGO->activeInHierarchy());
}

TEST_F(VictoryScreenTest, TheBackKeyDuringTheBannerCollectsAtOnceAndStopsTheReveal) {
    HearSounds();
    Win(143);
    // Half a second is well inside the 2 s banner, so the key arrives before the main panel, its
    // count and the collect buttons.
    Seconds(0.5);
    const int cash = profile().Cash();
    backend->Back();
    Frames(1);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Victory));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_EQ(Flying("UI/Coin"), 4);
    ExpectCoins(CashRises(4), 33, 132);
    EXPECT_EQ(profile().Cash(), cash + 132);
    EXPECT_EQ(Plays("SFX_Win"), 0) << "the reveal never reached the main panel";
    EXPECT_TRUE(victory().dowbleGO->activeSelf()) << "left as the banner showed";
    EXPECT_FALSE(victory().cashGO->activeSelf());
}

TEST_F(VictoryScreenTest, AFiveFoldAdvertClosedEarlyAndStartedLaterPaysNothing) {
    Win(143);
    ASSERT_TRUE(Until([&] { return CollectShown(); }, 6));
    ASSERT_TRUE(Tap("GetX3Button"));
    ASSERT_TRUE(Until([&] { return ads().report().showing.has_value(); }, 2));
    ads().CloseAdvert();  // before it paid
    Frames(2);
    EXPECT_TRUE(AdsManager::Instance()->endVideoAction.valid()) << "left pending";
    EXPECT_TRUE(CollectShown());
    const int cash = profile().Cash();
    ASSERT_TRUE(Tap("GetCashButton"));
    CashRises(4);
    ASSERT_EQ(profile().Cash(), cash + 132);

    // Some later interstitial starts the pending continuation.
    InterstitialRunsThePending();
    Seconds(3);
    EXPECT_EQ(profile().Cash(), cash + 132) << "no second payout";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_EQ(Events("Show_Ads", "Reward"), 0);
}

}  // namespace
}  // namespace eq

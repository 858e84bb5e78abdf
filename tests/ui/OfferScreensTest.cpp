// The one-time skin offer and the cash offer in the real game scene, driven by taps as a finger
// would: the offer previews the skin its video grants (or a gift when none is left, then paying
// 1500 cash), declines after 4 s, pays at once when closed during the reveal and opens once per
// level; the cash offer pays 2000 per video in 4 coins, raises the cash event with its last coin
// and stays open. Without any advert both buttons do nothing.
#include <string>
#include <vector>

#include "data/Data.h"
#include "platform/OfflineAds.h"
#include "scenes/CatalogueAsset.h"
#include "services/AdsManager.h"
#include "support/GameFixture.h"
#include "ui/CashFly.h"
#include "ui/screens/UI_CashAds.h"
#include "ui/screens/UI_GetNowOnlyChance.h"

namespace eq {
namespace {

constexpr int kLocked = static_cast<int>(ItemState::Lock);
constexpr int kOwned = static_cast<int>(ItemState::Unlock);
constexpr int kEquipped = static_cast<int>(ItemState::Selected);

class OfferTestBase : public test::GameFixture {
protected:
    Data& catalogue() { return CatalogueAsset(*world); }
    void Back() {
        backend->Back();
        Frames(1);
    }
    int RewardReports() {
        int n = 0;
        for (const auto& e : events->events) n += e.name == "Show_Ads" && e.value == "Reward";
        return n;
    }
};

// ==== The one-time offer ====

class OnlyChanceTest : public OfferTestBase {
protected:
    // A returning player, wearing the first skins, back on level index 7: the menu opens the
    // offer at start-up.
    void Prepare(KeyValueStore& store) override { ReturningPlayer(store).Level(7); }

    UI_GetNowOnlyChance& offer() {
        return *static_cast<UI_GetNowOnlyChance*>(ui().GetUI(UI_ID::OnlyChance));
    }
    // Opens the offer afresh and lets it pop in.
    void Reopen() {
        if (ui().IsOpenedUI(UI_ID::OnlyChance)) offer().Close();
        ui().OpenUI(UI_ID::OnlyChance);
        Seconds(0.3);
    }
    int Scale(int i) { return profile().GetItemState(UserData::Key_ShopScale_, i); }
    int Root(int i) { return profile().GetItemState(UserData::Key_ShopRoot_, i); }
    void OwnEverySkin() {
        for (int i = 1; i < static_cast<int>(catalogue().scaleDatas.size()); ++i)
            profile().SetItemData(UserData::Key_ShopScale_, i, kOwned);
        for (int i = 1; i < static_cast<int>(catalogue().rootDatas.size()); ++i)
            profile().SetItemData(UserData::Key_ShopRoot_, i, kOwned);
    }
    int Opened() { return offer().anim->triggerCount(UI_GetNowOnlyChance::ANIM); }
    // Takes the offer with a video and waits for the grant (0.1 s after the video).
    void TakeOffer() {
        VideoReady();
        const int before = Opened();
        ASSERT_TRUE(Tap("GetNowButton"));
        WatchAdvert();
        ASSERT_TRUE(Until([&] { return Opened() == before + 1; }, 1)) << "the prize opens";
    }
};

TEST_F(OnlyChanceTest, TheVideoGrantsAndEquipsTheVerySkinThePreviewShowed) {
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::OnlyChance)) << "the menu opened it at level index 7";
    struct Case {
        const char* what;
        std::vector<int> ownedRoots;  // root skins owned before the offer opens
        bool scale;                   // the skin expected is a scale skin ...
        int index;                    // ... or a root skin of this index
    };
    // Six of each kind locked: a tie goes to the root skins, first in their order (4). With
    // three root skins owned, the scale skins have more left: the first in theirs (2).
    for (const Case& c : {Case{"tie", {}, false, 4}, Case{"more scales", {2, 6}, true, 2}}) {
        SCOPED_TRACE(c.what);
        for (int i : c.ownedRoots) profile().SetItemData(UserData::Key_ShopRoot_, i, kOwned);
        Reopen();
        const std::string picture =
            c.scale ? catalogue().scaleDatas[c.index].avatar : catalogue().rootDatas[c.index].avata;
        EXPECT_EQ(offer().itemImg->sprite, picture);
        ASSERT_EQ(c.scale ? Scale(c.index) : Root(c.index), kLocked) << "only a preview";

        const int reports = RewardReports();
        TakeOffer();
        // Granted and equipped at once, before the reveal; the one worn before is kept.
        EXPECT_EQ(c.scale ? Scale(c.index) : Root(c.index), kEquipped);
        EXPECT_EQ(c.scale ? Scale(0) : Root(0), kOwned);
        if (c.scale)
            EXPECT_EQ(catalogue().GetCurrentScale(), &catalogue().scaleDatas[c.index]);
        else
            EXPECT_EQ(catalogue().GetCurrentRoot(), &catalogue().rootDatas[c.index]);
        EXPECT_EQ(offer().sprite, picture);
        EXPECT_EQ(RewardReports(), reports + 1);
        EXPECT_FALSE(CanTap("GetNowButton")) << "taken once: no second skin for a second video";

        // The prize shows 0.7 s after it opened, and pays no cash.
        Seconds(0.6);
        EXPECT_EQ(offer().anim->currentState(), UI_GetNowOnlyChance::ANIM);
        Seconds(0.15);
        EXPECT_EQ(offer().itemImg->sprite, picture);
        Seconds(2);
        EXPECT_EQ(profile().Cash(), 0);
        EXPECT_EQ(Flying("UI/Coin"), 0);
        ASSERT_TRUE(Until([&] { return CanTap("ClaimButton"); }, 4));
        ASSERT_TRUE(Tap("ClaimButton"));
        EXPECT_FALSE(ui().IsOpenedUI(UI_ID::OnlyChance));
    }
}

TEST_F(OnlyChanceTest, WithEverySkinOwnedThePreviewIsTheGiftAndTheVideoPays1500InFourCoins) {
    OwnEverySkin();
    Reopen();
    EXPECT_EQ(offer().itemImg->sprite, offer().nothingSpr);
    EXPECT_FALSE(offer().nothingSpr.empty());
    EXPECT_NE(offer().nothingSpr, offer().cashSpr);

    TakeOffer();
    EXPECT_EQ(offer().sprite, offer().cashSpr);
    EXPECT_EQ(Scale(0), kEquipped) << "nothing changes hands";
    EXPECT_EQ(Root(0), kEquipped);
    Seconds(0.75);
    EXPECT_EQ(offer().itemImg->sprite, offer().cashSpr) << "the cash shows after 0.7 s";
    EXPECT_EQ(Flying("UI/Coin"), 0) << "and pays 0.3 s later";
    ASSERT_TRUE(Until([&] { return Flying("UI/Coin") > 0; }, 0.4));
    EXPECT_EQ(Flying("UI/Coin"), 4);
    const std::vector<int> steps = CashSteps(1500);
    EXPECT_TRUE(PaidInCoins(steps, 375, 1500)) << testing::PrintToString(steps);
    Seconds(2);
    EXPECT_EQ(profile().Cash(), 1500);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::OnlyChance)) << "the player closes it";
}

TEST_F(OnlyChanceTest, TheDeclineShowsFourSecondsAfterEachOpeningAndClosesTheOffer) {
    Reopen();
    Seconds(3.5);
    EXPECT_FALSE(CanTap("ClaimButton"));
    EXPECT_TRUE(CanTap("GetNowButton"));
    Seconds(0.3);
    ASSERT_TRUE(Tap("ClaimButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::OnlyChance));
    EXPECT_EQ(Root(4), kLocked) << "declined: nothing granted";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));

    // Each opening waits again; the back key declines even before the control shows.
    Reopen();
    EXPECT_FALSE(offer().lostItGO->activeSelf());
    ASSERT_EQ(ui().BackTopUI(), &offer());
    Back();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::OnlyChance));
    EXPECT_EQ(Root(4), kLocked);
}

// The video was watched: closing during the reveal keeps a granted skin and pays the cash at
// once, and only once.
TEST_F(OnlyChanceTest, ClosingDuringTheRevealKeepsTheSkinAndPaysTheCashAtOnce) {
    struct Case {
        bool everyOwned;
        double closeAfter;  // seconds after the prize opened
    };
    for (const Case c : {Case{false, 0.3}, Case{true, 0.3}, Case{true, 0.85}}) {
        SCOPED_TRACE(testing::Message() << c.everyOwned << " " << c.closeAfter);
        if (c.everyOwned) OwnEverySkin();
        Reopen();
        Seconds(4);  // the decline shows
        const int cash = profile().Cash();
        TakeOffer();
        Seconds(c.closeAfter);
        ASSERT_TRUE(Tap("ClaimButton"));
        Seconds(3);
        EXPECT_EQ(profile().Cash(), cash + (c.everyOwned ? 1500 : 0));
        EXPECT_EQ(Flying("UI/Coin"), 0);
        if (!c.everyOwned) {
            EXPECT_EQ(Root(4), kEquipped) << "the skin was granted before the reveal";
        }
    }
}

TEST_F(OnlyChanceTest, ReturningToTheMenuOnTheSameLevelDoesNotOpenItAgain) {
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::OnlyChance));
    EXPECT_EQ(profile().store().GetInt(UserData::Key_OnlyChance, 0), 7);
    Seconds(4.1);
    ASSERT_TRUE(Tap("ClaimButton"));
    Seconds(0.3);
    ASSERT_TRUE(Tap("TapToStart"));
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
    ASSERT_TRUE(Tap("SettingButton"));
    Seconds(0.3);
    ASSERT_TRUE(Tap("HomeButton"));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_EQ(profile().PlayingLevel, 7);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::OnlyChance));
}

TEST_F(OnlyChanceTest, WithoutAnyAdvertTheOfferButtonDoesNothing) {
    ads().SetRewardedFill(false);
    ads().SetInterstitialFill(false);
    Seconds(6);  // past the time the adverts would have loaded
    ASSERT_TRUE(Tap("GetNowButton"));
    Seconds(1);
    EXPECT_FALSE(ads().report().showing.has_value());
    EXPECT_FALSE(AdsManager::Instance()->endVideoAction.valid());
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::OnlyChance));
    EXPECT_TRUE(CanTap("GetNowButton"));
    EXPECT_EQ(Root(4), kLocked);
    EXPECT_EQ(Opened(), 0);
    EXPECT_EQ(RewardReports(), 0);
}

TEST_F(OnlyChanceTest, AVideoClosedEarlyAndStartedByALaterAdvertGrantsNothing) {
    VideoReady();
    ASSERT_TRUE(Tap("GetNowButton"));
    Seconds(1);
    ads().CloseAdvert();  // before it earned its reward: the continuation stays pending
    Frames(2);
    ASSERT_TRUE(AdsManager::Instance()->endVideoAction.valid());
    ASSERT_TRUE(Until([&] { return CanTap("ClaimButton"); }, 5));
    ASSERT_TRUE(Tap("ClaimButton"));

    // An interstitial later starts the old continuation.
    ASSERT_TRUE(Until([] { return AdsManager::Instance()->IsInterAvailable(); }, 5));
    AdsManager::Instance()->ShowInterAd(std::function<void()>{});
    ASSERT_TRUE(Until([] { return !AdsManager::Instance()->endVideoAction.valid(); }, 2));
    ASSERT_TRUE(Until([&] { return ads().report().closable; }, 5));
    ads().CloseAdvert();
    Seconds(2);
    EXPECT_EQ(Root(4), kLocked);
    EXPECT_EQ(Scale(2), kLocked);
    EXPECT_EQ(profile().Cash(), 0);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::OnlyChance));
    EXPECT_EQ(RewardReports(), 0);
}

// ==== The cash offer ====

class CashAdsTest : public OfferTestBase {
protected:
    // A returning player on the fourth level: nothing opens over the menu.
    void Prepare(KeyValueStore& store) override { ReturningPlayer(store).Level(3); }
    UI_CashAds& offer() { return *static_cast<UI_CashAds*>(ui().GetUI(UI_ID::CashAds)); }
    // Opens the offer from the HUD's cash counter, as the player does.
    void OpenFromHud() {
        ASSERT_TRUE(Tap("CashButton"));
        ASSERT_TRUE(ui().IsOpenedUI(UI_ID::CashAds));
        Seconds(0.3);
    }
};

TEST_F(CashAdsTest, EachVideoPays2000InFourCoinsAndTheLastCoinRaisesTheCashEvent) {
    // The cash the profile holds each time the event is raised.
    std::vector<int> heard;
    GameManager::Instance()->OnChangeCashEvent.Add([&] { heard.push_back(profile().Cash()); });
    OpenFromHud();
    VideoReady();
    for (int video = 1; video <= 2; ++video) {
        SCOPED_TRACE(video);
        ASSERT_TRUE(Tap("AdsButton"));
        EXPECT_EQ(profile().Cash(), 2000 * (video - 1)) << "nothing before the video closes";
        WatchAdvert();
        ASSERT_TRUE(Until([&] { return Flying("UI/Coin") > 0; }, 1)) << "0.1 s after the video";
        EXPECT_EQ(Flying("UI/Coin"), 4);
        const std::vector<int> steps = CashSteps(2000 * video);
        EXPECT_TRUE(PaidInCoins(steps, 500, 2000 * video)) << testing::PrintToString(steps);
        Frames(1);
        std::vector<int> expected;
        for (int i = 1; i <= video; ++i) expected.push_back(2000 * i);
        EXPECT_EQ(heard, expected) << "once, with the last coin";
        EXPECT_EQ(RewardReports(), video);
        // It stays open for another video.
        EXPECT_TRUE(ui().IsOpenedUI(UI_ID::CashAds));
        VideoReady();
        EXPECT_TRUE(CanTap("AdsButton"));
    }
    Seconds(2);
    EXPECT_EQ(profile().Cash(), 4000);
}

TEST_F(CashAdsTest, TheCloseButtonAndTheBackKeyCloseItAndWithoutAdvertsItPaysNothing) {
    OpenFromHud();
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::CashAds));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));

    OpenFromHud();
    ASSERT_EQ(ui().BackTopUI(), &offer());
    Back();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::CashAds));

    ads().SetRewardedFill(false);
    ads().SetInterstitialFill(false);
    Seconds(6);
    OpenFromHud();
    ASSERT_TRUE(Tap("AdsButton"));
    Seconds(2);
    EXPECT_FALSE(ads().report().showing.has_value());
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::CashAds));
    EXPECT_EQ(profile().Cash(), 0);
    EXPECT_EQ(RewardReports(), 0);
}

}  // namespace
}  // namespace eq

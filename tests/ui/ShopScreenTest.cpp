// The skin shop in the real game scene, driven through its buttons: the roulette over the locked
// entries and the target it lands on, unlocking by steps paid with cash or videos, the cash
// offer when the cash is short, confetti for balance skins, the notices following the cash, the
// page and entry each opening starts on, what closing puts back, and a shop whose page has
// nothing left to unlock.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/Data.h"
#include "data/ProfileBuilder.h"
#include "gameplay/CameraMain.h"
#include "gameplay/ItemManager.h"
#include "platform/OfflineAds.h"
#include "scenes/CatalogueAsset.h"
#include "services/AdsManager.h"
#include "support/GameFixture.h"
#include "ui/UI_Static.h"
#include "ui/UiProbe.h"
#include "ui/screens/UI_Shop.h"
#include "ui/screens/UI_ShopItem.h"

namespace eq {
namespace {

constexpr int kOwned = static_cast<int>(ItemState::Unlock);
constexpr int kWorn = static_cast<int>(ItemState::Selected);
// The whole roulette: fifteen hops, then the target chosen three times.
constexpr size_t kChoices = UI_Shop::kRouletteHops + 3;

class ShopScreenTest : public test::GameFixture {
protected:
    // A returning player wearing the first skins, with startCash and the skins listed owned.
    void Prepare(KeyValueStore& store) override {
        ProfileBuilder profile = ReturningPlayer(store).Cash(startCash);
        for (int i : ownedScales) profile.Own(ProfileBuilder::Scale, i);
        for (int i : ownedRoots) profile.Own(ProfileBuilder::Root, i);
    }

    UI_Shop& shop() { return static_cast<UI_Shop&>(*ui().GetUI(UI_ID::Shop)); }
    UI_MainMenu& menu() { return static_cast<UI_MainMenu&>(*ui().GetUI(UI_ID::MainMenu)); }
    Data& catalogue() { return CatalogueAsset(*world); }
    CameraMain& cameraMain() { return *CameraMain::Instance(); }

    // From the menu, as the player does, once the shop's entrance is over.
    void OpenShop() {
        Seconds(0.3);
        ASSERT_TRUE(Tap("ShopButton"));
        Seconds(0.3);
    }
    int Scale(int i) { return profile().GetItemState(UserData::Key_ShopScale_, i); }
    int Root(int i) { return profile().GetItemState(UserData::Key_ShopRoot_, i); }
    int ScaleSteps(int i) { return profile().GetAdsItem(UserData::Key_Ads_Scale_, i); }
    int RootSteps(int i) { return profile().GetAdsItem(UserData::Key_Ads_Root_, i); }

    // Taps the named button (a step's button, or the advert's close that starts a video's
    // step) and runs frames until the roulette is over, noting the entry chosen at each of its
    // choices: every choice clicks, and so do the touch-blocking screen's opening and closing,
    // which are left out. Needs the sounds heard (HearSounds).
    std::vector<int> RollFrom(std::string_view button) {
        std::vector<int> chosen;
        Seconds(UI_Canvas::kTapGuard);  // the shop uncovered by the last roulette's block
        const auto spot = UiProbe::FindButton(*world, button);
        EXPECT_TRUE(spot && !spot->covered) << button;
        if (!spot) return chosen;
        backend->Press(spot->center);
        Frames(1);
        backend->Release(spot->center);
        int clicks = Plays("SFX_Click");
        bool blocked = false;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            Frames(1);
            int choices = Plays("SFX_Click") - clicks;
            clicks += choices;
            if (ui().IsOpenedUI(UI_ID::BlockRaycast) != blocked) {
                blocked = !blocked;
                --choices;
            }
            // Nothing of the shop can be touched while it rolls.
            if (blocked && chosen.size() == 1) {
                EXPECT_FALSE(CanTap("CloseButton"));
            }
            if (choices > 0 && chosen.size() < kChoices)
                chosen.push_back(scaleShown() ? shop().itemScale->ID : shop().itemRoot->ID);
            if (!blocked && !shop().rolling()) break;
        }
        EXPECT_FALSE(shop().rolling()) << "the roulette ended";
        EXPECT_FALSE(ui().IsOpenedUI(UI_ID::BlockRaycast));
        return chosen;
    }
    bool scaleShown() { return shop().scaleContent->activeSelf(); }

    // Checks one roulette's choices: hops over the locked entries, never the same twice in a
    // row while two or more are locked, then three times the target.
    static void ExpectRoulette(const std::vector<int>& chosen, const std::set<int>& locked,
                               int target) {
        ASSERT_EQ(chosen.size(), kChoices);
        for (size_t i = 0; i < UI_Shop::kRouletteHops; ++i) {
            EXPECT_TRUE(locked.count(chosen[i])) << "hop " << i << " on " << chosen[i];
            if (i > 0 && locked.size() > 1) {
                EXPECT_NE(chosen[i], chosen[i - 1]) << "hop " << i << " repeats";
            }
        }
        for (size_t i = UI_Shop::kRouletteHops; i < kChoices; ++i)
            EXPECT_EQ(chosen[i], target) << "landing " << i;
    }

    // Taps the video step's button and watches the advert to its end.
    void StepByVideo() {
        VideoReady();
        ASSERT_TRUE(Tap("OpenNewItemAdsButton"));
        WatchAdvert();
    }
    // Waits for the roulette and its step to be over.
    void SettleRoulette() {
        ASSERT_TRUE(Until([&] { return !shop().rolling(); }, 6));
        Frames(1);
    }
    int ConfettiPlays() {
        int n = 0;
        for (const ParticleSystem* fx : world->FindObjectsOfType<ParticleSystem>())
            n += fx->playCount();
        return n;
    }
    int Events(const char* name, const char* value) {
        int n = 0;
        for (const auto& e : events->events) n += e.name == name && e.value == value;
        return n;
    }

    int startCash = 20000;
    std::vector<int> ownedScales, ownedRoots;
};

// Every skin but one of each kind owned: balance skin 4 and stand 6 are the last locked ones.
class ShopOneLockedTest : public ShopScreenTest {
protected:
    ShopOneLockedTest() {
        ownedScales = {1, 2, 3, 5, 6};
        ownedRoots = {1, 2, 3, 4, 5};
    }
};

// Every balance skin owned; the stands still to unlock.
class ShopScalesOwnedTest : public ShopScreenTest {
protected:
    ShopScalesOwnedTest() { ownedScales = {1, 2, 3, 4, 5, 6}; }
};

// ---- The roulette ----

TEST_F(ShopScreenTest, TheRouletteHopsOverLockedEntriesWithoutRepeatsThenLandsOnTheTarget) {
    HearSounds();
    // Made by an earlier level end, so it lies under the shop on the canvas until the roulette
    // raises it.
    ui().OpenUI(UI_ID::BlockRaycast)->Close();
    // Balance skin 2 comes first in the unlock order; it must stay locked through the draws.
    catalogue().scaleDatas[2].ads = 100;
    OpenShop();
    ASSERT_TRUE(Tap("ScaleItem_1"));
    const std::set<int> locked{1, 2, 3, 4, 5, 6};
    for (int seed : {1, 2, 3, 4}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        world->random().Seed(static_cast<std::uint64_t>(seed));
        ExpectRoulette(RollFrom("OpenNewItemButton"), locked, 2);
        EXPECT_EQ(shop().itemScale, shop().scales[2]);
        EXPECT_TRUE(shop().scales[2]->selectedGO->activeSelf()) << "the target stays chosen";
        EXPECT_EQ(ScaleSteps(2), seed);
        EXPECT_EQ(shop().openAdsTxt->text, std::to_string(seed) + "/100");
        EXPECT_EQ(ScaleSteps(1), 0) << "the step goes to the target, not the paid-for entry";
        Seconds(UI_Canvas::kTapGuard);
        EXPECT_TRUE(CanTap("CloseButton")) << "the shop takes touches again";
    }
}

TEST_F(ShopOneLockedTest, WithOneLockedEntryEveryChoiceOfTheRouletteIsIt) {
    HearSounds();
    catalogue().scaleDatas[4].ads = 5;
    catalogue().rootDatas[6].ads = 5;
    OpenShop();
    struct Case {
        const char* tab;
        const char* entry;
        int locked;
    } cases[] = {{"ScaleButton", "ScaleItem_4", 4}, {"RootButton", "RootItem_6", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(Tap(c.tab));
        ASSERT_TRUE(Tap(c.entry));
        ExpectRoulette(RollFrom("OpenNewItemButton"), {c.locked}, c.locked);
    }
    EXPECT_EQ(ScaleSteps(4), 1);
    EXPECT_EQ(RootSteps(6), 1);
}

// ---- Unlocking ----

TEST_F(ShopScreenTest, AVideoStepEachUntilTheRecordsCountUnlocksAndEquipsTheTarget) {
    struct Case {
        int ads;
        std::vector<std::string> counts;  // openAdsTxt after each step
    } cases[] = {{1, {"1/1"}}, {3, {"1/3", "2/3", "3/3"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("ads " + std::to_string(c.ads));
        // The next balance skin of the unlock order each time: 2, then 5.
        const int target = c.ads == 1 ? 2 : 5;
        const int worn = c.ads == 1 ? 0 : 2;
        catalogue().scaleDatas[static_cast<size_t>(target)].ads = c.ads;
        OpenShop();
        const int rewards = Events("Show_Ads", "Reward");
        const int beam = ItemManager::Instance()->pivoteScaleGO()->GetInstanceID();
        for (size_t step = 0; step < c.counts.size(); ++step) {
            StepByVideo();
            EXPECT_TRUE(shop().rolling()) << "the advert's continuation starts the roulette";
            SettleRoulette();
            EXPECT_EQ(shop().openAdsTxt->text, c.counts[step]);
            EXPECT_EQ(ScaleSteps(target), static_cast<int>(step) + 1);
            const bool last = step + 1 == c.counts.size();
            EXPECT_EQ(Scale(target), last ? kWorn : 0) << "step " << step;
            EXPECT_EQ(Events("Show_Ads", "Reward"), rewards + (last ? 1 : 0))
                << "reported once, when the skin unlocks";
        }
        EXPECT_EQ(Scale(worn), kOwned) << "the skin worn before is owned";
        EXPECT_FALSE(shop().scales[static_cast<size_t>(target)]->lockGO->activeSelf());
        EXPECT_EQ(shop().itemScaleSelected, shop().scales[static_cast<size_t>(target)]);
        EXPECT_EQ(catalogue().GetCurrentScale(),
                  &catalogue().scaleDatas[static_cast<size_t>(target)]);
        EXPECT_NE(ItemManager::Instance()->pivoteScaleGO()->GetInstanceID(), beam)
            << "the balance wears it";
        EXPECT_TRUE(shop().buttonStateGOs[2]->activeSelf()) << "shown as equipped";
        EXPECT_FALSE(CanTap("OpenNewItemButton"));
        ASSERT_TRUE(Tap("CloseButton"));
    }
}

TEST_F(ShopScreenTest, BuyingSpendsTheChosenEntrysPriceOrOpensTheCashOfferWhenShort) {
    // The cash offer was opened before from the HUD, so it was made before the shop.
    ASSERT_TRUE(Tap("CashButton"));
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::CashAds));
    ui().GetUI(UI_ID::CashAds)->Close();
    profile().SpentCash(profile().Cash() - 2500);

    OpenShop();
    // The target, balance skin 2, costs 2000; skin 6 costs 5000.
    ASSERT_TRUE(Tap("ScaleItem_6"));
    EXPECT_EQ(shop().costText->text, "5000");
    ASSERT_TRUE(Tap("OpenNewItemButton"));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::CashAds));
    EXPECT_GT(ui().GetUI(UI_ID::CashAds)->transform().GetSiblingIndex(),
              shop().transform().GetSiblingIndex())
        << "the offer shows over the shop";
    EXPECT_FALSE(shop().rolling());
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::BlockRaycast));
    Seconds(5);
    EXPECT_EQ(profile().Cash(), 2500) << "nothing spent";
    EXPECT_EQ(ScaleSteps(2), 0);
    EXPECT_EQ(ScaleSteps(6), 0);
    ui().GetUI(UI_ID::CashAds)->Close();

    // Skin 1 costs 1000: that is what is spent, while the step goes to skin 2.
    ASSERT_TRUE(Tap("ScaleItem_1"));
    ASSERT_TRUE(Tap("OpenNewItemButton"));
    EXPECT_EQ(profile().Cash(), 1500);
    EXPECT_EQ(UI_Static::Instance()->cashTxt->text, "1500");
    SettleRoulette();
    EXPECT_EQ(ScaleSteps(2), 1);
    EXPECT_EQ(ScaleSteps(1), 0);
    EXPECT_EQ(profile().Cash(), 1500);
}

TEST_F(ShopScreenTest, ConfettiCelebratesABalanceSkinOnlyAndAStandGoesUnderTheSlots) {
    catalogue().scaleDatas[2].ads = 1;
    catalogue().rootDatas[4].ads = 1;  // the first stand of the unlock order
    OpenShop();
    int confetti = ConfettiPlays();
    StepByVideo();
    SettleRoulette();
    EXPECT_EQ(Scale(2), kWorn);
    EXPECT_EQ(ConfettiPlays(), confetti + 1);

    ASSERT_TRUE(Tap("RootButton"));
    confetti = ConfettiPlays();
    StepByVideo();
    SettleRoulette();
    EXPECT_EQ(Root(4), kWorn);
    EXPECT_EQ(Root(0), kOwned);
    EXPECT_EQ(slots().rootData, &catalogue().rootDatas[4]) << "the slots take the new stand";
    EXPECT_EQ(ConfettiPlays(), confetti) << "no confetti for a stand";
}

TEST_F(ShopScreenTest, AStepPaidJustBeforeLeavingIsStillCounted) {
    OpenShop();
    ASSERT_TRUE(Tap("ScaleItem_1"));
    ASSERT_TRUE(Tap("OpenNewItemButton"));
    // The first moment a finger can reach the shop again, it closes it.
    ASSERT_TRUE(Until([&] { return CanTap("CloseButton"); }, 6));
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Shop));
    EXPECT_EQ(ScaleSteps(2), 1);
}

TEST_F(ShopScreenTest, AVideoStepLeftPendingFromAnEarlierOpeningDoesNothing) {
    OpenShop();
    VideoReady();
    ASSERT_TRUE(Tap("OpenNewItemAdsButton"));
    ASSERT_TRUE(Until([&] { return ads().report().showing.has_value(); }, 2));
    ads().CloseAdvert();  // before it paid
    Frames(2);
    ASSERT_TRUE(AdsManager::Instance()->endVideoAction.valid()) << "left pending";
    ASSERT_TRUE(Tap("CloseButton"));
    OpenShop();

    // Some later interstitial starts the pending continuation while the shop is open again.
    InterstitialRunsThePending();
    EXPECT_FALSE(shop().rolling());
    Seconds(5);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::BlockRaycast));
    EXPECT_EQ(ScaleSteps(2), 0);

    // The shop's own steps still work.
    ASSERT_TRUE(Tap("ScaleItem_1"));
    ASSERT_TRUE(Tap("OpenNewItemButton"));
    SettleRoulette();
    EXPECT_EQ(ScaleSteps(2), 1);
}

// ---- Cash ----

TEST_F(ShopScreenTest, TheNoticesFollowTheCashWhileTheShopIsOpen) {
    profile().SpentCash(profile().Cash() - 1000);
    OpenShop();
    const auto notice = [&](int scale) { return shop().scales[scale]->noticeGO->activeSelf(); };
    EXPECT_TRUE(notice(1)) << "1000 pays for balance skin 1";
    EXPECT_FALSE(notice(2));
    EXPECT_FALSE(notice(0)) << "owned skins have no notice";
    EXPECT_TRUE(shop().roots[2]->noticeGO->activeSelf()) << "800 for stand 2";

    // The video's 2000 arrive in four coins of 500; the last one tells the shop.
    VideoReady();
    ASSERT_TRUE(Tap("AdsButton"));
    WatchAdvert();
    std::vector<int> rises = CashRises(4);
    int paid = 0;
    for (int rise : rises) {
        EXPECT_EQ(rise % 500, 0) << "a rise of " << rise;
        paid += rise;
    }
    EXPECT_EQ(paid, 2000);
    EXPECT_GE(rises.size(), 2u) << "coin by coin";
    EXPECT_EQ(profile().Cash(), 3000);
    EXPECT_TRUE(notice(2)) << "2000 for skin 2, now affordable";
    EXPECT_TRUE(notice(3));
    EXPECT_FALSE(notice(5)) << "4000 is still out of reach";

    // Spending takes the notices the cash no longer covers away.
    ASSERT_TRUE(Tap("ScaleItem_3"));  // 2500
    ASSERT_TRUE(Tap("OpenNewItemButton"));
    EXPECT_EQ(profile().Cash(), 500);
    EXPECT_FALSE(notice(1));
    EXPECT_FALSE(notice(2));
    SettleRoulette();

    const size_t listeners = GameManager::Instance()->OnChangeCashEvent.size();
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(shop().listensToCash());
    EXPECT_EQ(GameManager::Instance()->OnChangeCashEvent.size(), listeners - 1);
}

TEST_F(ShopScreenTest, WithoutAnyAdvertTheVideoButtonsDoNothing) {
    ads().SetRewardedFill(false);
    ads().SetInterstitialFill(false);
    OpenShop();
    const int cash = profile().Cash();
    ASSERT_TRUE(Tap("AdsButton"));
    ASSERT_TRUE(Tap("OpenNewItemAdsButton"));
    Seconds(5);
    EXPECT_EQ(profile().Cash(), cash);
    EXPECT_FALSE(shop().rolling());
    EXPECT_EQ(ScaleSteps(2), 0);
    EXPECT_TRUE(CanTap("CloseButton"));
}

// ---- Opening and closing ----

TEST_F(ShopScreenTest, EveryOpeningStartsOnTheScalePageWithTheLastChosenScaleEntry) {
    OpenShop();
    EXPECT_TRUE(scaleShown());
    EXPECT_EQ(shop().itemScale, shop().scales[0]) << "first the equipped entry";
    EXPECT_EQ(shop().costText->text, "0");
    EXPECT_EQ(cameraMain().state(), CameraMain::CameraState::High);

    ASSERT_TRUE(Tap("ScaleItem_3"));
    EXPECT_FALSE(shop().scales[0]->selectedGO->activeSelf());
    EXPECT_TRUE(shop().scales[3]->selectedGO->activeSelf());
    EXPECT_TRUE(shop().buttonStateGOs[0]->activeSelf()) << "a locked skin: buy it";
    ASSERT_TRUE(Tap("RootButton"));
    EXPECT_FALSE(scaleShown());
    EXPECT_TRUE(shop().rootContent->activeSelf());
    EXPECT_EQ(shop().rootImg->sprite, shop().tapOnSpr);
    EXPECT_EQ(shop().scaleImg->sprite, shop().tapOffSpr);
    EXPECT_EQ(shop().itemRoot, shop().roots[0]);
    ASSERT_TRUE(Tap("RootItem_2"));
    ASSERT_TRUE(Tap("CloseButton"));

    OpenShop();
    EXPECT_TRUE(scaleShown());
    EXPECT_FALSE(shop().rootContent->activeSelf());
    EXPECT_EQ(shop().scaleImg->sprite, shop().tapOnSpr);
    EXPECT_EQ(shop().itemScale, shop().scales[3]);
    EXPECT_TRUE(shop().scales[3]->selectedGO->activeSelf());
    EXPECT_EQ(shop().costText->text, "2500");
    EXPECT_EQ(cameraMain().state(), CameraMain::CameraState::High);
    ASSERT_TRUE(Tap("RootButton"));
    EXPECT_EQ(shop().itemRoot, shop().roots[2]) << "the root page keeps its own choice";
}

TEST_F(ShopScreenTest, ClosingPutsTheCameraTheSlotRowAndTheMenuBack) {
    Transform& row = *ItemManager::Instance()->slotManagerTF;
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        OpenShop();
        EXPECT_FALSE(menu().levelProgressGO->activeSelf());
        EXPECT_EQ(menu().GetComponent<Animator>()->currentState(), UI_MainMenu::Anim_Hide);
        // A tap on the balance, in the open middle of the shop, starts no level.
        backend->Press({360, 900});
        Frames(1);
        backend->Release({360, 900});
        Frames(1);
        EXPECT_TRUE(GameManager::Instance()->IsState(GameState::MainMenu));
        EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
        ASSERT_TRUE(Tap("RootButton"));
        EXPECT_EQ(cameraMain().state(), CameraMain::CameraState::Low);
        EXPECT_EQ(row.position(), ItemManager::SLOT_SHOW);
        ASSERT_TRUE(Tap("ScaleButton"));
        EXPECT_EQ(row.position(), ItemManager::SLOT_HIDE);
        ASSERT_TRUE(Tap("RootButton"));

        if (byBackKey) {
            backend->Back();
            Frames(1);
        } else {
            ASSERT_TRUE(Tap("CloseButton"));
        }
        EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Shop));
        EXPECT_EQ(cameraMain().state(), CameraMain::CameraState::Normal);
        EXPECT_EQ(row.position(), ItemManager::SLOT_HIDE);
        EXPECT_TRUE(menu().levelProgressGO->activeSelf());
        EXPECT_EQ(menu().GetComponent<Animator>()->currentState(), UI_MainMenu::Anim_Show);
        EXPECT_EQ(ui().BackTopUI(), &menu());
        Seconds(0.3);
        EXPECT_TRUE(CanTap("ShopButton"));
        EXPECT_TRUE(GameManager::Instance()->IsState(GameState::MainMenu));
    }
}

// ---- Nothing left to unlock ----

TEST_F(ShopScalesOwnedTest, APageWithNothingLockedOffersNoStepAndSpendsNothing) {
    OpenShop();
    ASSERT_TRUE(Tap("ScaleItem_4"));
    EXPECT_TRUE(CanTap("EquipButton"));
    EXPECT_FALSE(CanTap("OpenNewItemButton"));
    EXPECT_FALSE(CanTap("OpenNewItemAdsButton"));
    EXPECT_TRUE(shop().GetEmptyID().empty());

    // Called all the same (a stale binding, say): nothing is spent and nothing rolls.
    const int cash = profile().Cash();
    shop().OpenNewItemButton();
    shop().OpenNewItemAdsButton();
    Frames(2);
    EXPECT_EQ(profile().Cash(), cash);
    EXPECT_FALSE(shop().rolling());
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::BlockRaycast));
    // Nor does the roulette itself find anything to land on.
    shop().StartCoroutine(shop().IEOpenNewItem());
    Seconds(1);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::BlockRaycast));
    EXPECT_FALSE(shop().rolling());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(ScaleSteps(i), 0) << i;
    EXPECT_TRUE(CanTap("CloseButton"));

    // Equipping an owned skin still works, and the stands can still be unlocked.
    ASSERT_TRUE(Tap("EquipButton"));
    EXPECT_EQ(Scale(4), kWorn);
    EXPECT_EQ(Scale(0), kOwned);
    EXPECT_TRUE(shop().buttonStateGOs[2]->activeSelf());
    ASSERT_TRUE(Tap("RootButton"));
    EXPECT_TRUE(CanTap("OpenNewItemAdsButton"));
    ASSERT_TRUE(Tap("RootItem_1"));
    EXPECT_TRUE(CanTap("OpenNewItemButton"));
}

}  // namespace
}  // namespace eq

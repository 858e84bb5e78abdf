// The one order of the screens, played as a player would: the screen drawn on top takes the touch
// and the back key; nothing opens from the HUD while a transition runs; a pop-up left under the
// menu or the level is closed (or, the event notice, raised over the menu); the menu's follow-up
// waits while the level is announced; the level's weight labels lie under every screen. And the
// advert rules: the back key belongs to the advert on screen, and a bonus pays only the opening
// of its screen that asked for it.
#include <gtest/gtest.h>

#include <string>

#include "../support/GameFixture.h"
#include "gameplay/CameraMain.h"
#include "gameplay/Magnifier.h"
#include "platform/OfflineAds.h"
#include "services/AdsManager.h"
#include "ui/CashFly.h"
#include "ui/UI_Static.h"
#include "ui/screens/UI_GamePlay.h"
#include "ui/screens/UI_Tutorial_1.h"
#include "ui/screens/UI_Victory.h"

namespace eq {
namespace {

class ScreenOrderTest : public test::GameFixture {
protected:
    void Prepare(KeyValueStore& store) override {
        ProfileBuilder profile = ReturningPlayer(store);
        if (newDay) store.DeleteKey(UserData::Key_Day);
        if (startAt > 0) profile.Level(startAt);
    }

    GameManager& game() { return *GameManager::Instance(); }
    bool Open(UI_ID id) { return ui().IsOpenedUI(id); }
    void Back(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            backend->Back();
            Frames(1);
        }
    }
    // Starts the loaded level from the menu with a tap, as the player does.
    void TapToPlay() {
        Seconds(0.5);  // the menu's entrance
        ASSERT_TRUE(Tap("TapToStart"));
        ASSERT_TRUE(Until([&] {
            for (const Slot* s : slots().slots)
                if (s->running()) return false;
            return true;
        }));
    }
    // The first level: its two items weigh the same, one on each plate wins it. Throws both
    // and waits for the win's touch-blocking screen.
    void WinFirstLevel() {
        TapToPlay();
        Item* a = SlotItem(0);
        Item* b = SlotItem(1);
        DragToPlate(*a, right());
        DragToPlate(*b, left());
        ASSERT_TRUE(Until([&] { return Open(UI_ID::BlockRaycast); }, 3));
    }
    int WeightsShown() {
        int n = 0;
        for (Magnifier* m : world->FindObjectsOfType<Magnifier>())
            n += m->gameObject().activeInHierarchy();
        return n;
    }
    // Steps until the profile holds cash, at most seconds.
    bool CashReaches(int cash, double seconds = 6) {
        return Until([&] { return profile().Cash() == cash; }, seconds);
    }

    bool newDay = false;
    int startAt = 0;
};

// ---- The HUD during transitions ----

TEST_F(ScreenOrderTest, DuringTheWinDelayTheHudOpensNothingAndTheNextLevelPlays) {
    WinFirstLevel();
    ASSERT_TRUE(game().IsState(GameState::MainMenu));
    // The gear and the cash counter are drawn over the touch-blocking screen but take nothing.
    EXPECT_FALSE(CanTap("SettingButton"));
    EXPECT_FALSE(CanTap("CashButton"));
    const Vector2 gear = UiProbe::FindButton(*world, "SettingButton")->center;
    backend->Press(gear);
    Frames(1);
    backend->Release(gear);
    Frames(1);
    Back(3);
    EXPECT_FALSE(Open(UI_ID::Setting));
    EXPECT_FALSE(Open(UI_ID::CashAds));

    ASSERT_TRUE(Until([&] { return Open(UI_ID::Victory); }, 3));
    EXPECT_TRUE(CanTap("SettingButton")) << "the transition is over";
    ASSERT_TRUE(Until([&] { return CanTap("GetCashButton"); }, 6));
    ASSERT_TRUE(Tap("GetCashButton"));
    TapToPlay();
    EXPECT_TRUE(game().IsState(GameState::GamePlay));
    Item* item = SlotItem(0);
    DragToPlate(*item, left());
    EXPECT_TRUE(Until([&] { return Landed(left(), item); })) << "the next level can be played";
    // The back key over the level opens the settings with their home and try-again buttons.
    Back();
    ASSERT_TRUE(Open(UI_ID::Setting));
    Seconds(0.4);  // its entrance
    EXPECT_TRUE(CanTap("HomeButton"));
}

TEST_F(ScreenOrderTest, DuringASkipTheGearIsRefused) {
    TapToPlay();
    VideoReady();
    ASSERT_TRUE(Tap("SkipButton"));
    WatchAdvert();
    ASSERT_TRUE(Until([&] { return Open(UI_ID::BlockRaycast); }, 1));
    EXPECT_FALSE(CanTap("SettingButton"));
    EXPECT_EQ(ui().BackTopUI(), ui().GetUI(UI_ID::BlockRaycast));
    Back(2);
    EXPECT_FALSE(Open(UI_ID::Setting));
    ASSERT_TRUE(Until([&] { return !Open(UI_ID::BlockRaycast); }, 3));
    EXPECT_TRUE(game().IsState(GameState::GamePlay));
    EXPECT_EQ(profile().PlayingLevel, 1);
}

TEST_F(ScreenOrderTest, APopUpTakesTheTouchesAtTheScreensEdgesFromItsFirstFrame) {
    Seconds(0.5);
    ASSERT_TRUE(Tap("SettingButton"));
    // A tap at the bottom edge during the pop-in, where the menu's full-screen start lies.
    backend->Press({466, 13});
    Frames(1);
    backend->Release({466, 13});
    Frames(1);
    EXPECT_TRUE(Open(UI_ID::Setting));
    EXPECT_TRUE(Open(UI_ID::MainMenu)) << "no level started under the pop-up";
    EXPECT_TRUE(game().IsState(GameState::Pause));
    Back();
    EXPECT_TRUE(game().IsState(GameState::MainMenu));

    // Closed by a level that starts over it (as the level flow may), the pop-up leaves the
    // level its GamePlay rather than giving back the menu's state.
    ASSERT_TRUE(Until([&] { return CanTap("SettingButton"); }, 1));
    ASSERT_TRUE(Tap("SettingButton"));
    static_cast<UI_MainMenu*>(ui().GetUI(UI_ID::MainMenu))->TapToStartButton();
    EXPECT_FALSE(Open(UI_ID::Setting));
    EXPECT_TRUE(game().IsState(GameState::GamePlay));
}

// ---- Pop-ups left under a base screen ----

TEST_F(ScreenOrderTest, TheCashOfferOpenedDuringALevelClosesWhenThePlayerGoesHome) {
    TapToPlay();
    ASSERT_TRUE(Tap("CashButton"));
    Seconds(0.4);
    ASSERT_TRUE(Tap("SettingButton"));
    Seconds(0.4);
    ASSERT_TRUE(Tap("HomeButton"));
    EXPECT_FALSE(Open(UI_ID::CashAds)) << "not left under the menu";
    EXPECT_EQ(ui().BackTopUI(), ui().GetUI(UI_ID::MainMenu));
    Seconds(0.5);
    EXPECT_TRUE(CanTap("TapToStart"));
    EXPECT_TRUE(CanTap("ShopButton"));
}

TEST_F(ScreenOrderTest, TheWeightLabelsLieUnderEveryScreen) {
    Pool::ShowWeight();
    const Magnifier* label = nullptr;
    for (const Magnifier* m : world->FindObjectsOfType<Magnifier>())
        if (m->gameObject().activeInHierarchy()) label = m;
    ASSERT_NE(label, nullptr);
    // Drawn in the order of the canvas's layers: the labels' layer comes before the screens'.
    const Transform* labels = label->transform().parent();
    const Transform* screens = ui().CanvasParentTF;
    ASSERT_EQ(labels->parent(), screens->parent());
    EXPECT_LT(labels->GetSiblingIndex(), screens->GetSiblingIndex());
}

// A returning player at the first challenge on a new day: the gift is due and the level is
// announced.
class ChallengeOnANewDayTest : public ScreenOrderTest {
protected:
    ChallengeOnANewDayTest() {
        newDay = true;
        startAt = 9;
    }
};

TEST_F(ChallengeOnANewDayTest, TheNoticeIsAloneOnTopAndTheGiftWaitsForTheMenu) {
    ASSERT_TRUE(Open(UI_ID::Event));
    EXPECT_FALSE(Open(UI_ID::DailyGift)) << "one pop-up at a time over the menu";
    EXPECT_EQ(ui().BackTopUI(), ui().GetUI(UI_ID::Event));
    Seconds(0.5);
    EXPECT_TRUE(CanTap("PlayButton"));
    EXPECT_FALSE(CanTap("TapToStart"));

    // Passing it over prepares the menu again, and the gift comes then.
    Seconds(2.5);
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_FALSE(Open(UI_ID::Event));
    EXPECT_TRUE(Open(UI_ID::DailyGift));
    EXPECT_EQ(ui().BackTopUI(), ui().GetUI(UI_ID::DailyGift));
}

TEST_F(ChallengeOnANewDayTest, PlayingTheChallengeLeavesNothingOverTheLevel) {
    Seconds(0.5);
    ASSERT_TRUE(Tap("PlayButton"));
    ASSERT_TRUE(game().IsState(GameState::GamePlay));
    for (UI_ID id : {UI_ID::Event, UI_ID::DailyGift, UI_ID::MainMenu})
        EXPECT_FALSE(Open(id)) << static_cast<int>(id);
    EXPECT_EQ(ui().BackTopUI(), ui().GetUI(UI_ID::GamePlay));
    Seconds(1);
    Item* item = SlotItem(0);
    DragToPlate(*item, right());
    EXPECT_TRUE(Until([&] { return Landed(right(), item); })) << "the items take the touches";
}

// The ninth level: its skip leads to the first challenge, announced on its notice.
class SkipToAChallengeTest : public ScreenOrderTest {
protected:
    SkipToAChallengeTest() { startAt = 8; }
};

TEST_F(SkipToAChallengeTest, TheBackKeyPressedAsTheSkipEndsLeavesTheNoticeItHasNotSeen) {
    TapToPlay();
    VideoReady();
    ASSERT_TRUE(Tap("SkipButton"));
    WatchAdvert();
    ASSERT_TRUE(Until([&] { return Open(UI_ID::BlockRaycast); }, 1));
    // An impatient player presses back all through the transition, so also in the frame whose
    // end of the skip brings up the notice.
    for (int i = 0; i < 300 && Open(UI_ID::BlockRaycast); ++i) Back();
    ASSERT_FALSE(Open(UI_ID::BlockRaycast));
    EXPECT_TRUE(Open(UI_ID::Event)) << "the challenge was passed over before it was shown";
    EXPECT_EQ(profile().maxLevel, 9);
    Back();  // seen now: the key passes it over
    EXPECT_FALSE(Open(UI_ID::Event));
    EXPECT_EQ(profile().maxLevel, 10);
}

// The one-time offer opens over the menu at the eighth level.
class OfferOverTheMenuTest : public ScreenOrderTest {
protected:
    OfferOverTheMenuTest() { startAt = 7; }
};

TEST_F(OfferOverTheMenuTest, StartingTheLevelClosesTheOfferLeftOverTheMenu) {
    ASSERT_TRUE(Open(UI_ID::OnlyChance));
    // A start that does not go through the menu's tap (a level started from elsewhere) opens
    // the gameplay screen over the offer: the offer closes rather than lie buried.
    level().Play([this] {
        ui().GetUI(UI_ID::MainMenu)->Close();
        ui().OpenUI(UI_ID::GamePlay);
    });
    EXPECT_FALSE(Open(UI_ID::OnlyChance));
    EXPECT_EQ(ui().BackTopUI(), ui().GetUI(UI_ID::GamePlay));
    Seconds(1);
    EXPECT_TRUE(CanTap("MagnifierButton"));
}

// ---- Adverts ----

// Each screen over the menu that pays cash for a video: the button that opens it, its video
// button, the cash the video pays.
struct VideoCase {
    const char* name;
    const char* opener;
    UI_ID screen;
    int pays;
};

class BackUnderAnAdvertTest : public ScreenOrderTest,
                              public ::testing::WithParamInterface<VideoCase> {};

TEST_P(BackUnderAnAdvertTest, TheBackKeyBelongsToTheAdvertAndTheWatchedVideoPays) {
    const VideoCase& c = GetParam();
    VideoReady();
    Seconds(0.5);
    ASSERT_TRUE(Tap(c.opener));
    Seconds(0.5);
    const int cash = profile().Cash();
    ASSERT_TRUE(Tap("AdsButton"));
    ASSERT_TRUE(ads().report().showing.has_value());
    Back(5);
    EXPECT_TRUE(Open(c.screen)) << "the screen under the advert heard nothing";
    EXPECT_FALSE(Open(UI_ID::Setting));
    WatchAdvert();
    EXPECT_TRUE(CashReaches(cash + c.pays)) << "paid " << profile().Cash() - cash;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackUnderAnAdvertTest,
    ::testing::Values(VideoCase{"Shop", "ShopButton", UI_ID::Shop, 2000},
                      VideoCase{"CashOffer", "CashButton", UI_ID::CashAds, 2000}),
    [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenOrderTest, TheBackKeyUnderTheVictorysVideoLeavesItToPayFiveTimes) {
    WinFirstLevel();
    ASSERT_TRUE(Until([&] { return CanTap("GetX3Button"); }, 8));
    VideoReady();
    const int cash = profile().Cash();
    const int reward = 5 * static_cast<UI_Victory*>(ui().GetUI(UI_ID::Victory))->cashReward;
    ASSERT_TRUE(Tap("GetX3Button"));
    Back(5);
    EXPECT_TRUE(Open(UI_ID::Victory));
    WatchAdvert();
    EXPECT_TRUE(CashReaches(cash + reward)) << "paid " << profile().Cash() - cash;
}

TEST_F(ScreenOrderTest, AStaleSkipOrMagnifierRunByALaterAdvertDoesNothing) {
    // The third level has the magnifier; none owned, so an advert pays for it.
    profile().magnifier = 0;
    profile().PlayingLevel = profile().maxLevel = 2;
    level().OnResetEvent.Invoke();
    level().LoadNewLevel();
    ui().GetUI(UI_ID::MainMenu)->Setup();
    VideoReady();
    for (const char* bonus : {"SkipButton", "MagnifierButton"}) {
        SCOPED_TRACE(bonus);
        TapToPlay();
        ASSERT_TRUE(Tap(bonus));
        Seconds(0.5);
        ads().CloseAdvert();  // closed before it paid: the continuation stays pending
        Seconds(0.5);
        ASSERT_TRUE(AdsManager::Instance()->endVideoAction.valid());
        // Home, then an interstitial at the menu starts the pending continuation.
        Back();
        Seconds(0.4);
        ASSERT_TRUE(Tap("HomeButton"));
        InterstitialRunsThePending();
        Seconds(3);
        EXPECT_EQ(profile().PlayingLevel, 2) << "no level skipped unplayed";
        EXPECT_EQ(WeightsShown(), 0);
        EXPECT_TRUE(Open(UI_ID::MainMenu));
        EXPECT_FALSE(Open(UI_ID::BlockRaycast));
        VideoReady();
    }
}

TEST_F(ScreenOrderTest,
       AnItemThrownJustBeforeASkipStandsStillUntilTheVideoClosesAndTheLevelEndsOnce) {
    TapToPlay();
    VideoReady();
    Item* a = SlotItem(0);
    Item* b = SlotItem(1);
    DragToPlate(*a, right());
    ASSERT_TRUE(Until([&] { return Landed(right(), a); }));
    DragToPlate(*b, left());  // the winning throw, in the air
    ASSERT_TRUE(Tap("SkipButton"));
    ASSERT_TRUE(ads().report().showing.has_value());
    Frames(2);
    const Vector3 held = b->tf->position();
    Seconds(2);
    EXPECT_EQ(b->tf->position(), held) << "the flight stands still under the video";
    EXPECT_FALSE(Landed(left(), b));
    ads().FinishAdvert();  // watched to its end: its end card stays until it is closed
    Seconds(2);
    EXPECT_EQ(b->tf->position(), held) << "and under its end card";
    EXPECT_TRUE(game().IsState(GameState::GamePlay)) << "no level ends under the advert";
    ASSERT_TRUE(Tap("Close"));
    Seconds(5);
    // Won or skipped, not both: one step of the profile, and no victory over a new level.
    EXPECT_EQ(profile().PlayingLevel, 1);
    EXPECT_EQ(profile().maxLevel, 1);
    EXPECT_FALSE(Open(UI_ID::Victory) && Open(UI_ID::GamePlay));
    EXPECT_FALSE(Open(UI_ID::BlockRaycast));
}

// A fresh profile: the first level's tutorial hand throws over it.
class FreshPlayerTest : public ScreenOrderTest {
protected:
    void Prepare(KeyValueStore&) override {}
};

TEST_F(FreshPlayerTest, UnderAnAdvertTheHandTheCoinsAndTheCameraStandStillAndThePayLandsOnce) {
    VideoReady();
    Seconds(0.5);
    ASSERT_TRUE(Tap("TapToStart"));
    auto& tutorial = *static_cast<UI_Tutorial_1*>(ui().GetUI(UI_ID::Tutorial_1));
    ASSERT_TRUE(Until([&] { return tutorial.handTF->localPosition() != tutorial.start; }, 6))
        << "the hand in the air";
    UI_Static& hud = *UI_Static::Instance();
    const int cash = profile().Cash(), stars = profile().star;
    int callBacks = 0;
    hud.SpawnCashFly(100, 4, hud.transform().position(), [&] { ++callBacks; });
    hud.SpawnStar(1, hud.transform().position());
    Frames(40);  // past the coins' start delays, up to half a second
    CameraMain& camera = *CameraMain::Instance();
    camera.ChangeState(CameraMain::CameraState::Low);
    Frames(2);

    ASSERT_TRUE(AdsManager::Instance()->ShowRewarded(nullptr));
    Frames(1);
    ASSERT_TRUE(ads().report().showing.has_value());
    const auto flying = [&] {
        std::vector<Vector3> at;
        for (const CashFly* f : world->FindObjectsOfType<CashFly>())
            if (f->gameObject().activeInHierarchy()) at.push_back(f->transform().position());
        return at;
    };
    const std::vector<Vector3> coins = flying();
    ASSERT_EQ(coins.size(), 5u) << "four coins and a star in the air";
    const Vector3 hand = tutorial.handTF->localPosition();
    const Quaternion tilt = camera.tf->rotation();
    const int shown = hud.ShownCash();
    ads().FinishAdvert();
    Seconds(3);  // the video, then its end card
    EXPECT_EQ(flying(), coins) << "coins and star stand still under the advert";
    EXPECT_EQ(tutorial.handTF->localPosition(), hand) << "and the tutorial's hand";
    EXPECT_EQ(camera.tf->rotation(), tilt) << "and the camera's tilt";
    EXPECT_EQ(hud.ShownCash(), shown);
    EXPECT_EQ(profile().Cash(), cash + 100) << "credited when the payout started";
    EXPECT_EQ(callBacks, 0);

    ASSERT_TRUE(Tap("Close"));
    ASSERT_TRUE(Until([&] { return flying().empty() && !camera.turning(); }, 6));
    EXPECT_EQ(callBacks, 1) << "the payout lands once";
    EXPECT_EQ(profile().Cash(), cash + 100);
    EXPECT_EQ(hud.ShownCash(), cash + 100);
    EXPECT_EQ(profile().star, stars + 1);
}

// Nothing comes between a watched video and its pay: the offer closed by the back key the moment
// the video is gone has already paid, once.
TEST_F(ScreenOrderTest, AWatchedVideoHasPaidWhenItsOfferIsClosedAtOnce) {
    VideoReady();
    Seconds(0.5);
    ASSERT_TRUE(Tap("CashButton"));
    Seconds(0.5);
    const int cash = profile().Cash();
    ASSERT_TRUE(Tap("AdsButton"));
    WatchAdvert();
    EXPECT_EQ(profile().Cash(), cash + 2000) << "in the profile as the video closes";
    Back();
    EXPECT_FALSE(Open(UI_ID::CashAds));
    Seconds(3);
    EXPECT_EQ(profile().Cash(), cash + 2000) << "paid once";
}

TEST_F(ScreenOrderTest, ASecondSkipInTheMomentBeforeThePaidOneRunsIsRefused) {
    TapToPlay();
    VideoReady();
    ASSERT_TRUE(Tap("SkipButton"));
    WatchAdvert();
    EXPECT_FALSE(CanTap("SkipButton")) << "the paid skip is on its way";
    Seconds(4);
    EXPECT_EQ(profile().PlayingLevel, 1) << "one level skipped";
    EXPECT_TRUE(CanTap("SkipButton")) << "the next level offers its own skip";
}

TEST_F(ScreenOrderTest, TheGearInTheMomentBeforeAPaidSkipRunsIsRefused) {
    TapToPlay();
    VideoReady();
    ASSERT_TRUE(Tap("SkipButton"));
    WatchAdvert();
    EXPECT_FALSE(CanTap("SettingButton"));
    Back();
    EXPECT_FALSE(Open(UI_ID::Setting)) << "a pause would refuse the skip the video paid for";
    Seconds(4);
    EXPECT_EQ(profile().PlayingLevel, 1);
}

// ---- The level flow around the settings pop-up ----

TEST_F(ScreenOrderTest, AWinThatLandsWhileTheSettingsAreOpenEndsTheLevelWhenTheyClose) {
    TapToPlay();
    Item* a = SlotItem(0);
    Item* b = SlotItem(1);
    DragToPlate(*a, right());
    ASSERT_TRUE(Until([&] { return Landed(right(), a); }));
    DragToPlate(*b, left());
    Back();  // the settings open while the winning item is in the air
    ASSERT_TRUE(Open(UI_ID::Setting));
    ASSERT_TRUE(Until([&] { return Landed(left(), b); }));
    Seconds(1);
    EXPECT_FALSE(Open(UI_ID::BlockRaycast)) << "no level ends under the pause";
    Back();
    EXPECT_FALSE(Open(UI_ID::Setting));
    EXPECT_TRUE(Until([&] { return Open(UI_ID::Victory); }, 3)) << "the win is seen on resume";
    EXPECT_EQ(profile().PlayingLevel, 1);
}

TEST_F(ScreenOrderTest, TryAgainOverALevelWonUnderThePauseRetriesIt) {
    TapToPlay();
    Item* a = SlotItem(0);
    Item* b = SlotItem(1);
    DragToPlate(*a, right());
    DragToPlate(*b, left());
    Back();
    ASSERT_TRUE(Until([&] { return Landed(left(), b) && Landed(right(), a); }));
    ASSERT_TRUE(Tap("TryAgainButton"));
    Seconds(3);
    EXPECT_FALSE(Open(UI_ID::Victory));
    EXPECT_EQ(profile().PlayingLevel, 0);
    EXPECT_TRUE(game().IsState(GameState::GamePlay));
    EXPECT_EQ(left().Count() + right().Count(), 0) << "the items are back in the row";
}

TEST_F(ScreenOrderTest, HomeWhileAnItemFliesBackToTheRowLeavesItInItsHiddenSlot) {
    TapToPlay();
    Item* a = SlotItem(0);
    DragToPlate(*a, right());
    ASSERT_TRUE(Until([&] { return Landed(right(), a); }));
    Drag(*a, {0, -400});  // down, back to the row: the hand's own flight
    ASSERT_EQ(a->state, Area::Inventory);
    Back();
    Frames(3);  // the flight is still under way as the pop-up comes in
    ASSERT_TRUE(Until([&] { return CanTap("HomeButton"); }, 1));
    ASSERT_TRUE(Tap("HomeButton"));
    Seconds(2);
    ASSERT_TRUE(Open(UI_ID::MainMenu));
    for (int i = 0; i < slots().Count(); ++i) {
        const Slot& slot = *slots().slots.at(static_cast<size_t>(i));
        ASSERT_NE(slot.item, nullptr);
        EXPECT_LT(glm::length(slot.item->tf->position() - slot.itemTF->position()), 1e-3f)
            << "item " << i << " stands where its hidden slot holds it";
    }
}

}  // namespace
}  // namespace eq

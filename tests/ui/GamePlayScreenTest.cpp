// The gameplay screen in the real game scene: the level number and which bonuses each level
// offers, the magnifier paid by an owned magnifier or by an advert (once a level, back in place
// on the next), the skip paid by an advert, the back key, and a screen that leaves the items
// to the finger.
#include <string>

#include "gameplay/Magnifier.h"
#include "platform/OfflineAds.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "support/GameFixture.h"
#include "ui/UI_Static.h"
#include "ui/screens/UI_GamePlay.h"

namespace eq {
namespace {

class GamePlayScreenTest : public test::GameFixture {
protected:
    // A returning player who has seen the first tutorial and wears the first skins.
    void Prepare(KeyValueStore& store) override {
        ReturningPlayer(store);
    }

    // Lays out the level at index with that many magnifiers owned and starts it as the menu
    // (first) or a retry does: play, then the gameplay screen is prepared and shown.
    void StartLevel(int index, int magnifiers) {
        profile().maxLevel = index;
        profile().PlayingLevel = index;
        profile().magnifier = magnifiers;
        level().OnResetEvent.Invoke();
        level().LoadNewLevel();
        // The tenth level's notice would offer its own start; this test starts it directly.
        if (ui().IsOpenedUI(UI_ID::Event)) ui().GetUI(UI_ID::Event)->Close();
        if (ui().IsOpenedUI(UI_ID::MainMenu))
            PlayAndSettle();
        else
            level().Play([this] { ui().OpenUI(UI_ID::GamePlay); });
        ASSERT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
        Seconds(1);  // the row is up
    }
    UI_GamePlay& play() { return static_cast<UI_GamePlay&>(*ui().GetUI(UI_ID::GamePlay)); }

    // Weight labels now shown over items.
    int WeightsShown() {
        int n = 0;
        for (Magnifier* m : world->FindObjectsOfType<Magnifier>())
            n += m->gameObject().activeInHierarchy();
        return n;
    }
    int ItemsInPlay() { return slots().Count(); }
    int RewardEvents() {
        int n = 0;
        for (const auto& e : events->events)
            n += e.name == "Show_Ads" && e.parameter == "Ads_Type" && e.value == "Reward";
        return n;
    }
};

TEST_F(GamePlayScreenTest, EachLevelShowsItsNumberAndTheBonusesItOffers) {
    struct Row {
        int index;
        bool magnifier, skip;
    };
    // Index 9 is the first challenge of the shipped table.
    for (const Row& r : {Row{0, false, true}, Row{1, false, true}, Row{2, true, true},
                         Row{8, true, true}, Row{9, true, false}}) {
        SCOPED_TRACE("level index " + std::to_string(r.index));
        StartLevel(r.index, 1);
        EXPECT_EQ(play().levelTxt->text, "LEVEL " + std::to_string(r.index + 1));
        EXPECT_EQ(play().magGO->activeSelf(), r.magnifier);
        EXPECT_EQ(CanTap("MagnifierButton"), r.magnifier);
        EXPECT_EQ(play().skipGO->activeSelf(), r.skip);
        EXPECT_EQ(CanTap("SkipButton"), r.skip);
    }
}

TEST_F(GamePlayScreenTest, AnOwnedMagnifierShowsEveryWeightOncePerLevel) {
    HearSounds();
    StartLevel(2, 2);
    EXPECT_EQ(play().magnifierAmountTxt->text, "2");
    EXPECT_TRUE(play().magnifierAmountTxt->gameObject().activeInHierarchy());
    EXPECT_FALSE(play().magnifierVideoGO->activeSelf());
    ASSERT_EQ(WeightsShown(), 0);
    const Vector2 home = play().magRTF->anchoredPosition();

    const int clicks = Plays("SFX_Click");
    ASSERT_TRUE(Tap("MagnifierButton"));
    EXPECT_EQ(Plays("SFX_Click"), clicks + 1);
    EXPECT_EQ(WeightsShown(), ItemsInPlay());
    EXPECT_EQ(profile().Magnifier(), 1);
    EXPECT_EQ(world->store().GetInt(UserData::Key_Magnifier, -1), 1);
    EXPECT_TRUE(play().magnifier);
    EXPECT_FALSE(play().anim->enabled()) << "the idle pulse stops";
    EXPECT_EQ(RewardEvents(), 0) << "no advert was involved";

    // It slides 200 units to the right over 20 frames, and no further.
    Frames(30);
    EXPECT_FLOAT_EQ(play().magRTF->anchoredPosition().x, home.x + 200);
    EXPECT_FLOAT_EQ(play().magRTF->anchoredPosition().y, home.y);
    const auto spot = UiProbe::FindButton(*world, "MagnifierButton");
    ASSERT_TRUE(spot);
    EXPECT_GT(spot->center.x, Screen::width()) << "off the screen's right edge";

    // A second press on the same level does nothing, not even the click.
    play().MagnifierButton();
    Frames(2);
    EXPECT_EQ(profile().Magnifier(), 1);
    EXPECT_EQ(WeightsShown(), ItemsInPlay());
    EXPECT_EQ(Plays("SFX_Click"), clicks + 1);
}

TEST_F(GamePlayScreenTest, WithNoneOwnedOnlyAWatchedAdvertShowsTheWeights) {
    StartLevel(3, 0);
    const Vector2 home = play().magRTF->anchoredPosition();
    EXPECT_TRUE(play().magnifierVideoGO->activeInHierarchy());
    EXPECT_FALSE(play().magnifierAmountTxt->gameObject().activeInHierarchy());
    VideoReady();

    // A video closed before it paid changes nothing, and the button can be pressed again.
    ASSERT_TRUE(Tap("MagnifierButton"));
    ASSERT_EQ(ads().report().showing, AdUnit::RewardedVideo);
    Seconds(1);
    ads().CloseAdvert();
    Seconds(1);
    EXPECT_EQ(WeightsShown(), 0);
    EXPECT_FALSE(play().magnifier);
    EXPECT_EQ(RewardEvents(), 0);
    VideoReady();

    ASSERT_TRUE(Tap("MagnifierButton"));
    WatchAdvert();
    EXPECT_EQ(WeightsShown(), ItemsInPlay()) << "in the frame the video pays";
    EXPECT_TRUE(play().magnifier);
    EXPECT_EQ(profile().Magnifier(), 0) << "the advert paid; none was taken";
    EXPECT_EQ(RewardEvents(), 1);
    Frames(25);
    EXPECT_FLOAT_EQ(play().magRTF->anchoredPosition().x, home.x + 200);
}

TEST_F(GamePlayScreenTest, TheNextLevelStartsWithTheMagnifierButtonBackInPlace) {
    StartLevel(2, 1);
    const Vector2 home = play().magRTF->anchoredPosition();
    ASSERT_EQ(play().anim->currentState(), "idle");
    ASSERT_TRUE(Tap("MagnifierButton"));
    Frames(25);
    ASSERT_NE(play().magRTF->anchoredPosition().x, home.x);

    // The level is lost and tried again: the screen is prepared anew.
    UI_Static::Instance()->TestButton(0);
    ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::Fail); }, 2));
    Seconds(0.3);  // it pops in
    ASSERT_TRUE(Tap("TryAgainButton"));
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
    EXPECT_FLOAT_EQ(play().magRTF->anchoredPosition().x, home.x);
    EXPECT_FLOAT_EQ(play().magRTF->anchoredPosition().y, home.y);
    EXPECT_TRUE(play().anim->enabled());
    EXPECT_EQ(play().anim->currentState(), "idle");
    EXPECT_FALSE(play().magnifier);
    EXPECT_TRUE(play().magnifierVideoGO->activeSelf()) << "the one owned was used";
    Seconds(1);
    EXPECT_TRUE(CanTap("MagnifierButton"));
}

TEST_F(GamePlayScreenTest, AWatchedSkipAdvancesTheLevelAndRefreshesTheScreen) {
    StartLevel(3, 0);
    VideoReady();
    ASSERT_TRUE(Tap("SkipButton"));
    WatchAdvert();
    Seconds(0.2);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::BlockRaycast)) << "the skip is under way";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
    EXPECT_EQ(profile().PlayingLevel, 4);
    EXPECT_EQ(RewardEvents(), 1);
    EXPECT_EQ(play().levelTxt->text, "LEVEL 4") << "refreshed once the next level plays";

    ASSERT_TRUE(Until([&] { return !ui().IsOpenedUI(UI_ID::BlockRaycast); }, 4));
    EXPECT_EQ(profile().maxLevel, 4);
    EXPECT_EQ(play().levelTxt->text, "LEVEL 5");
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
    EXPECT_EQ(slots().Count(), static_cast<int>(level().levelDatas[4].Items.size()));
    EXPECT_EQ(RewardEvents(), 1);
}

TEST_F(GamePlayScreenTest, SkippingAnEventLevelClosesTheScreenFirst) {
    struct Row {
        int index;
        bool openDuringSkip;
        bool openAfter;
    };
    // Index 9 is the tenth level, a challenge whose skip button is hidden: the handler is
    // pressed directly. Index 8 is skipped to the challenge, which is then announced over the
    // menu (see the next test).
    for (const Row& r : {Row{7, true, true}, Row{8, true, false}, Row{9, false, false}}) {
        SCOPED_TRACE("level index " + std::to_string(r.index));
        StartLevel(r.index, 0);
        VideoReady();
        play().SkipButton();
        Frames(1);
        WatchAdvert();
        ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::BlockRaycast); }, 1));
        EXPECT_EQ(ui().IsOpenedUI(UI_ID::GamePlay), r.openDuringSkip);
        ASSERT_TRUE(Until([&] { return !ui().IsOpenedUI(UI_ID::BlockRaycast); }, 4));
        EXPECT_EQ(profile().PlayingLevel, r.index + 1);
        EXPECT_EQ(ui().IsOpenedUI(UI_ID::GamePlay), r.openAfter);
        if (r.openAfter) {
            EXPECT_EQ(play().levelTxt->text, "LEVEL " + std::to_string(r.index + 2));
        }
        if (ui().IsOpenedUI(UI_ID::Event)) ui().GetUI(UI_ID::Event)->Close();
    }
}

// Skipping to a challenge leaves the player at the menu under its notice, as a win would: from
// there it is played, or passed over to the level after it, which then starts from the menu.
TEST_F(GamePlayScreenTest, SkippingToAChallengeAnnouncesItOverTheMenu) {
    for (const char* choice : {"PlayButton", "NextButton"}) {
        SCOPED_TRACE(choice);
        StartLevel(8, 0);
        VideoReady();
        ASSERT_TRUE(Tap("SkipButton"));
        WatchAdvert();
        ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::BlockRaycast); }, 1));
        ASSERT_TRUE(Until([&] { return !ui().IsOpenedUI(UI_ID::BlockRaycast); }, 4));
        EXPECT_EQ(profile().PlayingLevel, 9);
        EXPECT_FALSE(ui().IsOpenedUI(UI_ID::GamePlay));
        EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
        ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Event));
        EXPECT_FALSE(GameManager::Instance()->IsState(GameState::GamePlay)) << "not yet played";
        Seconds(3);  // the notice's skip control shows
        ASSERT_TRUE(Tap(choice));
        if (std::string(choice) == "PlayButton") {
            ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::GamePlay); }, 3));
            EXPECT_EQ(profile().PlayingLevel, 9);
            EXPECT_FALSE(ui().IsOpenedUI(UI_ID::MainMenu));
            EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
        } else {
            EXPECT_EQ(profile().PlayingLevel, 10);
            EXPECT_EQ(profile().maxLevel, 10);
            EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
            ASSERT_TRUE(Tap("TapToStart"));
            EXPECT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
            EXPECT_EQ(play().levelTxt->text, "LEVEL 11");
        }
    }
}

TEST_F(GamePlayScreenTest, WithoutAnyAdvertTheBonusButtonsOnlyClick) {
    HearSounds();
    ads().SetRewardedFill(false);
    ads().SetInterstitialFill(false);
    StartLevel(3, 0);
    Seconds(6);
    const int clicks = Plays("SFX_Click");
    ASSERT_TRUE(Tap("SkipButton"));
    ASSERT_TRUE(Tap("MagnifierButton"));
    Seconds(3);
    EXPECT_EQ(Plays("SFX_Click"), clicks + 2);
    EXPECT_FALSE(ads().report().showing);
    EXPECT_FALSE(AdsManager::Instance()->endVideoAction.valid());
    EXPECT_EQ(profile().PlayingLevel, 3);
    EXPECT_EQ(WeightsShown(), 0);
    EXPECT_TRUE(CanTap("MagnifierButton")) << "it can be pressed again";
}

TEST_F(GamePlayScreenTest, TheBackKeyOpensTheSettingsAndTheScreenComesAndGoesSilently) {
    HearSounds();
    StartLevel(2, 0);
    const int clicks = Plays("SFX_Click");
    play().Close();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::GamePlay));
    ui().OpenUI(UI_ID::GamePlay);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
    EXPECT_EQ(Plays("SFX_Click"), clicks);

    ASSERT_EQ(ui().BackTopUI(), &play());
    backend->Back();
    Frames(1);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::Setting));
}

TEST_F(GamePlayScreenTest, OnlyItsButtonsTakeTouches) {
    StartLevel(2, 0);
    // Nowhere over the items or the plates does the screen catch a finger.
    std::vector<Vector2> spots{ScreenOf(left().tf->position()), ScreenOf(right().tf->position())};
    for (int i = 0; i < slots().Count(); ++i) spots.push_back(ScreenOf(*SlotItem(i)));
    for (const Vector2& at : spots) {
        GameObject* hit = UiPointer::Raycast(*world, at);
        for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            EXPECT_NE(&t->gameObject(), &play().gameObject())
                << "the screen takes a touch at " << at.x << ", " << at.y << " (" << hit->name()
                << ")";
    }
    Item* item = SlotItem(0);
    DragToPlate(*item, right());
    EXPECT_TRUE(Until([&] { return Landed(right(), item); }));
}

}  // namespace
}  // namespace eq

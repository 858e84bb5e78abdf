// A screen that has just appeared, or that a closing pop-up has just uncovered, takes no tap for
// a moment: the second tap of a quick double tap is not taken by a screen the player has not
// yet seen. Played with raw presses and releases, as a finger taps, not with the automation's
// taps (which wait the guard out).
#include "support/GameFixture.h"
#include "ui/UI_Canvas.h"

namespace eq {
namespace {

class TapGuardTest : public test::GameFixture {
protected:
    void Prepare(KeyValueStore& store) override {
        ProfileBuilder profile = ReturningPlayer(store).TutorialShown(2);
        if (!newDay) return;
        store.DeleteKey(UserData::Key_Day);  // the gift opens from the third level on
        profile.Level(2);
    }
    // A finger's tap at that point: down, a frame, up, a frame.
    void TapAt(Vector2 at) {
        backend->Press(at);
        Frames(1);
        backend->Release(at);
        Frames(1);
    }
    // Where the named button is, once a finger can tap it.
    Vector2 ButtonAt(const char* name, double seconds = 8) {
        EXPECT_TRUE(Until([&] { return CanTap(name); }, seconds)) << name;
        const auto spot = UiProbe::FindButton(*world, name);
        return spot ? spot->center : Vector2(0, 0);
    }
    bool Playing() { return GameManager::Instance()->IsState(GameState::GamePlay); }

    bool newDay = false;
};

TEST_F(TapGuardTest, ADoubleTapOnCollectDoesNotStartTheNextLevelUnseen) {
    if (ui().IsOpenedUI(UI_ID::Event)) ui().GetUI(UI_ID::Event)->Close();
    PlayAndSettle();
    level().FinishLevel(GameResult::Win);
    const Vector2 collect = ButtonAt("GetCashButton");
    const int next = profile().PlayingLevel;

    TapAt(collect);
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu)) << "COLLECT goes back to the menu";
    Frames(7);       // the second tap goes down 150 ms after the first
    TapAt(collect);  // on the menu's TAP TO START, which has just appeared
    EXPECT_FALSE(Playing()) << "the next level started under the second tap";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));

    // Once the menu has been seen, a tap starts the level as always.
    Seconds(UI_Canvas::kTapGuard);
    TapAt(collect);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(profile().PlayingLevel, next);
}

class TapGuardNewDayTest : public TapGuardTest {
protected:
    TapGuardNewDayTest() { newDay = true; }
};

TEST_F(TapGuardNewDayTest, FastTapsOnTheDailyGiftsWayOutDoNotStartALevel) {
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::DailyGift)) << "a new day opens the daily gift";
    ASSERT_TRUE(Tap("Day_0"));
    const Vector2 out = ButtonAt("CloseButton", 3);

    // Three taps, 100 ms apart, where the way out was: the first closes the gift and the
    // others land on the menu it uncovered.
    for (int i = 0; i < 3; ++i) {
        TapAt(out);
        Frames(4);
    }
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::DailyGift));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_FALSE(Playing()) << "a level started under the fast taps";

    Seconds(UI_Canvas::kTapGuard);
    TapAt(out);
    EXPECT_TRUE(Playing()) << "the menu takes taps again";
}

TEST_F(TapGuardTest, APopUpTakesNoTapBeforeThePlayerHasSeenIt) {
    if (ui().IsOpenedUI(UI_ID::Event)) ui().GetUI(UI_ID::Event)->Close();
    ui().OpenUI(UI_ID::Setting);
    Frames(1);
    const Vector2 close = ButtonAt("CloseButton", 1);  // shown once the guard is over
    ui().GetUI(UI_ID::Setting)->Close();
    Seconds(UI_Canvas::kTapGuard);

    ui().OpenUI(UI_ID::Setting);
    Frames(6);  // 100 ms after it appeared, mid pop-in
    TapAt(close);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::Setting)) << "a tap before the pop-up was seen closed it";
    Seconds(UI_Canvas::kTapGuard);
    TapAt(close);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Setting));
}

}  // namespace
}  // namespace eq

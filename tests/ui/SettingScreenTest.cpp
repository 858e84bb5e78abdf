// The settings pop-up in the real game scene, driven by taps as a finger would: it pauses the
// game while open and gives the state back when it closes, switches the sound (heard only when
// switching on, saved at once), shows the version, and during a level goes home or tries the
// level again. And the rating prompt, which opens the store page and stays open.
#include <string>
#include <vector>

#include "gameplay/PlateStack.h"
#include "platform/UrlOpener.h"
#include "support/GameFixture.h"
#include "ui/UI_Switch.h"
#include "ui/screens/UI_RateUs.h"
#include "ui/screens/UI_Setting.h"

namespace eq {
namespace {

class SettingScreenTest : public test::GameFixture {
protected:
    // A returning player: the first tutorial is done (so nothing covers the level) and the
    // first skins are worn.
    void Prepare(KeyValueStore& store) override {
        ReturningPlayer(store);
    }

    UI_Setting& setting() { return *static_cast<UI_Setting*>(ui().GetUI(UI_ID::Setting)); }
    GameState state() { return GameManager::Instance()->State(); }
    // Taps the HUD's settings button and lets the pop-up's entrance play out.
    bool OpenSetting() {
        const bool tapped = Tap("SettingButton");
        Seconds(0.3);
        return tapped;
    }
    void Back() {
        backend->Back();
        Frames(1);
    }
    // Lays out the level at index (a returning player at that level) and closes the event
    // notice a tenth level brings.
    void GoTo(int index) {
        profile().maxLevel = index;
        profile().PlayingLevel = index;
        level().OnResetEvent.Invoke();
        level().LoadNewLevel();
        if (ui().IsOpenedUI(UI_ID::Event)) ui().GetUI(UI_ID::Event)->Close();
    }
    // Drags the item in slot i onto plate and waits for it to land.
    Item* Place(int i, Plate& plate) {
        Item* item = SlotItem(i);
        DragToPlate(*item, plate);
        EXPECT_TRUE(Until([&] { return Landed(plate, item); }));
        return item;
    }
    // The names of the items standing in the row, slot by slot.
    std::vector<std::string> RowItems() {
        std::vector<std::string> names;
        for (const Slot* s : slots().slots)
            names.push_back(s->item ? s->item->gameObject().name() : "");
        return names;
    }
};

TEST_F(SettingScreenTest, FromTheMenuItPausesHidesTheLevelButtonsAndTheBackKeyCloses) {
    ASSERT_TRUE(OpenSetting());
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Setting));
    EXPECT_EQ(state(), GameState::Pause);
    EXPECT_FALSE(CanTap("HomeButton")) << "no level to leave from the menu";
    EXPECT_FALSE(CanTap("TryAgainButton"));
    EXPECT_TRUE(CanTap("SwitchSoundButton"));
    EXPECT_TRUE(CanTap("CloseButton"));
    EXPECT_FALSE(CanTap("TapToStart")) << "the pop-up keeps the menu below from starting a level";
    EXPECT_EQ(setting().versionTxt->text, std::string("version: ") + Application::version());
    EXPECT_EQ(setting().versionTxt->text, "version: " + world->version());

    Back();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Setting));
    EXPECT_EQ(state(), GameState::MainMenu);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));

    // The close button does what the back key does; the pop-up is kept for the next opening.
    UI_Canvas* first = &setting();
    ASSERT_TRUE(OpenSetting());
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Setting));
    EXPECT_EQ(state(), GameState::MainMenu);
    EXPECT_EQ(ui().GetUI(UI_ID::Setting), first);
}

TEST_F(SettingScreenTest, DuringALevelItPausesAndALevelEndMeanwhileIsIgnored) {
    PlayAndSettle();
    ASSERT_EQ(state(), GameState::GamePlay);
    ASSERT_TRUE(OpenSetting());
    EXPECT_EQ(state(), GameState::Pause);
    EXPECT_TRUE(CanTap("HomeButton"));
    EXPECT_TRUE(CanTap("TryAgainButton"));

    level().FinishLevel(GameResult::Win);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::BlockRaycast)) << "paused: no finish begins";
    Seconds(2.5);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Victory));
    EXPECT_EQ(profile().PlayingLevel, 0);

    Back();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Setting));
    EXPECT_EQ(state(), GameState::GamePlay) << "the back key gives the level back";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
}

TEST_F(SettingScreenTest, TheSoundSwitchIsSavedMovesItsKnobAndClicksOnlyWhenSwitchedOn) {
    HearSounds();
    ASSERT_TRUE(OpenSetting());
    const UI_Switch& sw = *setting().Switch;
    EXPECT_EQ(sw.gameObject().name(), "SwitchSoundButton");
    auto knobAt = [&] { return sw.buttonTF->localPosition().x; };
    EXPECT_FLOAT_EQ(knobAt(), sw.switchPosition.y) << "sound is on: the knob at the on end";

    struct Step {
        bool on;
        int clicks;  // clicks heard by the tap
        float knob;
        const std::string* picture;
    } steps[] = {
        {false, 0, sw.switchPosition.x, &sw.offSpr},
        {true, 1, sw.switchPosition.y, &sw.onSpr},
        {false, 0, sw.switchPosition.x, &sw.offSpr},
    };
    for (const Step& s : steps) {
        const int before = Plays("SFX_Click");
        ASSERT_TRUE(Tap("SwitchSoundButton"));
        EXPECT_EQ(profile().soundIsOn, s.on);
        EXPECT_EQ(world->store().GetInt(UserData::Key_SoundIsOn, -1), s.on ? 1 : 0) << "saved";
        EXPECT_EQ(Plays("SFX_Click") - before, s.clicks) << "switched " << (s.on ? "on" : "off");
        EXPECT_FLOAT_EQ(knobAt(), s.knob);
        EXPECT_EQ(sw.buttonImage->sprite, *s.picture);
        EXPECT_EQ(setting().soundImg->sprite, s.on ? "UI/Sound_On" : "UI/Sound_Off")
            << "the speaker shows the switch";
    }

    // Opened again, the switch shows the saved state.
    Back();
    profile().SetSound(false);
    ASSERT_TRUE(OpenSetting());
    EXPECT_FLOAT_EQ(knobAt(), sw.switchPosition.x);
    EXPECT_EQ(setting().soundImg->sprite, "UI/Sound_Off");
    profile().SetSound(true);
    Back();
    ASSERT_TRUE(OpenSetting());
    EXPECT_FLOAT_EQ(knobAt(), sw.switchPosition.y);
}

TEST_F(SettingScreenTest, HomeDuringALevelLaysTheSameLevelOutAndLeavesTheProfileAlone) {
    GoTo(3);
    PlayAndSettle();
    const std::vector<std::string> row = RowItems();
    Place(0, right());
    Place(1, left());
    const int cash = profile().Cash(), stars = profile().star;

    ASSERT_TRUE(OpenSetting());
    ASSERT_TRUE(Tap("HomeButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Setting));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::GamePlay));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_EQ(state(), GameState::MainMenu) << "not the GamePlay the closing pop-up restored";
    EXPECT_EQ(right().Count(), 0);
    EXPECT_EQ(left().Count(), 0);
    EXPECT_EQ(RowItems(), row) << "the same level, laid out afresh";
    for (const Slot* s : slots().slots) EXPECT_LT(s->tf->position().y, -1) << "the row waits below";
    EXPECT_EQ(profile().PlayingLevel, 3);
    EXPECT_EQ(profile().maxLevel, 3);
    EXPECT_EQ(profile().Cash(), cash);
    EXPECT_EQ(profile().star, stars);

    // Starting again from the menu plays the same level.
    PlayAndSettle();
    EXPECT_EQ(state(), GameState::GamePlay);
    EXPECT_EQ(RowItems(), row);
}

TEST_F(SettingScreenTest, TryAgainSendsThePlacedItemsBackButALockedPlateKeepsItsOwn) {
    // Level 10 is a challenge: its special item is locked on the left plate.
    GoTo(9);
    ASSERT_EQ(level().GetGameMode(), GameMode::Challenge);
    PlayAndSettle();
    ASSERT_TRUE(left().isBlock);
    Item* special = left().stacks[0]->item;
    ASSERT_NE(special, nullptr);
    Item* a = Place(0, right());
    Item* b = Place(1, right());
    ASSERT_EQ(right().Count(), 2);

    ASSERT_TRUE(OpenSetting());
    ASSERT_TRUE(Tap("TryAgainButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Setting));
    EXPECT_EQ(state(), GameState::GamePlay);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
    EXPECT_EQ(right().Count(), 0);
    auto inRow = [&](const Item* item) {
        for (const Slot* s : slots().slots)
            if (s->item == item) return true;
        return false;
    };
    EXPECT_TRUE(Until([&] { return inRow(a) && inRow(b); }));
    EXPECT_EQ(left().stacks[0]->item, special) << "the locked plate keeps the special item";
    EXPECT_TRUE(left().isBlock);

    // Play goes on: once back in the row, an item can be placed again.
    Seconds(1.5);
    Place(0, right());
    EXPECT_EQ(right().Count(), 1);
}

TEST_F(SettingScreenTest, RateUsOpensTheStorePageStaysOpenAndTheBackKeyCloses) {
    ui().OpenUI(UI_ID::RateUs);
    Seconds(0.3);
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::RateUs));
    EXPECT_FALSE(CanTap("TapToStart")) << "the prompt covers the menu";
    auto& opener = static_cast<RecordingUrlOpener&>(world->urlOpener());
    ASSERT_TRUE(Tap("RateButton"));
    EXPECT_EQ(opener.opened(),
              std::vector<std::string>{"market://details?id=com.equipoise.balance"});
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::RateUs)) << "rating leaves the prompt open";
    EXPECT_FALSE(profile().ratedUs) << "the prompt itself records nothing";

    Back();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::RateUs));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));

    ui().OpenUI(UI_ID::RateUs);
    Seconds(0.3);
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::RateUs));
    EXPECT_EQ(opener.opened().size(), 1u) << "closing opens nothing";
}

// A platform with no store to open (the browser) gives the game's own page: RATE opens that,
// never the market address.
class RateOnAPageTest : public SettingScreenTest {
protected:
    void Services(PlatformServices& s) override { s.gamePage = "https://games.example/equipoise/"; }
};

TEST_F(RateOnAPageTest, RateOpensTheGamesPageInstead) {
    ui().OpenUI(UI_ID::RateUs);
    Seconds(0.3);
    auto& opener = static_cast<RecordingUrlOpener&>(world->urlOpener());
    ASSERT_TRUE(Tap("RateButton"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://games.example/equipoise/"});
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::RateUs));
}

}  // namespace
}  // namespace eq

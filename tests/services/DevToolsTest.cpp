// The developer tools in the real game scene: the panel and the frame-time label exist in every
// run but show only in a developer's run; the toggle shows and hides the panel (a hidden panel
// takes no touches), level jumps are not saved and stop at the first level, a star flies into
// the profile, the resets start over, the lose button leads to the fail screen. And the label's
// smoothing and text on its own.
#include <cmath>
#include <string>
#include <vector>

#include "data/ProfileBuilder.h"
#include "gameplay/ItemManager.h"
#include "services/FPSDisplay.h"
#include "support/GameFixture.h"
#include "ui/ToolCheat.h"
#include "ui/UI_Static.h"

namespace eq {
namespace {

class DevToolsTest : public test::GameFixture {
protected:
    void Services(PlatformServices& s) override { s.developer = true; }
    // A returning player at level 4 with some cash and the first skins; no tutorial in the way.
    void Prepare(KeyValueStore& store) override { ReturningPlayer(store).Level(3).Cash(4321); }

    ToolCheat& cheat() { return *world->FindObjectOfType<ToolCheat>(); }
    GameState state() { return GameManager::Instance()->State(); }
    // UpLevel stands for the whole panel: when the panel is hidden, no button of that name can be
    // tapped.
    bool Shown() { return CanTap("UpLevel"); }
    // CheatOnOff is a toggle, so it is pressed only when the panel is hidden; pressing it blindly
    // could close an open panel. A failed ASSERT leaves this helper, not the test that called it.
    void ShowPanel() {
        if (!Shown()) {
            ASSERT_TRUE(Tap("CheatOnOff"));
        }
        ASSERT_TRUE(Shown());
    }
    // An empty slot yields an empty string rather than being skipped, so positions are kept and
    // the result can be compared with LevelItems entry by entry.
    std::vector<std::string> RowItems() {
        std::vector<std::string> names;
        for (const Slot* s : slots().slots)
            names.push_back(s->item ? s->item->gameObject().name() : "");
        return names;
    }
    // The index counts from 0 like PlayingLevel; at() throws if the level table has no such entry.
    std::vector<std::string> LevelItems(int index) {
        return level().levelDatas.at(static_cast<size_t>(index)).Items;
    }
};

// Without --dev neither the panel nor the label is shown.
class DevToolsHiddenTest : public test::GameFixture {};

TEST_F(DevToolsHiddenTest, AnOrdinaryRunShowsNoDeveloperTool) {
    EXPECT_FALSE(UiProbe::FindButton(*world, "CheatOnOff").has_value());
    EXPECT_FALSE(UiProbe::FindButton(*world, "TestButton").has_value());
    EXPECT_EQ(world->Find("FPSDisplay"), nullptr);
    // Passing true also finds inactive objects, which tells a tool that is built but hidden from
    // one that was never built.
    ASSERT_NE(world->FindObjectOfType<ToolCheat>(true), nullptr) << "still part of the scene";
    EXPECT_NE(world->FindObjectOfType<FPSDisplay>(true), nullptr);
    EXPECT_TRUE(Tap("SettingButton")) << "the HUD is untouched";
}

TEST_F(DevToolsTest, TheToggleShowsAndHidesThePanelAndAHiddenPanelTakesNoTouch) {
    EXPECT_TRUE(CanTap("CheatOnOff"));
    EXPECT_TRUE(CanTap("SettingButton")) << "the toggle leaves the HUD free";
    EXPECT_TRUE(CanTap("CashButton"));
    EXPECT_FALSE(Shown()) << "hidden at start";
    const float first = cheat().canvasGroup->alpha;

    ASSERT_TRUE(Tap("CheatOnOff"));
    EXPECT_FLOAT_EQ(cheat().canvasGroup->alpha, 1);
    for (const char* name :
         {"ResetButton", "UpLevel", "DownLevel", "AddStar", "TestButton", "HudResetButton"})
        EXPECT_TRUE(CanTap(name)) << name;
    const auto spot = UiProbe::FindButton(*world, "UpLevel");
    ASSERT_TRUE(spot.has_value());

    ASSERT_TRUE(Tap("CheatOnOff"));
    EXPECT_FLOAT_EQ(cheat().canvasGroup->alpha, first) << "two presses: back to the first state";
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(CanTap("CheatOnOff")) << "the toggle stays";

    // A tap where the hidden button lies reaches the menu below, which starts the level.
    Seconds(UI_Canvas::kTapGuard);  // once the menu takes taps
    backend->Press(spot->center);
    Frames(1);
    backend->Release(spot->center);
    Frames(1);
    EXPECT_EQ(profile().PlayingLevel, 3) << "the hidden button did not press";
    EXPECT_EQ(state(), GameState::GamePlay);
}

TEST_F(DevToolsTest, LevelJumpsAreNotSavedAndStopAtTheFirstLevel) {
    ShowPanel();
    ASSERT_EQ(RowItems(), LevelItems(3));
    ASSERT_TRUE(Tap("UpLevel"));
    EXPECT_EQ(profile().PlayingLevel, 4);
    EXPECT_EQ(profile().maxLevel, 4);
    EXPECT_EQ(RowItems(), LevelItems(4)) << "the next level is laid out";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));

    // From level index 4, four presses reach 0 and the last two push against the lower bound.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(Tap("DownLevel"));
    EXPECT_EQ(profile().PlayingLevel, 0) << "no level below the first";
    EXPECT_EQ(profile().maxLevel, 0);
    EXPECT_EQ(RowItems(), LevelItems(0));
    // The fallback of -1 cannot be mistaken for a level, so this also shows that the key is still
    // there.
    EXPECT_EQ(world->store().GetInt(UserData::Key_MaxLevel, -1), 3) << "nothing was saved";

    // The next start resumes where the player really was.
    profile().OnInitData();
    // OnInitData reads the store again, so the 0 left in memory by the jumps gives way to the
    // saved 3.
    EXPECT_EQ(profile().PlayingLevel, 3);
}

TEST_F(DevToolsTest, AJumpDuringALevelReturnsToTheMenuWithTheNewLevel) {
    PlayAndSettle();
    ASSERT_EQ(state(), GameState::GamePlay);
    ShowPanel();
    ASSERT_TRUE(Tap("UpLevel"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::GamePlay));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_EQ(state(), GameState::MainMenu) << "the menu is not a level in play";
    EXPECT_EQ(RowItems(), LevelItems(4));
    EXPECT_EQ(left().Count() + right().Count(), 0);
    // The menu is open again, so this starts through its button, and the row check below shows
    // that starting keeps the level jumped to.
    PlayAndSettle();
    EXPECT_EQ(state(), GameState::GamePlay);
    EXPECT_EQ(RowItems(), LevelItems(4));
}

TEST_F(DevToolsTest, AddStarLandsAStarInTheProfile) {
    ShowPanel();
    const int stars = profile().star;
    ASSERT_TRUE(Tap("AddStar"));
    EXPECT_EQ(profile().star, stars + 1) << "in the profile at once, before it lands";
    EXPECT_EQ(world->store().GetInt(UserData::Key_Star, -1), stars + 1);
    EXPECT_EQ(UI_Static::Instance()->StarsInAir(), 1);
    EXPECT_TRUE(Until([&] { return UI_Static::Instance()->StarsInAir() == 0; }, 6));
    // Two more seconds after the landing would reveal a flight that adds its star a second time.
    Seconds(2);
    EXPECT_EQ(profile().star, stars + 1) << "one star only";
}

TEST_F(DevToolsTest, BothResetsStartOverFromAnEmptyProfileDuringALevel) {
    for (const char* button : {"ResetButton", "HudResetButton"}) {
        SCOPED_TRACE(button);
        // Wearing other skins than the first of each kind.
        ProfileBuilder(world->store())
            .Level(3)
            .Cash(4321)
            .Own(ProfileBuilder::Scale, 0)
            .Equip(ProfileBuilder::Scale, 3)
            .Own(ProfileBuilder::Root, 0)
            .Equip(ProfileBuilder::Root, 2);
        ItemManager::Instance()->Dress();
        profile().OnInitData();
        level().OnResetEvent.Invoke();
        level().LoadNewLevel();
        PlayAndSettle();
        ASSERT_EQ(state(), GameState::GamePlay);
        ShowPanel();
        ASSERT_TRUE(Tap(button));
        EXPECT_EQ(world->store().GetInt(UserData::Key_MaxLevel, -1), -1) << "the store is erased";
        EXPECT_EQ(world->store().GetInt(UserData::Key_Tutorial_1, -1), -1);
        EXPECT_EQ(profile().PlayingLevel, 0);
        EXPECT_NE(profile().Cash(), 4321);
        EXPECT_EQ(UI_Static::Instance()->cashTxt->text, std::to_string(profile().Cash()));
        EXPECT_FALSE(ui().IsOpenedUI(UI_ID::GamePlay));
        EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
        EXPECT_EQ(state(), GameState::MainMenu);
        EXPECT_EQ(RowItems(), LevelItems(0));
        // An erased profile is dressed as a first start: the first skin of each kind, worn.
        const Data& data = *ItemManager::Instance()->data;
        for (auto family : {ProfileBuilder::Scale, ProfileBuilder::Root})
            for (int i = 0; i < 7; ++i) {
                const std::string key = ProfileBuilder::SkinKey(family, i);
                EXPECT_EQ(world->store().GetInt(key, 0), i == 0 ? 2 : 0) << key;
            }
        EXPECT_EQ(ItemManager::Instance()->pivoteScaleGO()->name(),
                  data.scaleDatas[0].scaleGO->name());
        EXPECT_EQ(slots().rootData, &data.rootDatas[0]);
        ProfileBuilder(world->store()).TutorialShown(1);
        profile().tutorialed_1 = true;
    }
}

// The panel lies over every screen: its shortcuts go back to the menu over what is open, so no
// pop-up is left showing the profile as it was (a victory's reward a reset erased, the shop's
// locks before it); a jump keeps the reward that waits, which the menu offers again.
TEST_F(DevToolsTest, ResetsAndJumpsCloseWhatIsOpenAndShowTheMenu) {
    for (const char* button : {"HudResetButton", "ResetButton", "UpLevel"}) {
        SCOPED_TRACE(button);
        const bool reset = std::string(button) != "UpLevel";
        PlayAndSettle();
        level().FinishLevel(GameResult::Win);
        ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::Victory); }, 4));
        ShowPanel();
        ASSERT_TRUE(Tap(button));
        EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
        EXPECT_EQ(ui().IsOpenedUI(UI_ID::Victory), !reset);
        Seconds(1);
        EXPECT_EQ(ui().BackTopUI(), ui().GetUI(reset ? UI_ID::MainMenu : UI_ID::Victory));
        if (!reset) ui().GetUI(UI_ID::Victory)->BackKey();
        Seconds(1);
        ProfileBuilder(world->store()).TutorialShown(1);
        profile().tutorialed_1 = true;
        ASSERT_TRUE(Tap("CheatOnOff"));
    }
}

TEST_F(DevToolsTest, TheLoseButtonDuringALevelLeadsToTheFailScreen) {
    PlayAndSettle();
    ShowPanel();
    ASSERT_TRUE(Tap("TestButton"));
    EXPECT_EQ(state(), GameState::MainMenu);
    EXPECT_EQ(events->events.back().name, "Level_Lose");
    // The state leaves GamePlay at once, but the fail screen opens after a delay, so the test
    // steps up to two seconds for it.
    EXPECT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::Fail); }, 2));
    EXPECT_EQ(profile().PlayingLevel, 3) << "a loss does not advance";
}

TEST_F(DevToolsTest, TheFrameTimeLabelSitsInsideTheScreensTopLeftCorner) {
    Frames(3);
    GameObject* go = world->Find("FPSDisplay");
    ASSERT_NE(go, nullptr);
    const FPSDisplay& fps = *go->GetComponent<FPSDisplay>();
    // Compared through Format because the smoothed time depends on the frames run so far; text and
    // value must come from the same update.
    EXPECT_EQ(fps.label->text, FPSDisplay::Format(fps.deltaTime));
    EXPECT_EQ(fps.label->color, Color::white());
    EXPECT_GT(fps.label->outlineWidth, 0) << "white alone is lost on a white cloud";
    EXPECT_GE(fps.label->outlineColor.a, 0.5f);
    // Dark means that the three channels together stay below 0.6, an average under 0.2 each.
    EXPECT_LT(fps.label->outlineColor.r + fps.label->outlineColor.g + fps.label->outlineColor.b,
              0.6f);
    EXPECT_EQ(fps.label->alignment, Text::Alignment::Left);
    Vector3 c[4];
    RectTransform::Of(*go).GetWorldCorners(c);  // pixels: lower left, upper left, upper right, ...
    const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    // Two percent of the height in whole pixels, by integer division: a height of 1280 gives 2560
    // / 100 = 25, and so an inset of about 8.3.
    const float line = static_cast<float>((Screen::height() * 2) / 100);
    const float inset = line / 3;  // off the edges, where the glyphs were cut
    EXPECT_NEAR(c[1].x, inset, 0.01);
    EXPECT_NEAR(c[1].y, h - inset, 0.01);
    EXPECT_NEAR(c[2].x - c[1].x, w - 2 * inset, 0.01);
    EXPECT_NEAR(c[1].y - c[0].y, line, 0.01);
    // The font size is in canvas units, so it is multiplied by the canvas scale to compare it with
    // a line height in pixels.
    EXPECT_NEAR(fps.label->fontSize * Canvas::ScaleFactorFor(Screen::width(), Screen::height()),
                line, 0.01);
}

TEST(FPSDisplayTest, TheSmoothedFrameTimeClosesATenthOfTheGapEachFrame) {
    World world;
    GameObject& go = world.CreateObject("FPS");
    FPSDisplay& fps = go.AddComponent<FPSDisplay>();
    EXPECT_EQ(fps.deltaTime, 0);
    // From 0 to a steady 50 ms, then a sudden drop to 10 ms.
    float expected = 0;
    for (float frame : {0.05f, 0.01f}) {
        for (int i = 0; i < 30; ++i) {
            world.Step(frame);
            // The same smoothing worked out beside the component: with 0.05 s frames the value
            // goes 0, 0.005, 0.0095 and so on.
            expected += (frame - expected) * 0.1f;
            ASSERT_NEAR(fps.deltaTime, expected, 1e-6f) << "frame " << i << " at " << frame;
        }
    }
    // The closed form of the loop, as a check on the step-by-step sum: 0.9^30 is about 0.042, so
    // the first phase ends near 0.0479 and the second near 0.0116.
    EXPECT_NEAR(fps.deltaTime,
                0.01f + (0.05f * (1 - std::pow(0.9f, 30.0f)) - 0.01f) * std::pow(0.9f, 30.0f),
                1e-5f);

    // The game clock stopped (an advert) does not stop the real frame time.
    Time::SetTimeScale(0);
    world.Step(0.02f);
    EXPECT_NEAR(fps.deltaTime, expected + (0.02f - expected) * 0.1f, 1e-6f);
}

TEST(FPSDisplayTest, TheTextShowsMillisecondsAndFramesPerSecond) {
    EXPECT_EQ(FPSDisplay::Format(1 / 60.0f), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSDisplay::Format(0.1f), "100.0 ms (10 fps)");
    // 1 / 0.0333 is 30.03, which shows as 30 because the frame rate is printed without decimals.
    EXPECT_EQ(FPSDisplay::Format(0.0333f), "33.3 ms (30 fps)");
    EXPECT_EQ(FPSDisplay::Format(0), "0.0 ms (0 fps)") << "no frame yet: no division by zero";
}

}  // namespace
}  // namespace eq

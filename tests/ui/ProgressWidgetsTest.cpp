// The small widgets the screens carry, built as the screens build them: the level strip marks
// done, current and coming levels around the player's level and gives every tenth level a tall
// cell with its challenge marker; the switch slides its knob to the end of its state.
#include <gtest/gtest.h>

#include <string>

#include "data/UserData.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/HudLayout.h"
#include "ui/UI_LevelProgress.h"
#include "ui/UI_Switch.h"

namespace eq {
namespace {

class ProgressWidgetsTest : public ::testing::Test {
protected:
    ProgressWidgetsTest() {
        RectTransform::Of(canvas).sizeDelta = {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
        canvas.AddComponent<Canvas>();
    }

    // The strip of `cells` for a player at level (1-based), filled as it first shows.
    UI_LevelProgress& Strip(int level, int cells = 10) {
        profile.PlayingLevel = level - 1;
        UI_LevelProgress& strip = BuildLevelProgress(canvas, profile, cells);
        backend.RunFrames(1);
        return strip;
    }

    // What a cell shows: its state by colour, tall or not, the marker.
    struct Shown {
        char state;  // 'D' done, 'C' current, 'N' next
        bool tall;
        bool marker;
    };
    static Shown Show(const UI_Level& cell) {
        const Color c = cell.levelImg->color;
        const char state = c == cell.colors[0] ? 'D' : c == cell.colors[1] ? 'C' : 'N';
        return {state, cell.bgRect->sizeDelta == UI_Level::high, cell.challengeGO->activeSelf()};
    }
    // One letter a cell, lower case for a tall one: "CNNNNNNNNn".
    static std::string Row(const UI_LevelProgress& strip) {
        std::string row;
        for (const UI_Level* cell : strip.levelProgresses) {
            const Shown s = Show(*cell);
            EXPECT_EQ(s.tall, s.marker) << "the marker goes with the tall cell";
            row += s.tall ? static_cast<char>(s.state + ('a' - 'A')) : s.state;
        }
        return row;
    }

    World world;
    HeadlessBackend backend{world};
    UserData profile{world.store()};
    GameObject& canvas = world.CreateObject("Canvas");
};

TEST_F(ProgressWidgetsTest, TheStripCentresOnThePlayersLevel) {
    struct Case {
        int level;
        const char* row;
    } cases[] = {
        {1, "CNNNNNNNNn"},   // levels 1-10
        {8, "DDDDDDDCNn"},   // still from 1: the current level in cell 7
        {9, "DDDDDDDCnN"},   // levels 2-11
        {15, "DDdDDDDCNN"},  // levels 8-17, the tenth in cell 2
        {20, "DDDDDDDcNN"},  // levels 13-22, the current level tall
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Row(Strip(c.level)), c.row) << "level " << c.level;
    }
}

TEST_F(ProgressWidgetsTest, ACellSizesItsMarkInsideItsBackground) {
    UI_Level& cell = *Strip(20).levelProgresses[7];
    cell.SetLevel(20, 20);
    EXPECT_EQ(Show(cell).state, 'C');
    EXPECT_EQ(cell.bgRect->sizeDelta, Vector2(26, 100));
    EXPECT_EQ(cell.levelRect->sizeDelta, Vector2(18, 92));
    EXPECT_TRUE(cell.challengeGO->activeSelf());
    cell.SetLevel(21, 20);
    EXPECT_EQ(Show(cell).state, 'N');
    EXPECT_EQ(cell.bgRect->sizeDelta, Vector2(26, 60));
    EXPECT_EQ(cell.levelRect->sizeDelta, Vector2(18, 52));
    EXPECT_FALSE(cell.challengeGO->activeSelf());
    cell.SetLevel(19, 20);
    EXPECT_EQ(Show(cell).state, 'D');
}

TEST_F(ProgressWidgetsTest, TheStripIsFilledOnceWhenItFirstShows) {
    profile.PlayingLevel = 0;
    UI_LevelProgress& strip = BuildLevelProgress(canvas, profile, 10);
    strip.gameObject().SetActive(false);
    backend.RunFrames(1);
    profile.PlayingLevel = 14;  // the player moved on before the strip was first shown
    strip.gameObject().SetActive(true);
    backend.RunFrames(1);
    EXPECT_EQ(Row(strip), "DDdDDDDCNN");

    profile.PlayingLevel = 30;  // later changes are not followed, hidden and shown or not
    strip.gameObject().SetActive(false);
    strip.gameObject().SetActive(true);
    backend.RunFrames(2);
    EXPECT_EQ(Row(strip), "DDdDDDDCNN");
}

TEST_F(ProgressWidgetsTest, TheSwitchSlidesItsKnobAndChangesItsPicture) {
    UI_Switch& sw = BuildSwitch(canvas);
    sw.switchPosition = {-35, 45};
    sw.SetState(UI_Switch::SwitchState::On);
    EXPECT_EQ(sw.buttonTF->localPosition(), Vector3(45, 0, 0));
    EXPECT_EQ(sw.buttonImage->sprite, sw.onSpr);
    sw.SetState(UI_Switch::SwitchState::Off);
    EXPECT_EQ(sw.buttonTF->localPosition(), Vector3(-35, 0, 0));
    EXPECT_EQ(sw.buttonImage->sprite, sw.offSpr);
    EXPECT_NE(sw.onSpr, sw.offSpr);
    sw.SetState(static_cast<UI_Switch::SwitchState>(2));  // neither: nothing changes
    EXPECT_EQ(sw.buttonTF->localPosition(), Vector3(-35, 0, 0));
    EXPECT_EQ(sw.buttonImage->sprite, sw.offSpr);
}

}  // namespace
}  // namespace eq

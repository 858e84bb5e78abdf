// A tap on the main menu starts the level: the row rises, the menu gives way to the gameplay
// screen, and the items can be picked up.
#include "support/GameFixture.h"

namespace eq::test {
namespace {

class MainMenuStart : public GameFixture {};

TEST_F(MainMenuStart, ATapAnywhereStartsTheLevelAndSwapsTheMenuForTheGameplayScreen) {
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_FALSE(GameManager::Instance()->IsState(GameState::GamePlay));
    Seconds(UI_Canvas::kTapGuard);  // the menu has just appeared
    backend->Press({200, 900});
    Frames(1);
    backend->Release({200, 900});
    Frames(1);
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
    ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::GamePlay); }));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::MainMenu));

    // Once the row is up, the level plays by touch as usual.
    Seconds(1.5);
    Item* apple = SlotItem(0);
    ASSERT_TRUE(apple);
    DragToPlate(*apple, left());
    EXPECT_TRUE(Until([&] { return apple->state == Area::StackLeft; }));
}

TEST_F(MainMenuStart, APressThatSlidesOffTheMenuStartsNothing) {
    // Down on the menu and up elsewhere is no tap; the menu fills the screen, so "elsewhere"
    // is off the screen.
    backend->Press({200, 900});
    Frames(1);
    backend->Move({-50, 900});
    Frames(1);
    backend->Release({-50, 900});
    Frames(2);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_FALSE(GameManager::Instance()->IsState(GameState::GamePlay));
}

}  // namespace
}  // namespace eq::test

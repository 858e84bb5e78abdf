// A deliberate wrong-way call, for the test that the layer rule holds: gameplay code opening a
// screen itself instead of raising an event. Built over eq_gameplay alone, it must fail to link
// (undefined references to UI_Game); see cmake/LayerCheck.cmake.
#include "ui/UI_Game.h"

int main() {
    eq::UI_Game::Instance()->OpenUI(eq::UI_ID::MainMenu);
    return 0;
}

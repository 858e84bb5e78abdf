/*
 * Both exits, the back key and the chest tap, finish by closing the overlay.
 */
#include "ui/screens/UI_Tutorial_2.h"

#include "ui/UI_Game.h"

namespace eq {

void UI_Tutorial_2::BackKey() {
    UI_Canvas::BackKey();
    Close();
}

void UI_Tutorial_2::ChestButton() {
    UI_Game::Instance()->OpenUI(UI_ID::Chest);
    Close();
}

}  // namespace eq

#include "ui/screens/UI_Challenge.h"

#include "ui/UI_Mess.h"
#include "ui/screens/UI_ChallengeItem.h"

namespace eq {

void UI_Challenge::Setup() {
    UI_Canvas::Setup();
    // The entries also look again whenever they become active; this covers a list prepared
    // again while it is still open.
    for (UI_ChallengeItem* item : items) item->Refresh();
}

void UI_Challenge::ShowLocked(int level) {
    if (messUnit) UI_Mess::Show(messUnit, LockedMess(level));
}

std::string UI_Challenge::LockedMess(int level) {
    // Entry L opens once the furthest level reached is past it: level L + 1 on the menu.
    return "UNLOCKS AT\nLEVEL " + std::to_string(level + 1);
}

}  // namespace eq

#include "ui/screens/UI_Challenge.h"

#include "ui/screens/UI_ChallengeItem.h"

namespace eq {

void UI_Challenge::Setup() {
    UI_Canvas::Setup();
    // The entries also look again whenever they become active; this covers a list prepared
    // again while it is still open.
    for (UI_ChallengeItem* item : Items()) item->Refresh();
}

std::vector<UI_ChallengeItem*> UI_Challenge::Items() const {
    std::vector<UI_ChallengeItem*> items;
    gameObject().GetComponentsInChildren(items, true);
    return items;
}

}  // namespace eq

#include "ui/ToolCheat.h"

#include <algorithm>
#include <cmath>

#include "ui/UI_Static.h"

namespace eq {

void ToolCheat::CheatOnOff() {
    canvasGroup->alpha = std::abs(canvasGroup->alpha - 1);
    canvasGroup->blocksRaycasts = canvasGroup->alpha > 0.5f;
}

void ToolCheat::OnReset() {
    // The HUD's reset: it also forgets the coins in the air, which belonged to the erased profile.
    UI_Static::Instance()->OnReset();
}

void ToolCheat::ChooseLevel(int level) {
    UI_Static::Instance()->ClosePopUps();
    userData->maxLevel = level;
    userData->PlayingLevel = level;
    UI_Static::Instance()->ReloadAtMenu();
}

void ToolCheat::UpLevel() {
    ChooseLevel(userData->PlayingLevel + 1);
}

void ToolCheat::DownLevel() {
    // Below the first level there is none to lay out.
    ChooseLevel(std::max(userData->PlayingLevel - 1, 0));
}

void ToolCheat::AddStar() {
    UI_Static::Instance()->SpawnStar(1, Vector3(0, 0, 0));
}

}  // namespace eq

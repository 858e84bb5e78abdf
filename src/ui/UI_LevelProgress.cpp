/*
 * Numbers the cells upward from a first level derived from the current one.
 */
#include "ui/UI_LevelProgress.h"

namespace eq {

void UI_LevelProgress::Start() {
    if (userData) SetLevel(userData->PlayingLevel + 1);
}

void UI_LevelProgress::SetLevel(int level) {
    // Level 8 still starts at 1 and level 9 starts at 2, so both land on index 7.
    const int first = level >= 9 ? level - 7 : 1;
    for (size_t i = 0; i < levelProgresses.size(); ++i)
        if (levelProgresses[i]) levelProgresses[i]->SetLevel(first + static_cast<int>(i), level);
}

}  // namespace eq

/*
 * SetLevel sorts a cell two ways, by its level against the player's and by whether it is a
 * challenge number, and Apply turns both answers into sizes, marker and colour.
 */
#include "ui/UI_Level.h"

#include "core/GameRules.h"

namespace eq {

void UI_Level::SetLevel(int level, int current) {
    const LevelState state = current < level   ? LevelState::Next
                             : current > level ? LevelState::Done
                                               : LevelState::Current;
    const LevelProgress progress =
        rules::IsChallengeNumber(level) ? LevelProgress::High : LevelProgress::Low;
    Apply(state, progress);
}

void UI_Level::Apply(LevelState state, LevelProgress progress) {
    // The inner mark leaves a 4-unit rim of the background on every side.
    const Vector2 size = progress == LevelProgress::High ? high : low;
    if (bgRect) bgRect->sizeDelta = size;
    if (levelRect) levelRect->sizeDelta = size - Vector2(8, 8);
    if (challengeGO) challengeGO->SetActive(progress == LevelProgress::High);
    // Done is -1 in the enum, so the state is mapped to its place in colors; a list too short for
    // that place leaves the colour as it was.
    const size_t index = state == LevelState::Done ? 0 : state == LevelState::Current ? 1 : 2;
    if (levelImg && index < colors.size()) levelImg->color = colors[index];
}

}  // namespace eq

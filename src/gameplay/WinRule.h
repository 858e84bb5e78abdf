// WinRule — whether the board as it stands wins its level: written once, for the balance that
// finishes the level and for the explorer that checks a won board ends (its check is of the
// level flow, which must act on this rule, not a second statement of the rule).
//
// Both plates must weigh the same as the balance compares them (Weighing::Round). A challenge is
// then won whatever the row still holds, once something has been put on the right plate: its
// special item alone on the locked left plate is no move (a weightless one would balance two bare
// plates before the player did anything; the level checker's solver counts no such win either).
// A normal level needs every item of the level landed on a plate: the row empty and as many items
// on the plates as the level has slots (an item still in the air has left the row, not landed).
// Two bare plates weigh the same, so a board with no item never wins.
#pragma once

#include "core/Enums.h"
#include "gameplay/Weighing.h"

namespace eq::WinRule {

// The board as the rule reads it.
struct Board {
    GameMode mode = GameMode::Normal;
    float left = Weighing::INIT_WEIGHT;  // the plates' weights (Plate::GetWeights)
    float right = Weighing::INIT_WEIGHT;
    int onLeft = 0;  // items landed on each plate (Plate::Count: a locked plate counts none)
    int onRight = 0;
    int slots = 0;         // the row's slots, one for each item of the level
    bool rowEmpty = true;  // no slot holds an item (one flying back to a slot holds it)
};

inline bool Balanced(const Board& b) {
    return Weighing::Round(b.left) == Weighing::Round(b.right);
}

inline bool Won(const Board& b) {
    if (!Balanced(b)) return false;
    if (b.mode == GameMode::Challenge) return b.onRight > 0;
    return b.rowEmpty && b.slots > 0 && b.slots == b.onLeft + b.onRight;
}

}  // namespace eq::WinRule

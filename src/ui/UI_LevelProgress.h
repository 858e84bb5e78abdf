// UI_LevelProgress — the strip of level cells around the player's level: from level 9 on the
// current level always sits in the eighth cell, with the coming levels after it.
//
//   level 3:   [1][2][3][4][5][6][7][8][9][10]      cell 2 current
//   level 15:  [8][9][10][11][12][13][14][15][16][17]  cell 7 current, 10 tall
#pragma once

#include <vector>

#include "data/UserData.h"
#include "platform/Engine.h"
#include "ui/UI_Level.h"

namespace eq {

class UI_LevelProgress : public Component {
public:
    // ---- Set up with the template ----
    UserData* userData = nullptr;
    std::vector<UI_Level*> levelProgresses;  // left to right

    // Fills the strip for the current level (1-based).
    void SetLevel(int level);

protected:
    // The strip is filled once, the first time it is active, with the level in play; it does
    // not follow later level changes. (Start, not OnEnable: a strip built on a live object is
    // enabled before its builder has handed it its cells.)
    void Start() override;
};

}  // namespace eq

// UI_Event — the notice that announces every tenth level.
//
// NOTE: so far the screen is its class with the base steps only; its layout and behaviour come
// with the screens' own work. The operations other code already calls are here.
#pragma once

#include "ui/UI_Canvas.h"

namespace eq {

class UI_Event : public UI_Canvas {
public:
    int level = -1;  // the level index the notice is about
    void SetLevel(int levelIndex) { level = levelIndex; }
};

}  // namespace eq

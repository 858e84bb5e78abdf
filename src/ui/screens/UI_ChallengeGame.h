// UI_ChallengeGame — the result of a challenge level.
//
// NOTE: so far the screen is its class with the base steps only; its layout and behaviour come
// with the screens' own work. The operations other code already calls are here.
#pragma once

#include "core/Enums.h"
#include "ui/UI_Canvas.h"

namespace eq {

class UI_ChallengeGame : public UI_Canvas {
public:
    GameResult result = GameResult::Win;
    void SetResult(GameResult levelResult) { result = levelResult; }
};

}  // namespace eq

// Incline, Inclineds — the tilt table: bands of the ratio left ÷ right, each with the tilt state
// it gives. A band holds ratios above its x and up to its y; the first band that holds wins.
#pragma once

#include <vector>

#include "gameplay/BalanceState.h"
#include "platform/MathUtil.h"

namespace eq {

struct Incline {
    Vector2 ratio{0, 0};  // (lower bound, excluded; upper bound, included)
    BalanceState state = BalanceState::Balance_0;
};

struct Inclineds {
    std::vector<Incline> inclines;
};

}  // namespace eq

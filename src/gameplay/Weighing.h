// Weighing — the arithmetic of the scale, shared by the plates, the balance and the level checker.
//
// A plate weighs its base plus its landed items, added in single precision in stack order; the
// balance compares weights rounded to hundredths with ties going to the even hundredth. Keeping
// these in one place is what lets the checker prove a level with the game's own numbers.
#pragma once

#include <cmath>

namespace eq::Weighing {

// The weight of an empty plate.
inline constexpr float INIT_WEIGHT = 0.3f;

// Adds one item to a running plate sum, the way a plate does it.
inline float Add(float plateSum, float itemWeight) {
    return plateSum + itemWeight;
}

// Widens to double, scales to hundredths, rounds half to even, scales back.
inline double Round(float weight) {
    // NOTE: std::nearbyint follows the current rounding mode, which is round-half-to-even
    // unless someone changes it; nothing in the game does.
    return std::nearbyint(static_cast<double>(weight) * 100.0) / 100.0;
}

}  // namespace eq::Weighing

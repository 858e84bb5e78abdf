// ScreenFit — the game's screen size for a drawable under a height cap (0: none), aspect kept:
// how the window and the browser canvas both follow their size.
#pragma once

#include <algorithm>
#include <cmath>

namespace eq::desktop {

inline void FitToDrawable(int drawableWidth, int drawableHeight, int heightCap, int& width,
                          int& height) {
    width = std::max(1, drawableWidth);
    height = std::max(1, drawableHeight);
    if (heightCap > 0 && height > heightCap) {
        width = std::max(
            1, static_cast<int>(std::nearbyint(static_cast<double>(width) * heightCap / height)));
        height = heightCap;
    }
}

}  // namespace eq::desktop

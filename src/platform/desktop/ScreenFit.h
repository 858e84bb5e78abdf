// ScreenFit — the game's screen size for a drawable under a height cap (0: none), aspect kept:
// how the window and the browser canvas both follow their size; and how a frame drawn under
// the cap is best stretched over the larger drawable.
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

// How far from a whole multiple a stretch may be and still repeat each drawn pixel: at 2 %, one
// column in fifty shows a pixel narrower than its neighbours, which no one sees on a phone's
// screen, while blending neighbours would soften every edge the frame has.
constexpr double kWholeStretchSlack = 0.02;

// Whether a frame of drawnWidth x drawnHeight pixels shown over shownWidth x shownHeight is
// sharpest stretched by repeating each of its pixels (nearest) rather than blending neighbours
// (linear): so when both ways it is a whole multiple, within the slack. A DPR 3 phone's
// 1170 x 2532 over the capped 591 x 1280 (x 1.98) is; 1080 x 2400 over 576 x 1280 (x 1.875)
// is not: repeating there would make every eighth pixel one narrower, and the blend hides it.
// Shown smaller than drawn is never: repeating would drop pixels, blending averages them.
inline bool StretchesWhole(int drawnWidth, int drawnHeight, int shownWidth, int shownHeight) {
    auto whole = [](int drawn, int shown) {
        if (drawn <= 0 || shown <= 0) return false;
        const double ratio = static_cast<double>(shown) / drawn;
        const double multiple = std::round(ratio);
        return multiple >= 1 && std::fabs(ratio / multiple - 1) <= kWholeStretchSlack;
    };
    return whole(drawnWidth, shownWidth) && whole(drawnHeight, shownHeight);
}

}  // namespace eq::desktop

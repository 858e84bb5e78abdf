// BGData — one background theme: the sky's tint, the background picture and where it stands,
// and the picture of each of the cloud groups.
#pragma once

#include <array>
#include <string>

#include "platform/Color.h"
#include "platform/MathUtil.h"

namespace eq {

struct BGData {
    // The backdrop has this many cloud groups; a theme names one picture for each.
    static constexpr int kCloudGroups = 4;

    Color bgColor;
    Vector3 bgPoint{0, 0, 0};
    std::string bgSpr;
    std::array<std::string, kCloudGroups> cloudSprs;  // group g shows cloudSprs[g]
};

}  // namespace eq

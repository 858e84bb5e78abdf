// BGData — one background theme: the sky's tint, the background picture and where it stands,
// and the picture of each of the four cloud groups.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/MathUtil.h"

namespace eq {

struct BGData {
    Color bgColor;
    Vector3 bgPoint{0, 0, 0};
    std::string bgSpr;
    std::string cloud_1Spr, cloud_2Spr, cloud_3Spr, cloud_4Spr;
};

}  // namespace eq

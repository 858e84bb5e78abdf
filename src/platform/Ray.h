// Ray — a half line from an origin along a unit direction; RaycastHit — where a ray met a collider.
#pragma once

#include "platform/MathUtil.h"

namespace eq {

class Collider;

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Vector3 point{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
};

}  // namespace eq

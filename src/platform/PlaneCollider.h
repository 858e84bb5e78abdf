// PlaneCollider — a flat rectangle in its object's x-z plane (normal +y), hit from either side.
#pragma once

#include "platform/Collider.h"

namespace eq {

class PlaneCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector2 size{10, 10};  // extent along x and z

    float IntersectRay(const Ray& ray) const override;
};

}  // namespace eq

// SphereCollider — a ball in its object's space; the radius grows with the largest scale axis.
#pragma once

#include "platform/Collider.h"

namespace eq {

class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;

    float IntersectRay(const Ray& ray) const override;
};

}  // namespace eq

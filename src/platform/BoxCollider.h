// BoxCollider — a box in its object's space (centre and size), turned and scaled with the object.
#pragma once

#include "platform/Collider.h"

namespace eq {

class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    float IntersectRay(const Ray& ray) const override;
};

}  // namespace eq

// Collider — a shape a ray cast can hit. The shapes are BoxCollider, SphereCollider and
// PlaneCollider; Physics::Raycast tests the enabled colliders of active objects, filtered by
// their object's layer.
//
// Enabled colliders keep themselves in a per-World list, so a ray cast walks only colliders.
#pragma once

#include "platform/Component.h"
#include "platform/Ray.h"

namespace eq {

class Collider : public Component {
public:
    bool isTrigger = false;

    // The distance along ray to where it enters the shape, or a negative number for a miss
    // (a ray that starts inside the shape misses it, as a touch from inside would).
    virtual float IntersectRay(const Ray& ray) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eq

// Physics — ray casts against the colliders of the running World.
//
// Layers are object layers 0..31; a layer mask has bit n set for layer n.
#pragma once

#include <limits>

#include "platform/Ray.h"

namespace eq {

class Collider;

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit of ray on an enabled, non-destroyed collider of an active object whose
    // layer is in layerMask, no farther than maxDistance. False (and hit untouched) on a miss.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers);

    // Engine side: the list the colliders keep themselves in.
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
};

}  // namespace eq

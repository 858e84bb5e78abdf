// Collider — the shape a ray cast can hit. The shapes (box, sphere, plane) and the ray casts
// against them build on this base.
#pragma once

#include "platform/Component.h"

namespace eq {

class Collider : public Component {
public:
    bool isTrigger = false;
};

}  // namespace eq

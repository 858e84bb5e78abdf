// AreaPlane — tags a collider with the area it stands for. No decision reads it; the cache can
// look it up behind a collider.
#pragma once

#include "core/Enums.h"
#include "platform/Component.h"

namespace eq {

class AreaPlane : public Component {
public:
    Area area = Area::Inventory;
};

}  // namespace eq

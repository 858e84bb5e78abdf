// GameUnit — the base of every object SimplePool hands out: a pooled unit that the pool moves
// and turns through its own transform.
#pragma once

#include "platform/Component.h"

namespace eq {

class Transform;

class GameUnit : public Component {
public:
    // The unit's own transform, set on the template; the pool places the unit through it. Left
    // null it becomes the object's transform on Awake.
    Transform* m_tf = nullptr;

protected:
    void Awake() override;
};

}  // namespace eq

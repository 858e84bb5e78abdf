// Animation — a looping idle motion of its object around its rest pose: a bob along an axis and
// a sway about another, one period long. Items in the inventory wiggle with it.
//
// NOTE: the rest pose is the local position (0, 0, 0) and the local rotation the object had when
// the animation woke; while enabled the animation owns the object's local position and rotation.
#pragma once

#include "platform/Component.h"
#include "platform/MathUtil.h"

namespace eq {

class Animation : public Component {
public:
    Vector3 bob{0, 0.06f, 0};  // largest offset from the rest position
    Vector3 swayAxis{0, 0, 1};
    float swayDegrees = 5.0f;
    float period = 1.6f;  // seconds of game time

    float time() const { return time_; }

protected:
    void Awake() override;
    void Update() override;

private:
    Quaternion rest_{1, 0, 0, 0};
    float time_ = 0;
};

}  // namespace eq

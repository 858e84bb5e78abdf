/*
 * Turns accumulated game time into one sine phase that bob and sway share, wrapping the clock
 * every period so it stays small and precise.
 */
#include "platform/Animation.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace eq {

void Animation::Awake() {
    rest_ = transform().localRotation();
}

void Animation::Update() {
    time_ = std::fmod(time_ + Time::deltaTime(), period);
    const float phase = std::sin(time_ / period * 6.2831853f);
    transform().SetLocalPosition(bob * phase);
    transform().SetLocalRotation(rest_ * AngleAxis(swayDegrees * phase, swayAxis));
}

}  // namespace eq

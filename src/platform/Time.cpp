/*
 * Each accessor reads or writes the clock of whichever World is current at the call, so no time is
 * kept here and switching Worlds switches every value at once.
 */
#include "platform/Time.h"

#include "platform/World.h"

namespace eq {

float Time::deltaTime() {
    return World::Current().clock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return World::Current().clock().unscaledDeltaTime;
}
double Time::time() {
    return World::Current().clock().time;
}
double Time::unscaledTime() {
    return World::Current().clock().unscaledTime;
}
float Time::timeScale() {
    return World::Current().clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, so -0.5 freezes game time instead of reversing it.
    World::Current().clock().timeScale = scale < 0 ? 0 : scale;
}
std::uint64_t Time::frameCount() {
    return World::Current().clock().frameCount;
}

}  // namespace eq

// Time — the frame clock of the running World: scaled game time, the real frame time, the scale.
//
// Game code reads it through the static accessors. The scale is the global game clock: 0 freezes
// every scaled wait and animation (an advert on screen), 1 runs them normally.
#pragma once

#include <cstdint>

namespace eq {

struct FrameClock {
    double time = 0;              // seconds of game time since the World started
    double unscaledTime = 0;      // real seconds since the World started
    float deltaTime = 0;          // game seconds of the current frame (real × scale)
    float unscaledDeltaTime = 0;  // real seconds of the current frame
    float timeScale = 1;
    std::uint64_t frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace eq

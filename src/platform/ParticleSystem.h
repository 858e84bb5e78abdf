// ParticleSystem — a burst of particles (confetti) that can be stopped and played again from its
// start.
//
// Play emits burstCount particles at the object's position, thrown into a cone around its up
// axis; each falls under gravity, spins and fades over its lifetime. The particle buffer is
// reserved once, so playing again allocates nothing. Time is game time.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/MathUtil.h"
#include "platform/Random.h"

namespace eq {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position{0, 0, 0};
        Vector3 velocity{0, 0, 0};
        Color color;
        float age = 0, lifetime = 1, size = 0.1f, angle = 0, spin = 0;
    };

    float duration = 2.0f;  // seconds one play lasts
    bool playOnAwake = true;
    int burstCount = 60;
    float startSpeedMin = 4, startSpeedMax = 9;
    float coneDegrees = 40;  // half angle around the up axis
    float lifetimeMin = 1.2f, lifetimeMax = 2.0f;
    float sizeMin = 0.12f, sizeMax = 0.25f;
    float gravity = 9.0f;
    float drag = 1.2f;  // share of the speed lost per second
    std::array<Color, 4> palette{Color(1, 0.3f, 0.35f), Color(1, 0.85f, 0.2f),
                                 Color(0.3f, 0.75f, 1), Color(0.45f, 0.9f, 0.4f)};

    // Plays from the beginning (a playing effect restarts).
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    int playCount() const { return playCount_; }
    // The living particles, in world space.
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    float time_ = 0;
    int playCount_ = 0;
    std::vector<Particle> particles_;
    RandomSource rng_;
};

}  // namespace eq

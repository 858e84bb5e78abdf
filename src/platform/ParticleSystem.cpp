/*
 * Simulates one burst at a time: Play fills the particle list, Update moves, fades and removes
 * particles, and Stop or the end of the duration empties it. The object's position and rotation
 * are read only in Play, so particles already thrown do not follow the object when it moves.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace eq {

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<size_t>(std::max(burstCount, 0)));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    // Counted before seeding, so the first play uses seed 1 and the nth play draws the same
    // numbers in every run.
    ++playCount_;
    particles_.clear();
    // Its own numbers, so an effect never shifts the game's random draws.
    rng_.Seed(static_cast<std::uint64_t>(playCount_));
    auto Between = [this](float lo, float hi) { return rng_.Range(lo, hi); };
    const Vector3 origin = transform().position();
    const Quaternion rotation = transform().rotation();
    for (int i = 0; i < burstCount; ++i) {
        Particle p;
        const float tilt = glm::radians(Between(0, coneDegrees));
        const float turn = glm::radians(Between(0, 360));
        const Vector3 local(std::sin(tilt) * std::cos(turn), std::cos(tilt),
                            std::sin(tilt) * std::sin(turn));
        p.position = origin;
        p.velocity = rotation * local * Between(startSpeedMin, startSpeedMax);
        p.color = palette[static_cast<size_t>(i) % palette.size()];
        p.lifetime = Between(lifetimeMin, lifetimeMax);
        p.size = Between(sizeMin, sizeMax);
        p.angle = Between(0, 360);
        p.spin = Between(-540, 540);
        particles_.push_back(p);
    }
}

void ParticleSystem::Stop() {
    playing_ = false;
    time_ = 0;
    particles_.clear();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    const float dt = Time::deltaTime();
    time_ += dt;
    // Clamped because a long frame would otherwise reverse the motion: with drag 1.2, a 0.02 s
    // step keeps 0.976 of the speed, and a 1 s step keeps 0 instead of -0.2.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        p.color.a = std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Cuts off particles still alive; unlike Stop, this leaves time_ at its final value.
    if (time_ >= duration) {
        playing_ = false;
        particles_.clear();
    }
}

}  // namespace eq

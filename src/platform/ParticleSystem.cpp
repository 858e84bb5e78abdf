#include "platform/ParticleSystem.h"

#include "platform/Time.h"

namespace eq {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void ParticleSystem::Stop() {
    playing_ = false;
    time_ = 0;
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    if (time_ >= duration) playing_ = false;
}

}  // namespace eq

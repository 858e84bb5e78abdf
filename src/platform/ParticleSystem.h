// ParticleSystem — a particle effect that can be stopped and played again from its start.
//
// It keeps its own clock (game time) so callers can ask whether it is still playing; emission
// and drawing belong to the renderer.
#pragma once

#include "platform/Component.h"

namespace eq {

class ParticleSystem : public Component {
public:
    float duration = 2.0f;  // seconds one play lasts
    bool playOnAwake = true;

    // Plays from the beginning (a playing effect restarts).
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    int playCount() const { return playCount_; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    float time_ = 0;
    int playCount_ = 0;
};

}  // namespace eq

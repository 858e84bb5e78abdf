#include "gameplay/CameraMain.h"

#include <cmath>

#include "services/GameManager.h"

namespace eq {

void CameraMain::ChangeState(CameraState newState) {
    if (newState == state_) return;
    state_ = newState;
    target_ = newState == CameraState::High  ? HIGH_ROTATE
              : newState == CameraState::Low ? LOW_ROTATE
                                             : NORMAL_ROTATE;
    if (!active_) StartCoroutine(IERotate());
}

Routine CameraMain::IERotate() {
    active_ = true;
    while (std::abs(tf->eulerAngles().x - target_.x) > 0.1f) {
        // A fixed part of the turn a frame, but none while the game clock stands still (an
        // advert on screen).
        if (Time::timeScale() <= 0) {
            co_await NextFrame();
            continue;
        }
        // Normalised linear interpolation along the shorter way round.
        const Quaternion from = tf->rotation();
        Quaternion to = QuatFromEuler(target_);
        if (glm::dot(from, to) < 0) to = -to;
        const float t = GameManager::dt() * 3;
        tf->SetRotation(glm::normalize(from * (1 - t) + to * t));
        co_await NextFrame();
    }
    active_ = false;
}

}  // namespace eq

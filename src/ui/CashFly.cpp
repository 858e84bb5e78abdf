#include "ui/CashFly.h"

#include <cmath>
#include <utility>

#include "core/Cache.h"
#include "services/GameManager.h"

namespace eq {

namespace {

constexpr float kSpeed = 15;
// NOTE: the turn toward the target grows with the speed, so a flight that starts close to its
// target can settle into a circle around it (about 96 units out, where the turn keeps pace with
// the speed) and would never land, its cash never paid. No flight across the HUD needs a pace
// this high (two seconds of flight); from then on the object faces the target before each step
// and lands within a frame or two.
constexpr float kStraightPace = 4;
const Vector3 kDepthAxis{0, 0, 1};

// The turn about the depth axis that points up (0, 1) along `to` (depth ignored).
Quaternion HeadingAlong(Vector2 to) {
    return AngleAxis(glm::degrees(std::atan2(-to.x, to.y)), kDepthAxis);
}

}  // namespace

void CashFly::SetTarget(const Vector3& target, std::function<void()> done) {
    const float delay = Random::Range(0, 6) / 10.0f;
    StartCoroutine(IEMove(m_tf, target, kSpeed, true, delay, std::move(done)));
}

void CashFly::OnDisable() {
    payout_.reset();
}

Routine CashFly::IEMove(Transform* obj, Vector3 target, float speed, bool randomDirection,
                        float delay, std::function<void()> done) {
    co_await Cache::GetWFSCache(delay);

    // The flight is worked out in the parent's space: the HUD layer's canvas units, whatever
    // the screen's pixels are.
    const Transform* parent = obj->parent();
    const Vector3 goal = parent ? parent->InverseTransformPoint(target) : target;
    bool stopMove = false;
    float speedMove = 0;
    const float dt = 2 * GameManager::dt();
    if (randomDirection)
        obj->SetLocalRotation(AngleAxis(static_cast<float>(Random::Range(0, 360)), kDepthAxis));

    while (!stopMove) {
        // A fixed step a frame, but none while the game clock stands still (an advert on
        // screen): the coin waits in the air and lands after it. What it shows is in the
        // profile already.
        while (Time::timeScale() <= 0) co_await NextFrame();
        const Vector3 at = obj->localPosition();
        const Vector2 to(goal.x - at.x, goal.y - at.y);
        const Quaternion heading = HeadingAlong(to);
        const float step = speed * speedMove;
        if (step > 1.5f * glm::length(to)) {
            stopMove = true;
            break;
        }
        if (speedMove >= kStraightPace) obj->SetLocalRotation(heading);
        obj->SetLocalPosition(at + obj->localRotation() * Vector3(0, step, 0));
        obj->SetLocalRotation(Slerp(obj->localRotation(), heading, speedMove / 10));
        speedMove += dt;
        co_await NextFrame();
    }

    obj->SetLocalPosition(goal);
    obj->SetLocalRotation(QuatIdentity());
    if (done) done();
}

}  // namespace eq

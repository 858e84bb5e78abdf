#include "gameplay/Item.h"

#include <cmath>

#include "core/SimplePool.h"
#include "gameplay/Magnifier.h"
#include "platform/Collider.h"
#include "services/GameManager.h"

namespace eq {

void Item::OnEnable() {
    if (anim) anim->SetEnabled(true);
    state = Area::Inventory;
    if (box) box->SetEnabled(true);
}

void Item::SetState(Area newState) {
    state = newState;
    if (newState == Area::Inventory) {
        if (anim) anim->SetEnabled(true);
    } else if (anim) {
        anim->SetEnabled(false);
        if (fixAnim) anim->transform().SetLocalPosition({0, 0, 0});
    }
}

void Item::Block(bool block) {
    if (box) box->SetEnabled(!block);
}

void Item::ShowWeight() {
    auto* label = SimplePool::SpawnAs<Magnifier>(TemplateRef<GameUnit>(magnifier.get()), {0, 0, 0},
                                                 QuatIdentity());
    label->SetWegiht(tf, weight);
}

// The old flight must stop first: two at once would both move the item, and the earlier one would
// turn its collider on in mid-air.
void Item::MoveJump(const Vector3& finish, std::function<void()> callBack) {
    StopAllCoroutines();
    StartCoroutine(SimulateProjectile(this, tf->position(), finish, std::move(callBack)));
}

// Needs a distance above zero, since 0 ends in 0 / 0 for the duration. For distance 10 at 60
// degrees and gravity 25, v2 is about 288.7, so vx is 8.5, vy 14.7 and the duration 1.18; with dt
// 0.02 the spin is about 6.1 degrees a step.
Item::FlightPlan Item::PlanFlight(float distance, float dt, float angle, float gravity) {
    const float rad = glm::radians(angle);
    FlightPlan plan;
    const float v2 = distance / (std::sin(2 * rad) / gravity);
    plan.vx = std::sqrt(v2) * std::cos(rad);
    plan.vy = std::sqrt(v2) * std::sin(rad);
    plan.duration = distance / plan.vx;
    plan.spinStep = 360.0f / (plan.duration / dt);
    return plan;
}

Routine Item::SimulateProjectile(Item* item, Vector3 start, Vector3 finish,
                                 std::function<void()> callBack) {
    item->Block(true);
    if (!pointGO_.alive()) pointGO_ = &world().CreateObject(gameObject().name() + " guide");
    co_await Fly(item, &pointGO_->transform(), start, finish);
    co_await NextFrame();
    item->Block(false);
    if (callBack) callBack();
}

Routine Item::Fly(Item* item, Transform* guide, Vector3 start, Vector3 finish) {
    const float dt = GameManager::dt();
    guide->SetPosition(start);
    Transform& body = *item->tf;
    body.SetPosition(guide->position());
    body.SetRotation(QuatIdentity());
    const float distance = glm::length(finish - body.position());
    if (distance > 0) {
        const FlightPlan plan = PlanFlight(distance, dt);
        guide->SetRotation(LookRotation(finish - start));
        float t = 0;
        while (t < plan.duration) {
            // The flight steps a fixed time a frame, but not while the game clock stands still
            // (an advert on screen): an item thrown before the advert lands after it.
            while (Time::timeScale() <= 0) co_await NextFrame();
            body.SetPosition(guide->position());
            guide->Translate({0, dt * (plan.vy - GRAVITY * t), dt * plan.vx}, Space::Self);
            t += dt;
            body.Rotate(guide->right(), plan.spinStep, Space::World);
            co_await NextFrame();
        }
    }
    // Fixed steps seldom end exactly on the landing point, and a zero distance skips the loop, so
    // the item is set there.
    body.SetPosition(finish);
}

}  // namespace eq

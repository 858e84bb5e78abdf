// Item — one weighable object of the puzzle: its weight, where it is (a plate or the inventory),
// and its parabolic flight to a point.
//
// Items are pooled by kind (Pool, ItemPool) and never destroyed during play. A flight advances by
// the game's fixed step GameManager::dt() per frame, whatever the real frame time:
//
//        guide's up
//          ^      . - ~ - .          the guide flies the arc; the item trails it by one step
//          |   .             .       and somersaults forward about one full turn
//          | .                 .
//        start ----- forward ---> finish      apex about 0.433 x distance above the line
#pragma once

#include <functional>

#include "core/Enums.h"
#include "platform/Engine.h"

namespace eq {

class Magnifier;
class Collider;

class Item : public Component {
public:
    static constexpr float FIRINGANGLE = 60.0f;  // launch angle from the line to the landing point
    static constexpr float GRAVITY = 25.0f;      // against the guide's up axis

    // ---- Set up with the template ----
    Animation* anim = nullptr;  // idle motion while in the inventory; may be absent
    Transform* tf = nullptr;
    Collider* box = nullptr;
    TemplateRef<Magnifier> magnifier;
    bool fixAnim = false;  // snap the animated part back to rest when leaving the inventory

    // ---- State ----
    Area state = Area::Inventory;
    float weight = 1.0f;  // set by the item's pool when it makes the object

    // Records where the item now is and switches its idle animation.
    void SetState(Area newState);
    // Shows the weight in one more magnifier label that follows the item.
    void ShowWeight();
    // Collider off (true) or on (false).
    void Block(bool block);
    void ActionDespawn() {}
    // Flies from where the item is to finish, then runs callBack. An unfinished flight is
    // abandoned where it is and its callback never runs.
    void MoveJump(const Vector3& finish, std::function<void()> callBack);

    // The flight, also used as the controller's flight shape (see Controller).
    Routine SimulateProjectile(Item* item, Vector3 start, Vector3 finish,
                               std::function<void()> callBack);

    // The arc itself, along a guide object: from start (the item trails the guide by one step)
    // to exactly finish, one step of GameManager::dt() a frame. The item's flight and the
    // controller's both fly it.
    static Routine Fly(Item* item, Transform* guide, Vector3 start, Vector3 finish);

    // The flight's numbers for a distance: the launch speeds along and across the line, its
    // duration and the per-frame spin. An item flies at FIRINGANGLE under GRAVITY; the first
    // tutorial's hand plans its own arc with its angle and gravity.
    struct FlightPlan {
        float vx = 0, vy = 0, duration = 0, spinStep = 0;
    };
    static FlightPlan PlanFlight(float distance, float dt, float angle = FIRINGANGLE,
                                 float gravity = GRAVITY);

protected:
    void OnEnable() override;

private:
    Ref<GameObject> pointGO_;  // the flight guide, made on the first flight and reused
};

}  // namespace eq

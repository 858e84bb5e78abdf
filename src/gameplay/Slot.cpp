/*
 * Puts a pooled item on a stand and moves the stand to a target height, carrying the item along.
 */
#include "gameplay/Slot.h"

#include <cmath>

#include "core/Cache.h"
#include "gameplay/Item.h"
#include "gameplay/Pool.h"

namespace eq {

void Slot::NewItem(const std::string& itemName) {
    item = Pool::Spawn(itemName, itemTF->position(), itemTF->rotation());
}

void Slot::Move(float y, float delay) {
    target_Y_ = y;
    if (run_) return;
    run_ = true;
    StartCoroutine(IEMove(delay));
}

Routine Slot::IEMove(float delay) {
    co_await Cache::GetWFSCache(delay);
    // The target is read again each frame, so a Move during the run redirects it. At 3 units a
    // second, -3 to 0 takes about one second.
    while (std::abs(tf->position().y - target_Y_) >= 0.01f) {
        const Vector3 p = tf->position();
        tf->SetPosition(MoveTowards(p, Vector3(p.x, target_Y_, p.z), 3 * Time::deltaTime()));
        if (item) item->transform().SetPosition(itemTF->position());
        co_await NextFrame();
    }
    run_ = false;
}

}  // namespace eq

// CashFly — a flying coin or star of the HUD: it leaves in a random direction, speeds up and
// bends ever more firmly toward its target, lands exactly on it and runs its arrival action.
//
// A flight advances by twice the game's fixed step GameManager::dt() per frame, whatever the
// real frame time, so its per-frame step grows by 15 x 0.034 = 0.51 units each frame (the first
// step is 0). Distances are in the units of the layer the object flies in (the HUD's units),
// so a flight looks the same on every screen. A flight still under way after two seconds (one
// caught circling a near target) heads straight in.
//
//            target *
//                  /           the heading wanted points at the target; the object turns
//                 /            toward it by speedMove / 10 of the way each frame
//        . - ~ ~ '
//      /
//     o start, turned at random
#pragma once

#include <functional>
#include <memory>

#include "core/GameUnit.h"
#include "platform/Engine.h"
#include "ui/CashFlyActionDone.h"

namespace eq {

class CashFly : public GameUnit {
public:
    // Flies this object to target (a world position) after a random delay of 0 to 0.5 s, then
    // runs done. A flight cut short (the object deactivated) never runs done.
    void SetTarget(const Vector3& target, std::function<void()> done);

    // The payout this flight is part of, held until it lands or is cut short (the object
    // deactivated), so the HUD can hand a payout's counter out again once no coin holds it.
    void Carry(std::shared_ptr<CashFlyActionDone> payout) { payout_ = std::move(payout); }
    const std::shared_ptr<CashFlyActionDone>& payout() const { return payout_; }

    // The flight routine of obj, on this component. speed scales the per-frame step; with
    // randomDirection the object leaves turned at random about the screen's depth axis.
    Routine IEMove(Transform* obj, Vector3 target, float speed, bool randomDirection, float delay,
                   std::function<void()> done);

protected:
    void OnDisable() override;

private:
    std::shared_ptr<CashFlyActionDone> payout_;
};

}  // namespace eq

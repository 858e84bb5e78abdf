// Magnifier — a small on-screen label that shows an item's weight and follows the item, centred
// over it: 55 canvas units above its middle, so on every screen shape it is the item's own
// label and never one over the next stand. Pooled; the labels go back at the level reset.
#pragma once

#include "core/GameUnit.h"
#include "platform/Engine.h"

namespace eq {

class Magnifier : public GameUnit {
public:
    Text* weightTxt = nullptr;    // set up with the template
    Transform* target = nullptr;  // the item's transform; none until SetWegiht

    // Follows target and shows weight in general format ("0.25", "1.2").
    void SetWegiht(Transform* newTarget, float weight);

protected:
    void Start() override;
    void Update() override;

private:
    Camera* camera_ = nullptr;
    Vector3 pivot_{0, 55, 0};  // canvas units from the item's middle on the screen
};

}  // namespace eq

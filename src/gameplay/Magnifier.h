// Magnifier — a small on-screen label that shows an item's weight and follows the item, 55
// pixels to the right of and above it. Pooled; the labels go back at the level reset.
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
    Vector3 pivot_{55, 55, 0};
};

}  // namespace eq

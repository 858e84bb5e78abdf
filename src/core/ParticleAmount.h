// ParticleAmount — one row of PoolControler's particle table: an effect template, the size of its
// ring and the parent of its instances (none: the scene's root). Written with designated
// initializers: {.proto = confetti, .amount = 3}.
#pragma once

#include "platform/ParticleSystem.h"
#include "platform/Prefab.h"

namespace eq {

class Transform;

struct ParticleAmount {
    TemplateRef<ParticleSystem> proto;
    int amount = 0;  // at least 1
    Transform* root = nullptr;
};

}  // namespace eq

// PoolControler — the scene's pool set-up: on Awake it preloads every particle ring, then every
// unit pool, from the tables set with the scene, so nothing is created during play.
#pragma once

#include <vector>

#include "core/ParticleAmount.h"
#include "core/PoolAmount.h"
#include "core/Singleton.h"

namespace eq {

class PoolControler : public Singleton<PoolControler> {
public:
    static constexpr const char* TypeName = "PoolControler";

    // ---- Set up with the scene ----
    std::vector<PoolAmount> Pool;
    std::vector<ParticleAmount> Particle;

protected:
    // A broken row stops start-up with a ContentError naming the row.
    void Awake() override;
};

}  // namespace eq

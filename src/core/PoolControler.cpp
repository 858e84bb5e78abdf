#include "core/PoolControler.h"

#include <stdexcept>
#include <string>

#include "core/ParticlePool.h"
#include "core/SimplePool.h"
#include "platform/ContentError.h"

namespace eq {

namespace {
// The pools report a bad row as a logic error; at start-up it is broken content, which the World
// lets through to the executable instead of logging it and going on without the pool.
template <class F>
void Row(const char* table, size_t row, F&& preload) {
    try {
        preload();
    } catch (const std::logic_error& e) {
        throw ContentError("PoolControler", 0, 0,
                           std::string(table) + " row " + std::to_string(row) + ": " + e.what());
    }
}
}  // namespace

void PoolControler::Awake() {
    for (size_t i = 0; i < Particle.size(); ++i) {
        const ParticleAmount& p = Particle[i];
        Row("Particle", i, [&] { ParticlePool::Preload(p.proto, p.amount, p.root); });
    }
    for (size_t i = 0; i < Pool.size(); ++i) {
        const PoolAmount& p = Pool[i];
        Row("Pool", i, [&] { SimplePool::Preload(p.proto, p.amount, p.root, p.collect, p.clamp); });
    }
}

}  // namespace eq

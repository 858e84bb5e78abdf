// ParticlePool — plays particle effects from a ring of instances made at start-up, so an effect
// never creates a scene object during play: each play takes the next instance of the ring.
//
// All state belongs to the running World (World::Statics), so a new World starts with no rings.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/MathUtil.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"

namespace eq {

class Transform;

class ParticlePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    // The ring of one effect template.
    class Pool {
    public:
        // Makes initialQty stopped instances under parent.
        Pool(TemplateRef<ParticleSystem> proto, int initialQty, Transform* parent);
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

        int Count() const { return static_cast<int>(inactive.size()); }

        // Plays the instance after the one played last, from its start; returns it, or nullptr
        // when it was destroyed from outside.
        ParticleSystem* Play(const Vector3& position, const Quaternion& rotation);
        // Destroys every instance at once.
        void Release();

    private:
        Transform* m_sRoot;
        std::vector<Ref<ParticleSystem>> inactive;  // every instance of the ring, playing or not
        TemplateRef<ParticleSystem> proto;
        int index = 0;  // the instance played last
    };

    ParticlePool() = delete;

    // Makes the template's ring of qty instances (the first set-up of a template wins). Throws
    // std::invalid_argument when qty is below 1.
    static void Preload(TemplateRef<ParticleSystem> proto, int qty = 1,
                        Transform* parent = nullptr);
    // Throws std::logic_error when the template was never preloaded.
    static ParticleSystem* Play(TemplateRef<ParticleSystem> proto, const Vector3& position,
                                const Quaternion& rotation);
    // Destroys the template's ring and forgets it.
    static void Release(TemplateRef<ParticleSystem> proto);

    // template identity -> its ring
    static const std::unordered_map<int, Pool>& pools();

private:
    struct State {
        std::unordered_map<int, Pool> pools;
    };
    static State& state();

    static void Init(TemplateRef<ParticleSystem> proto = {}, int qty = DEFAULT_POOL_SIZE,
                     Transform* parent = nullptr);
};

}  // namespace eq

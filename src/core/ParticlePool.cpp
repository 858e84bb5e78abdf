/*
 * Keeps one ring per template identity in the World's state and cycles through it. Preload goes
 * through Init, which builds the ring in place with its instances stopped; Play looks the ring up
 * and starts its next instance where the caller wants it; Release destroys the instances before
 * dropping the entry. Nothing is handed back after a play: an effect still running is simply taken
 * again when its turn returns.
 */
#include "core/ParticlePool.h"

#include <stdexcept>
#include <string>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace eq {

ParticlePool::Pool::Pool(TemplateRef<ParticleSystem> proto, int initialQty, Transform* parent)
    : m_sRoot(parent), proto(proto) {
    World& world = World::Current();
    inactive.reserve(static_cast<size_t>(initialQty));
    for (int i = 0; i < initialQty; ++i) {
        GameObject& made = world.Instantiate(*proto.get(), m_sRoot);
        ParticleSystem* effect = made.GetComponent<ParticleSystem>();
        if (!effect) {
            // Not in the ring yet, so Release below would miss it.
            world.DestroyImmediate(made);
            Release();
            throw std::invalid_argument("ParticlePool: template " + DescribeTemplate(proto.get()) +
                                        " carries no ParticleSystem");
        }
        // A ring instance plays only when the ring plays it, even if its Awake runs later
        // (a copy made while a scene is still being built is awoken with the scene).
        effect->playOnAwake = false;
        effect->Stop();
        inactive.emplace_back(effect);
    }
}

ParticleSystem* ParticlePool::Pool::Play(const Vector3& position, const Quaternion& rotation) {
    if (inactive.empty()) return nullptr;
    // Steps before playing: a fresh ring of 3 plays slots 1, 2, 0, 1 and so on. The index moves
    // even when the slot's instance turns out destroyed, so the next call goes on to the following
    // slot.
    index = index + 1 < Count() ? index + 1 : 0;
    ParticleSystem* effect = inactive[static_cast<size_t>(index)].get();
    if (!effect) return nullptr;
    effect->transform().SetPosition(position);
    effect->transform().SetRotation(rotation);
    effect->Play();
    return effect;
}

void ParticlePool::Pool::Release() {
    World& world = World::Current();
    for (const Ref<ParticleSystem>& instance : inactive)
        if (ParticleSystem* effect = instance.get()) world.DestroyImmediate(effect->gameObject());
    inactive.clear();
}

ParticlePool::State& ParticlePool::state() {
    return World::Current().Statics<State>();
}

const std::unordered_map<int, ParticlePool::Pool>& ParticlePool::pools() {
    return state().pools;
}

void ParticlePool::Init(TemplateRef<ParticleSystem> proto, int qty, Transform* parent) {
    // Comes before the null test, so a bad quantity throws even for an empty template, while an
    // empty template with a valid quantity is ignored.
    if (qty < 1)
        throw std::invalid_argument("ParticlePool: template " + DescribeTemplate(proto.get()) +
                                    " needs at least one instance, got " + std::to_string(qty));
    if (!proto) return;
    auto& pools = state().pools;
    if (pools.contains(proto.GetInstanceID())) return;
    // Built inside the map because a Pool cannot be copied; if its constructor throws, no entry
    // stays behind.
    pools.try_emplace(proto.GetInstanceID(), proto, qty, parent);
}

void ParticlePool::Preload(TemplateRef<ParticleSystem> proto, int qty, Transform* parent) {
    Init(proto, qty, parent);
}

ParticleSystem* ParticlePool::Play(TemplateRef<ParticleSystem> proto, const Vector3& position,
                                   const Quaternion& rotation) {
    auto& pools = state().pools;
    // An empty template counts as an unknown one and ends in the same exception.
    const auto it = proto ? pools.find(proto.GetInstanceID()) : pools.end();
    if (it == pools.end())
        throw std::logic_error("ParticlePool: template " + DescribeTemplate(proto.get()) +
                               " was never preloaded");
    return it->second.Play(position, rotation);
}

void ParticlePool::Release(TemplateRef<ParticleSystem> proto) {
    if (!proto) return;
    auto& pools = state().pools;
    if (auto it = pools.find(proto.GetInstanceID()); it != pools.end()) {
        it->second.Release();
        pools.erase(it);
    }
}

}  // namespace eq

#include "core/SimplePool.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace eq {

// ==== UnitQueue ====

SimplePool::UnitQueue::UnitQueue(int capacity)
    : slots_(static_cast<size_t>(std::max(capacity, 0))) {}

void SimplePool::UnitQueue::pop_front() {
    EQ_EXPECT(size_ > 0, "a unit is taken only from a queue that holds one");
    slots_[head_].reset();  // let go of the unit's life token
    head_ = (head_ + 1) % capacity();
    --size_;
}

void SimplePool::UnitQueue::push_back(const Ref<GameUnit>& unit) {
    // In a full ring the next free slot is the head itself, so writing without growing would
    // overwrite the oldest unit. With capacity 3, head 2 and size 2, the unit goes to slot (2 + 2)
    // % 3 = 1.
    if (size_ == capacity()) Grow();
    slots_[(head_ + size_) % capacity()] = unit;
    ++size_;
}

void SimplePool::UnitQueue::Grow() {
    // The lower bound of 1 lets a queue made for 0 units grow: 0, 1, 2, 4.
    std::vector<Ref<GameUnit>> bigger(static_cast<size_t>(std::max(capacity() * 2, 1)));
    // Unrolls the ring so the oldest unit lands in slot 0, which is why the head restarts there.
    // The modulo needs the old capacity, so the slots are replaced only afterwards.
    for (int i = 0; i < size_; ++i) bigger[i] = std::move(slots_[(head_ + i) % capacity()]);
    slots_ = std::move(bigger);
    head_ = 0;
}

// ==== Pool ====

SimplePool::Pool::Pool(TemplateRef<GameUnit> proto, int initialQty, Transform* parent, bool collect,
                       bool clamp)
    : m_sRoot(parent),
      m_sRootObject(parent ? &parent->gameObject() : nullptr),
      m_collect(collect),
      inactive(initialQty),
      proto(proto),
      m_clamp(clamp),
      m_Amount(clamp ? initialQty : 0) {
    if (m_collect) active.reserve(static_cast<size_t>(std::max(initialQty, 0)));
}

GameUnit* SimplePool::Pool::Spawn(const Vector3& position, const Quaternion& rotation) {
    GameUnit* unit = nullptr;
    while (!unit && !inactive.empty()) {
        unit = inactive.front().get();  // null when destroyed while it waited
        inactive.pop_front();
    }
    if (!unit) {
        World& world = World::Current();
        // A root that has been destroyed since (its scene unloaded) puts new units at the top.
        Transform* parent = m_sRootObject.alive() ? m_sRoot : nullptr;
        GameObject& made = world.Instantiate(*proto.get(), position, rotation, parent);
        unit = made.GetComponent<GameUnit>();
        if (!unit) {
            world.DestroyImmediate(made);
            throw std::invalid_argument("SimplePool: template " + DescribeTemplate(proto.get()) +
                                        " carries no GameUnit");
        }
        // Recorded once, when the unit is made; a reused unit already has its entry.
        state().pools.try_emplace(unit->GetInstanceID(), this);
    }
    // A unit whose subclass skipped GameUnit::Awake still gets placed.
    if (!unit->m_tf) unit->m_tf = &unit->transform();
    // A reused unit is placed while still inactive, so it does not come alive at its last
    // position.
    unit->m_tf->SetPosition(position);
    unit->m_tf->SetRotation(rotation);
    unit->gameObject().SetActive(true);
    if (m_collect) active.emplace_back(unit);
    // The new unit counts, so a clamped pool keeps at most m_Amount - 1 units out.
    if (m_clamp && static_cast<int>(active.size()) >= m_Amount) DespawnOldest();
    return unit;
}

void SimplePool::Pool::Despawn(GameUnit* obj) {
    obj->gameObject().SetActive(false);
    // Searches the whole list, since units may come back in a different order than they were
    // spawned.
    if (m_collect) {
        const Ref<GameUnit> key(obj);
        if (auto it = std::find(active.begin(), active.end(), key); it != active.end())
            active.erase(it);
    }
    // A destroyed unit only leaves the active list; the queue would skip it anyway.
    if (obj->alive()) inactive.push_back(obj);
}

// Needs a non-empty active list. Either branch shortens it by one, which is what ends the loop in
// Collect.
void SimplePool::Pool::DespawnOldest() {
    if (GameUnit* oldest = active.front().get())
        Despawn(oldest);
    else
        active.erase(active.begin());
}

void SimplePool::Pool::Clamp(int amount) {
    World& world = World::Current();
    // References to units destroyed from outside count towards the size until they are popped.
    while (inactive.size() > amount) {
        GameUnit* unit = inactive.front().get();
        inactive.pop_front();
        if (unit) world.DestroyImmediate(unit->gameObject());
    }
}

void SimplePool::Pool::Release() {
    Clamp(0);
}

void SimplePool::Pool::Collect() {
    while (!active.empty()) DespawnOldest();
}

// ==== SimplePool ====

SimplePool::State& SimplePool::state() {
    return World::Current().Statics<State>();
}

const std::unordered_map<int, SimplePool::Pool*>& SimplePool::pools() {
    return state().pools;
}

const std::unordered_map<int, SimplePool::Pool*>& SimplePool::poolInstanceID() {
    return state().poolInstanceID;
}

void SimplePool::Init(TemplateRef<GameUnit> proto, int qty, Transform* parent, bool collect,
                      bool clamp) {
    // The clamp counts the active list, which only a collecting pool keeps.
    if (clamp && !collect)
        throw std::invalid_argument("SimplePool: template " + DescribeTemplate(proto.get()) +
                                    " is clamped but does not collect");
    if (qty < 0)
        throw std::invalid_argument("SimplePool: negative quantity for template " +
                                    DescribeTemplate(proto.get()));
    if (!proto) return;
    State& s = state();
    if (s.poolInstanceID.contains(proto.GetInstanceID())) return;
    // Each pool has its own allocation, so the pointer stored in the map survives when the vector
    // reallocates.
    s.order.push_back(std::make_unique<Pool>(proto, qty, parent, collect, clamp));
    s.poolInstanceID.emplace(proto.GetInstanceID(), s.order.back().get());
}

void SimplePool::Preload(TemplateRef<GameUnit> proto, int qty, Transform* parent, bool collect,
                         bool clamp) {
    // Must run before the reserve below: it rejects a negative qty, which the cast would turn into
    // a huge size.
    Init(proto, qty, parent, collect, clamp);
    std::vector<GameUnit*> units;
    units.reserve(static_cast<size_t>(qty));
    // All units are spawned before the first is handed back; returning each at once would make the
    // next Spawn reuse it, and only one would be made.
    for (int i = 0; i < qty; ++i) units.push_back(Spawn(proto, Vector3(0), QuatIdentity()));
    // In a clamped pool the last Spawn has already handed back the first unit. With qty 3, the
    // third Spawn queues unit 1, and the active check in Despawn keeps it from being queued twice.
    for (GameUnit* unit : units) Despawn(unit);
}

GameUnit* SimplePool::Spawn(TemplateRef<GameUnit> obj, const Vector3& position,
                            const Quaternion& rotation) {
    const auto& byTemplate = state().poolInstanceID;
    const auto it = obj ? byTemplate.find(obj.GetInstanceID()) : byTemplate.end();
    if (it == byTemplate.end())
        throw std::logic_error("SimplePool: template " + DescribeTemplate(obj.get()) +
                               " was never preloaded");
    return it->second->Spawn(position, rotation);
}

void SimplePool::Despawn(GameUnit* obj) {
    // An inactive unit is taken as already handed back, so a second call for the same unit does
    // nothing.
    if (!obj || !obj->gameObject().activeSelf()) return;
    const auto& byUnit = state().pools;
    if (auto it = byUnit.find(obj->GetInstanceID()); it != byUnit.end())
        it->second->Despawn(obj);
    else
        World::Current().Destroy(obj->gameObject());
}

void SimplePool::Collect(TemplateRef<GameUnit> obj) {
    if (!obj) return;
    const auto& byTemplate = state().poolInstanceID;
    if (auto it = byTemplate.find(obj.GetInstanceID()); it != byTemplate.end())
        it->second->Collect();
}

void SimplePool::CollectAll() {
    // Walks the pools in the order they were set up, which the unordered maps could not give.
    for (const auto& pool : state().order)
        if (pool->isCollect()) pool->Collect();
}

void SimplePool::Release(GameUnit* obj) {
    if (!obj) return;
    State& s = state();
    const int id = obj->GetInstanceID();  // obj itself may be among the units released
    if (auto it = s.pools.find(id); it != s.pools.end()) {
        // Only queued units go; the pool stays registered, so its template can still be spawned
        // and then gets new copies.
        it->second->Release();
        // If obj was active it lives on, but a later Despawn no longer finds its pool and destroys
        // it instead.
        s.pools.erase(it);
    } else {
        World::Current().DestroyImmediate(obj->gameObject());
    }
}

bool SimplePool::IsHasPool(int instanceID) {
    return state().poolInstanceID.contains(instanceID);
}

}  // namespace eq

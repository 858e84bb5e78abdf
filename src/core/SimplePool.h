// SimplePool — reuses game units instead of creating and destroying them during play: one pool
// per template, preloaded at start-up, units handed out with Spawn and handed back with Despawn.
//
// All state belongs to the running World (World::Statics), so a new World starts with no pools.
// A pool is never created on demand: a template must be preloaded before it is spawned.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/GameUnit.h"
#include "platform/Contract.h"
#include "platform/GameObject.h"
#include "platform/MathUtil.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"

namespace eq {

class Transform;

class SimplePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    // A FIFO ring of units: pushing and popping never allocate until it holds more units than
    // it was made for, then it doubles.
    class UnitQueue {
    public:
        explicit UnitQueue(int capacity);

        bool empty() const { return size_ == 0; }
        int size() const { return size_; }
        int capacity() const { return static_cast<int>(slots_.size()); }
        // The unit handed back earliest.
        const Ref<GameUnit>& front() const {
            EQ_EXPECT(size_ > 0, "a unit is taken only from a queue that holds one");
            return slots_[head_];
        }
        void pop_front();
        void push_back(const Ref<GameUnit>& unit);

    private:
        void Grow();

        std::vector<Ref<GameUnit>> slots_;
        int head_ = 0;
        int size_ = 0;
    };

    // The units of one template.
    class Pool {
    public:
        Pool(TemplateRef<GameUnit> proto, int initialQty, Transform* parent, bool collect,
             bool clamp);
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

        bool isCollect() const { return m_collect; }
        // Units waiting in the queue.
        int Count() const { return inactive.size(); }

        // The unit at the front of the queue, or a new copy when none is left.
        GameUnit* Spawn(const Vector3& position, const Quaternion& rotation);
        void Despawn(GameUnit* obj);
        // Destroys queued units, oldest first, until at most amount are left.
        void Clamp(int amount);
        // Destroys every queued unit; active ones are left alone.
        void Release();
        // Hands back every active unit, in spawn order.
        void Collect();

    private:
        // Hands back active[0]; one destroyed from outside is only dropped from the list.
        void DespawnOldest();

        Transform* m_sRoot;             // parent of new units; null puts them at the top level
        Ref<GameObject> m_sRootObject;  // tells whether m_sRoot still lives
        bool m_collect;
        UnitQueue inactive;
        std::vector<Ref<GameUnit>> active;  // spawn order; only kept when m_collect
        TemplateRef<GameUnit> proto;
        bool m_clamp;
        int m_Amount;  // a clamped pool keeps fewer active units than this
    };

    SimplePool() = delete;

    // Sets up the template's pool (the first set-up of a template wins) and fills its queue
    // with qty units, the first made at the front. Throws std::invalid_argument for a negative
    // qty, or for clamp without collect.
    static void Preload(TemplateRef<GameUnit> proto, int qty = 1, Transform* parent = nullptr,
                        bool collect = false, bool clamp = false);
    // Throws std::logic_error when the template was never preloaded.
    static GameUnit* Spawn(TemplateRef<GameUnit> obj, const Vector3& position,
                           const Quaternion& rotation);
    // Spawn, as the class the template's unit is made of (a message, a coin, a magnifier): a
    // unit of another class is a broken contract, not a cast into the wrong type.
    template <class T>
    static T* SpawnAs(TemplateRef<GameUnit> obj, const Vector3& position,
                      const Quaternion& rotation) {
        T* unit = dynamic_cast<T*>(Spawn(obj, position, rotation));
        EQ_EXPECT(unit, "a pooled template's unit is of the class it is spawned as");
        return unit;
    }
    // Hands a unit back to its pool; an object no pool made is destroyed at the end of the frame.
    static void Despawn(GameUnit* obj);
    // Hands back every active unit of the template's pool.
    static void Collect(TemplateRef<GameUnit> obj);
    // Collect for every pool that keeps its active units.
    static void CollectAll();
    // Destroys the queued units of obj's pool and forgets obj; an object no pool made is
    // destroyed at once.
    static void Release(GameUnit* obj);
    static bool IsHasPool(int instanceID);

    // unit identity -> the pool that made it
    static const std::unordered_map<int, Pool*>& pools();
    // template identity -> its pool
    static const std::unordered_map<int, Pool*>& poolInstanceID();

private:
    struct State {
        std::unordered_map<int, Pool*> pools;
        std::unordered_map<int, Pool*> poolInstanceID;
        std::vector<std::unique_ptr<Pool>> order;  // owns the pools; CollectAll walks it
    };
    static State& state();

    static void Init(TemplateRef<GameUnit> proto = {}, int qty = DEFAULT_POOL_SIZE,
                     Transform* parent = nullptr, bool collect = false, bool clamp = false);
};

}  // namespace eq

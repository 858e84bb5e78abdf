// Cache — what would otherwise be looked up again and again: one wait instruction per duration,
// the main camera, and the component (an Item, an AreaPlane) behind a collider a ray hit.
//
// Entries are only ever added; the maps live as long as the run (the World).
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/World.h"

namespace eq {

class Item;
class AreaPlane;

class Cache {
public:
    // The shared instruction that waits key seconds of game time; the same object for the same
    // duration (compared as exact float values).
    static const WaitForSeconds& GetWFSCache(float key);
    // The scene's main camera, fetched again when the cached one is gone.
    static Camera* CameraMain();

    // The Item behind a collider, or nullptr (then nothing is stored, and the next call looks
    // again). Items are pooled and never destroyed, so an entry stays valid for the run.
    template <class TItem = Item>
    static TItem* GetItem(const Collider* key) {
        return Behind<TItem>(key);
    }
    // The AreaPlane behind a collider, or nullptr.
    template <class TArea = AreaPlane>
    static TArea* GetArea(const Collider* key) {
        return Behind<TArea>(key);
    }

    // The generic lookup: the T component of the collider's object, cached per collider.
    template <class T>
    static T* Behind(const Collider* key) {
        if (!key) return nullptr;
        auto& map = World::Current().Statics<Map<T>>().entries;
        if (auto it = map.find(key->GetInstanceID()); it != map.end()) return it->second.get();
        T* found = key->template GetComponent<T>();
        if (found) map.emplace(key->GetInstanceID(), Ref<T>(found));
        return found;
    }
    // Number of cached collider entries for T (tests); asking makes the map if there is none.
    template <class T>
    static size_t CachedCount() {
        return World::Current().Statics<Map<T>>().entries.size();
    }

private:
    template <class T>
    struct Map {
        std::unordered_map<int, Ref<T>> entries;  // collider identity -> component
    };
};

}  // namespace eq

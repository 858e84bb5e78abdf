// Singleton<T> — the one instance of a manager component, found in the scene on first use or
// made on the spot.
//
//     class LevelManager : public Singleton<LevelManager> {
//     public:
//         static constexpr const char* TypeName = "LevelManager";
//     };
//     Singleton<LevelManager>::Instance()->Play();
//
// NOTE: nothing registers an instance when it is created; it is found when first asked for. If
// two exist, the first the search returns serves for the rest of the run while it lives.
#pragma once

#include <string>

#include "platform/Ref.h"
#include "platform/World.h"

namespace eq {

template <class T>
class Singleton : public Component {
public:
    // The cached instance; searched again when absent or destroyed, created when none exists.
    static T* Instance() {
        World& world = World::Current();
        Ref<T>& slot = world.Statics<Slot>().instance;
        if (!slot.alive()) slot = world.FindObjectOfType<T>();
        if (!slot.alive()) {
            GameObject& go = world.CreateObject(std::string(T::TypeName) + " (Singleton)");
            slot = &go.AddComponent<T>();
        }
        return slot.get();
    }

private:
    struct Slot {
        Ref<T> instance;
    };
};

}  // namespace eq

/*
 * Keeps the first marker in the world's statics, where Instance reads it; while that one is alive,
 * Awake destroys the object of any later one.
 */
#include "services/DontDestroy.h"

#include "platform/World.h"

namespace eq {

namespace {
struct FirstMarker {
    Ref<DontDestroy> instance;
};
}  // namespace

DontDestroy* DontDestroy::Instance() {
    return World::Current().Statics<FirstMarker>().instance.get();
}

void DontDestroy::Awake() {
    Ref<DontDestroy>& first = world().Statics<FirstMarker>().instance;
    if (first.alive()) {
        world().DestroyImmediate(gameObject());
        return;
    }
    first = this;
    world().DontDestroyOnLoad(gameObject());
}

}  // namespace eq

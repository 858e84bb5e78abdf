#include "core/Cache.h"

#include <deque>

namespace eq {

namespace {
// The game waits some twenty different durations. A deque keeps each wait where it was made
// and takes the heap once per 128 of them, not once per new duration as a map's nodes would:
// the first wait of a duration seen in play (a coin's random delay) allocates nothing.
struct WaitCache {
    std::deque<WaitForSeconds> waits;
};
struct CameraCache {
    Ref<Camera> camera;
};
}  // namespace

const WaitForSeconds& Cache::GetWFSCache(float key) {
    std::deque<WaitForSeconds>& waits = World::Current().Statics<WaitCache>().waits;
    for (const WaitForSeconds& w : waits)
        if (w.seconds() == key) return w;
    return waits.emplace_back(key);
}

Camera* Cache::CameraMain() {
    Ref<Camera>& camera = World::Current().Statics<CameraCache>().camera;
    // Looked up again once the remembered camera is gone.
    if (!camera.alive()) camera = Camera::main();
    return camera.get();
}

}  // namespace eq

/*
 * Keeps wait objects and the main camera for reuse, stored with the current World so that Worlds
 * do not share them.
 */
#include "core/Cache.h"

namespace eq {

namespace {
struct WaitCache {
    std::unordered_map<float, std::unique_ptr<WaitForSeconds>> waits;
};
struct CameraCache {
    Ref<Camera> camera;
};
}  // namespace

const WaitForSeconds& Cache::GetWFSCache(float key) {
    auto& waits = World::Current().Statics<WaitCache>().waits;
    // Indexing adds a null entry for a new key, which the next line fills.
    auto& slot = waits[key];
    if (!slot) slot = std::make_unique<WaitForSeconds>(key);
    return *slot;
}

Camera* Cache::CameraMain() {
    Ref<Camera>& camera = World::Current().Statics<CameraCache>().camera;
    // Looked up again once the remembered camera is gone.
    if (!camera.alive()) camera = Camera::main();
    return camera.get();
}

}  // namespace eq

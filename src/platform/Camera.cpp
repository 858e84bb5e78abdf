#include "platform/Camera.h"

#include "platform/World.h"

namespace eq {

Camera* Camera::main() {
    for (Camera* c : World::Current().FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject().tag() == kMainCameraTag) return c;
    return nullptr;
}

}  // namespace eq

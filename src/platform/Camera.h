// Camera — a perspective camera of the scene. The object tagged "MainCamera" is the main one.
//
// The projection maths (world to screen, screen point to ray) joins this with the puzzle's
// input; for now the camera carries its lens settings.
#pragma once

#include "platform/Component.h"

namespace eq {

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first active, enabled camera tagged MainCamera, or nullptr.
    static Camera* main();
};

}  // namespace eq

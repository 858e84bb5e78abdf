// Camera — a perspective camera of the scene. The object tagged "MainCamera" is the main one.
//
// It looks along its object's forward axis (+z) with y up. Screen points are pixels of the
// running World's screen, x to the right and y up from the bottom-left corner; the third
// component of a screen point is the depth in world units in front of the camera.
//
//             screen (w x h pixels)
//      y ^   +-----------+
//        |   |     .p    |   p = (px, py, depth)
//        |   +-----------+
//        +-------> x
//
// fieldOfView is the vertical angle. A camera given a minAspect keeps, on a screen narrower
// than that (a tall phone), the width of view it has at that aspect and widens its vertical
// angle instead, as the canvas keeps its whole reference rect there: what is laid out over
// the scene at that aspect stays over the same part of it.
//
//   minAspect 9/16, fieldOfView 60:   720 x 1280, 900 x 1200   60 degrees high
//                                     1080 x 2340              2 atan(tan 30 * (9/16) / (1080/2340))
//                                                              = 70.3 degrees high
#pragma once

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ray.h"

namespace eq {

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees, on a screen no narrower than minAspect
    // Width / height below which the view keeps its width instead of its height (0: never).
    float minAspect = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // What the main camera's screen is cleared to before anything is drawn: a scene with one
    // colour behind it (the loading screen's sky) gets it for nothing, where a picture over the
    // whole screen costs every pixel of it again.
    static constexpr Color kDefaultBackground = Color(0.08f, 0.09f, 0.12f, 1);
    Color backgroundColor = kDefaultBackground;

    // The first active, enabled camera tagged MainCamera, or nullptr.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The vertical angle of view on the running screen, in degrees: fieldOfView, widened on a
    // screen narrower than minAspect.
    float verticalFieldOfView() const;

    // World point -> (pixels x, pixels y, depth along the camera's forward axis).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Screen point (pixels; z ignored) -> the ray from the near plane through that pixel.
    Ray ScreenPointToRay(const Vector3& screen) const;
    // Screen point with a depth -> the world point at that depth along the pixel's ray.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    // World to camera space (camera at the origin looking along +z), without the object's scale.
    glm::mat4 worldToCameraMatrix() const;
    // Left-handed perspective projection to clip space (OpenGL depth range).
    glm::mat4 projectionMatrix() const;
};

}  // namespace eq

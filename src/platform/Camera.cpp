#include "platform/Camera.h"

#include <cmath>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace eq {

Camera* Camera::main() {
    for (Camera* c : World::Current().FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject().tag() == kMainCameraTag) return c;
    return nullptr;
}

int Camera::pixelWidth() const {
    return world().device().screenWidth;
}
int Camera::pixelHeight() const {
    return world().device().screenHeight;
}
float Camera::aspect() const {
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / pixelHeight() : 1.0f;
}

float Camera::verticalFieldOfView() const {
    const float a = aspect();
    if (minAspect <= 0 || a >= minAspect) return fieldOfView;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f) * minAspect / a;
    return glm::degrees(2.0f * std::atan(tanHalf));
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& tf = transform();
    const glm::mat4 rotation = glm::mat4_cast(glm::inverse(tf.rotation()));
    glm::mat4 translation(1.0f);
    // The rightmost factor applies first: the point is moved relative to the camera and then
    // turned by the inverse rotation.
    translation[3] = glm::vec4(-tf.position(), 1.0f);
    return rotation * translation;
}

glm::mat4 Camera::projectionMatrix() const {
    // Camera space has +z forward; clip w = z, so depth grows away from the camera.
    const float f = 1.0f / std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
    const float n = nearClipPlane, fa = farClipPlane;
    glm::mat4 m(0.0f);
    m[0][0] = f / aspect();
    m[1][1] = f;
    m[2][2] = (fa + n) / (fa - n);
    m[2][3] = 1.0f;
    m[3][2] = -2.0f * fa * n / (fa - n);
    return m;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const glm::vec4 c = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const float tanHalf = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
    // A point level with the camera has no screen position; keep the maths finite.
    const float depth = std::abs(c.z) < 1e-6f ? 1e-6f : c.z;
    const float ndcX = c.x / (depth * tanHalf * aspect());
    const float ndcY = c.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * pixelWidth(), (ndcY + 1.0f) * 0.5f * pixelHeight(), c.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const float tanHalf = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
    const float ndcX = screen.x / pixelWidth() * 2.0f - 1.0f;
    const float ndcY = screen.y / pixelHeight() * 2.0f - 1.0f;
    const Vector3 local(ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f);
    const Quaternion rotation = transform().rotation();
    Ray ray;
    ray.origin = transform().position() + rotation * (local * nearClipPlane);
    ray.direction = glm::normalize(rotation * local);
    return ray;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float tanHalf = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
    const float ndcX = screen.x / pixelWidth() * 2.0f - 1.0f;
    const float ndcY = screen.y / pixelHeight() * 2.0f - 1.0f;
    const Vector3 local(ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z);
    return transform().position() + transform().rotation() * local;
}

}  // namespace eq

// MathUtil — the few conversions the game needs on top of GLM.
//
// NOTE: the world is left-handed, as the scenes are laid out: x right, y up, z forward (away from
// the viewer). Euler angles are in degrees and apply about z, then x, then y, so a rotation built
// from (x, y, z) is Ry * Rx * Rz. A positive angle about z turns counter-clockwise as the camera,
// looking along +z, sees it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eq {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

// The rotation of Euler angles (degrees, applied z, x, y).
Quaternion QuatFromEuler(const Vector3& degrees);
// Euler angles (degrees, each in [0, 360)) of a rotation; the inverse of QuatFromEuler.
Vector3 EulerFromQuat(const Quaternion& q);
// Rotation of angle degrees about axis (any length but zero).
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The identity rotation.
inline Quaternion QuatIdentity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}
// Shortest-path spherical interpolation, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Rotation whose forward (+z) points along forward and whose up is as close to up as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
// Linear interpolation, t clamped to [0, 1].
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float Lerp(float a, float b, float t);
// Moves current towards target by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);

}  // namespace eq

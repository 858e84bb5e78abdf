#include "platform/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace eq {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg, glm::normalize(axis));
}

Quaternion QuatFromEuler(const Vector3& d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vector3 EulerFromQuat(const Quaternion& q) {
    // With M = Ry * Rx * Rz: M[1][2] = -sin x, M[0][2] / M[2][2] = tan y, M[1][0] / M[1][1] = tan z
    // (row, column). GLM stores columns first, so M[r][c] is m[c][r].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z and y turn about the same axis, so put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x / kDeg), Wrap360(y / kDeg), Wrap360(z / kDeg)};
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, bb, t));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return QuatIdentity();
    const Vector3 f = glm::normalize(forward);
    Vector3 u = up;
    if (glm::length(glm::cross(u, f)) < 1e-6f)
        u = std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
    const Vector3 r = glm::normalize(glm::cross(u, f));  // left-handed: right = up x forward
    const Vector3 uu = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = uu;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

float Lerp(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

}  // namespace eq

/*
 * Answers ray casts by trying the current world's colliders one by one. Colliders join their own
 * world's list when enabled and leave it when disabled; Raycast filters them by state and layer,
 * then asks each remaining one for a distance. The shapes share one contract for IntersectRay: a
 * distance along the ray, or -1 for a miss.
 */
#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/PlaneCollider.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"

namespace eq {

namespace {

struct ColliderList {
    std::vector<Collider*> colliders;
};

ColliderList& List(World& world) {
    return world.Statics<ColliderList>();
}

// Ray in an object's own space: the direction is carried through the same affine map, so a
// distance along it is the same number as along the world ray.
struct LocalRay {
    Vector3 origin, direction;
};

LocalRay ToLocal(const Transform& tf, const Ray& ray) {
    // With w at 0 the direction ignores translation. It must stay unnormalised: at object scale 2
    // a unit direction becomes 0.5 long, so a surface 4 away in the world, 2 in local space, still
    // gives 4.
    const glm::mat4 inv = tf.worldToLocalMatrix();
    return {Vector3(inv * glm::vec4(ray.origin, 1.0f)),
            Vector3(inv * glm::vec4(ray.direction, 0.0f))};
}

}  // namespace

void Collider::OnEnable() {
    Physics::Register(this);
}
void Collider::OnDisable() {
    Physics::Unregister(this);
}

void Physics::Register(Collider* collider) {
    auto& list = List(collider->world()).colliders;
    if (std::find(list.begin(), list.end(), collider) == list.end()) list.push_back(collider);
}

void Physics::Unregister(Collider* collider) {
    auto& list = List(collider->world()).colliders;
    // Keeps the order of the remaining colliders, which settles ties in Raycast.
    list.erase(std::remove(list.begin(), list.end(), collider), list.end());
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    float best = maxDistance;
    Collider* found = nullptr;
    for (Collider* c : List(World::Current()).colliders) {
        if (!c->isActiveAndEnabled()) continue;
        if (((1u << c->gameObject().layer()) & static_cast<unsigned>(layerMask)) == 0) continue;
        const float d = c->IntersectRay(ray);
        if (d >= 0 && d <= best) {
            // An equal distance keeps the earlier collider, so results do not depend on luck.
            if (found && d == best) continue;
            best = d;
            found = c;
        }
    }
    if (!found) return false;
    hit.collider = found;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    return true;
}

// Slab test against the box, in the box's own space.
float BoxCollider::IntersectRay(const Ray& ray) const {
    const LocalRay r = ToLocal(transform(), ray);
    const Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    // The ray is in the box where its three axis intervals overlap. For a unit box at the origin,
    // a ray from z = -5 along +z enters at 4.5 and leaves at 5.5.
    float tmin = -Physics::Infinity, tmax = Physics::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(r.direction[axis]) < 1e-12f) {
            if (r.origin[axis] < lo[axis] || r.origin[axis] > hi[axis]) return -1;
            continue;
        }
        float t1 = (lo[axis] - r.origin[axis]) / r.direction[axis];
        float t2 = (hi[axis] - r.origin[axis]) / r.direction[axis];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    // A negative entry means the ray starts inside or beyond the box, and both count as a miss.
    return tmin >= 0 ? tmin : -1;
}

float SphereCollider::IntersectRay(const Ray& ray) const {
    const Transform& tf = transform();
    const Vector3 c = tf.TransformPoint(center);
    const Vector3 s = glm::abs(tf.lossyScale());
    const float r = radius * std::max({s.x, s.y, s.z});
    const Vector3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0) return -1;  // starts inside
    // This form of the quadratic needs a direction of length 1. With radius 1 at the origin and a
    // ray from z = -5 along +z, b is -5, cc is 24, disc is 1 and t is 4.
    const float disc = b * b - cc;
    if (disc < 0) return -1;
    const float t = -b - std::sqrt(disc);
    return t >= 0 ? t : -1;
}

float PlaneCollider::IntersectRay(const Ray& ray) const {
    const LocalRay r = ToLocal(transform(), ray);
    if (std::abs(r.direction.y) < 1e-12f) return -1;
    const float t = (center.y - r.origin.y) / r.direction.y;
    if (t < 0) return -1;
    const Vector3 p = r.origin + r.direction * t;
    // Here size.y is the extent along z; a point exactly on the edge still hits.
    if (std::abs(p.x - center.x) > size.x * 0.5f || std::abs(p.z - center.z) > size.y * 0.5f)
        return -1;
    return t;
}

}  // namespace eq

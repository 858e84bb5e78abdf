/*
 * Only local position, rotation and scale are stored; world values are recomputed through parent_
 * on every call, so moving a parent carries its whole subtree with nothing to refresh. The world
 * setters work backwards, converting into the parent's space and writing the local value. Each
 * link is held twice, in parent_ and in the parent's children_, and both must change together. The
 * order of children_ is the sibling order.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace eq {

glm::mat4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation: with scale 2 and position (5,0,0), the
    // unrotated point (1,0,0) lands at (7,0,0), not (12,0,0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse must multiply from the left.
    localRotation_ =
        glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : glm::normalize(q));
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Self turns t by rotation alone, so t stays in world units: 3 moves 3 even under a scale of 2.
void Transform::Translate(const Vector3& t, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + t);
    else
        SetPosition(position() + TransformDirection(t));
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    // Multiplying on the right turns about the object's own axis, on the left about the world's.
    if (relativeTo == Space::Self)
        localRotation_ = glm::normalize(localRotation_ * AngleAxis(angle, axis));
    else
        SetRotation(AngleAxis(angle, axis) * rotation());
}

void Transform::Rotate(const Vector3& e, Space relativeTo) {
    const Quaternion q = QuatFromEuler(e);
    if (relativeTo == Space::Self)
        localRotation_ = glm::normalize(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    SetRotation(LookRotation(target - position(), worldUp));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the transform itself, so becoming its own parent is refused too.
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a loop
    // These go through the old parent, so they must be read before detaching.
    const Vector3 p = position();
    const Quaternion r = rotation();
    const Vector3 s = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        // World scale 6 under a parent of 2 becomes local 3; an axis where the parent is 0 can't
        // be divided and takes the world value.
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1);
        localScale_ = Vector3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                              ps.z != 0 ? s.z / ps.z : s.z);
    }
    gameObject_->world().OnReparented(*gameObject_);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The size excludes this transform, already erased: moving A to 2 in A, B, C gives B, C, A. A
    // negative or too large index means last.
    if (index < 0 || index > static_cast<int>(s.size())) index = static_cast<int>(s.size());
    s.insert(s.begin() + index, this);
}

// An empty path returns this transform. Among children sharing a name the first is taken, with no
// return to the others if the rest of the path fails below it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace eq

// Transform — position, rotation and scale of a scene object, and its place in the object tree.
//
// Every GameObject owns exactly one Transform. Local values are relative to the parent; world
// values are computed through the parent chain when asked (the trees are shallow).
//
//        parent (world)
//          └── child: world = parent.world * T(localPosition) * R(localRotation) * S(localScale)
#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/MathUtil.h"

namespace eq {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    // Local values, relative to the parent.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = QuatFromEuler(degrees); }

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    // World scale, ignoring any skew the parents' rotations add.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    // Axes of the object in world space.
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }

    // Moves by translation, along the object's own axes (Self) or the world's.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    // Turns by angle degrees about axis, an axis of the object (Self) or of the world.
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    // Turns by Euler angles (degrees, z then x then y).
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    // Points forward at a world position.
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return glm::inverse(rotation()) * world;
    }

    // The tree.
    Transform* parent() const { return parent_; }
    // Moves under a new parent (nullptr: top level of the object's scene); with worldPositionStays
    // the object keeps its world position, rotation and scale, otherwise its local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // Direct child of that name, or a path of names separated by '/'; nullptr when absent.
    Transform* Find(std::string_view path) const;
    // Whether this transform is other or lies below it.
    bool IsChildOf(const Transform& other) const;
    Transform& root();

private:
    friend class World;
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace eq

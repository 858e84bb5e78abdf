/*
 * Ties a scene object to its World, which carries out activation, child creation and the set-up of
 * attached components.
 */
#include "platform/GameObject.h"

#include "platform/World.h"

namespace eq {

GameObject::GameObject(World& world, std::string name)
    : Object(std::move(name)), world_(&world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    world_->RefreshActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointer must be set before OnAttached, since the component reaches its World
    // through it.
    c.gameObject_ = this;
    c.SetName(name());
    components_.push_back(std::move(component));
    world_->OnAttached(c);
}

GameObject& GameObject::CreateChild(std::string name) {
    return world_->CreateObject(std::move(name), &transform_);
}

}  // namespace eq

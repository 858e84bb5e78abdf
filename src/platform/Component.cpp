/*
 * Hands a component's enabling, routines and delayed calls to the World that owns its object,
 * while the methods callable by name stay in the component. Starting a routine or a delayed call
 * goes through gameObject_, which GameObject::Attach sets, so neither works in a constructor.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace eq {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment or after destruction only the flag changes. Otherwise the World is told
    // once enabled_ already holds the new value.
    if (gameObject_ && !destroyed_) world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy() &&
           !gameObject_->destroyed();
}

Coroutine Component::StartCoroutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& routine) {
    world().StopRoutine(routine);
}

void Component::StopAllCoroutines() {
    if (routineCount_ > 0) world().StopRoutinesOf(*this);
}

void Component::Invoke(std::string_view method, float delay) {
    world().AddInvoke(*this, method, delay);
}

bool Component::IsInvoking(std::string_view method) const {
    return invokeCount_ > 0 && world().IsInvoking(*this, method);
}

void Component::CancelInvoke() {
    if (invokeCount_ > 0) world().CancelInvokes(*this, {});
}

void Component::CancelInvoke(std::string_view method) {
    // An empty name is what the overload above passes to cancel everything, so it is turned away
    // here.
    if (invokeCount_ > 0 && !method.empty()) world().CancelInvokes(*this, method);
}

void Component::DefineMethod(std::string name, std::function<void()> method) {
    // Registering a name again replaces its method, so names stay unique.
    for (auto& m : methods_)
        if (m.first == name) {
            m.second = std::move(method);
            return;
        }
    methods_.emplace_back(std::move(name), std::move(method));
}

}  // namespace eq

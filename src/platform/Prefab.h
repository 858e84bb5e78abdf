// Prefab — a template: a named factory that builds a fresh object tree. Copying a template
// (World::Instantiate) calls the factory on a new root object named after the template.
//
// A template has an instance identity like any object, so pools can key on it.
#pragma once

#include <functional>
#include <string>

#include "platform/Object.h"

namespace eq {

class GameObject;

class Prefab final : public Object {
public:
    // Fills a new root object (already named after the template) with components and children.
    using Factory = std::function<void(GameObject& root)>;

    Prefab(std::string name, Factory factory)
        : Object(std::move(name)), factory_(std::move(factory)) {}
    const Factory& factory() const { return factory_; }

private:
    Factory factory_;
};

// "'Apple' (id 12)", or "(no template)": how messages name a template.
std::string DescribeTemplate(const Prefab* prefab);

// A template whose root carries a T (a pool's `proto` field): the typed form of a Prefab.
template <class T>
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(const Prefab* prefab) : prefab_(prefab) {}
    const Prefab* get() const { return prefab_; }
    const Prefab* operator->() const { return prefab_; }
    explicit operator bool() const { return prefab_ != nullptr; }
    int GetInstanceID() const { return prefab_ ? prefab_->GetInstanceID() : 0; }

private:
    const Prefab* prefab_ = nullptr;
};

}  // namespace eq

// Component — a behaviour attached to a scene object, stepped by the World.
//
// Steps, in the order the World runs them:
//   Awake       once, when the object is first active (for a scene: every Awake of the scene
//               runs before any Start)
//   OnEnable    each time the component becomes active and enabled
//   Start       once, before the component's first Update
//   Update      every frame
//   (routines and delayed calls resume here, after every Update)
//   LateUpdate  every frame (the back key is read here)
//   OnDisable   each time it stops being active and enabled
//   OnDestroy   once, when the component or its object is destroyed
// A step of a destroyed or inactive component never runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eq {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    // Sibling components (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Starts a routine owned by this component; it runs at once up to its first wait. On an
    // inactive object nothing starts (the log says so) and an empty handle is returned.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();
    // Number of this component's routines still running.
    int runningRoutines() const { return routineCount_; }

    // Calls the method registered under name after delay seconds of game time.
    void Invoke(std::string_view method, float delay);
    bool IsInvoking(std::string_view method) const;
    void CancelInvoke();
    void CancelInvoke(std::string_view method);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // The application went to the background (true) or came back (false); see
    // World::SetApplicationPaused.
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Registers a method that Invoke can call by name ("Loop").
    void DefineMethod(std::string name, std::function<void()> method);

private:
    friend class World;
    friend class GameObject;
    friend struct RoutineTask;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    int routineCount_ = 0;
    int invokeCount_ = 0;
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

}  // namespace eq

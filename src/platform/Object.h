// Object — what every scene object, component and template shares: a name, a unique instance
// identity for the whole run, and a life token that handles (Ref<T>) watch.
//
// NOTE: a destroyed object's memory is freed at the end of the frame; the token expires when the
// object is destroyed, so a Ref knows at once that its object is gone.
#pragma once

#include <memory>
#include <string>

namespace eq {

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run; never reused.
    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The token a Ref watches; expires when the object is destroyed.
    std::weak_ptr<const void> lifeToken() const { return life_; }
    // Whether the object has not been destroyed.
    bool alive() const { return life_ != nullptr; }

protected:
    // Marks the object destroyed: every Ref to it reads as gone from now on.
    void ExpireLife() { life_.reset(); }

private:
    friend class World;
    // A copy built ahead of need and taken into a scene takes the next identity, as a copy made
    // then would have (World::Adopt).
    void TakeNewInstanceId();

    int instanceId_;
    std::string name_;
    std::shared_ptr<const int> life_;
};

}  // namespace eq

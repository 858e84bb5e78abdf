// Ref<T> — a handle to a scene object or component that can tell that its object is gone.
//
// Keep a Ref, not a raw pointer, wherever a reference outlives the current call: a pooled unit, a
// cached singleton, the item behind a collider. get() answers nullptr once the object has been
// destroyed (Object::alive), and the memory itself is freed only at the end of the frame, so a
// Ref read during the frame never dangles.
#pragma once

#include <memory>

#include "platform/Contract.h"

namespace eq {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = object->lifeToken();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.get()) {
        if (ptr_) life_ = ptr_->lifeToken();
    }

    // The object, or nullptr when it has been destroyed or the handle is empty.
    T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const {
        EQ_EXPECT(alive(), "Ref used after its object was destroyed");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Two handles are equal when they name the same object (dead or alive).
    friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_; }
    friend bool operator==(const Ref& a, const T* b) { return a.ptr_ == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace eq

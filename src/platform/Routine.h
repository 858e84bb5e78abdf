// Routine — a timed routine: a C++20 coroutine that a component runs across frames.
//
//     Routine UI_Example::IEShow() {
//         co_await WaitForSeconds(0.5f);   // half a second of game time
//         co_await NextFrame();            // one frame
//         co_await IEOther();              // another routine, to its end
//     }
//     StartCoroutine(IEShow());            // runs at once up to its first wait
//
// A routine belongs to the component that started it (Component::StartCoroutine); it ends when
// that component is destroyed, when its object is deactivated, or on StopCoroutine /
// StopAllCoroutines. Waits count game time, so they stand still while the clock scale is 0.
// A routine may be started on another component than the one that made it: it then lives and
// dies with that other component (how advert continuations outlive their screen).
//
// WARNING: a routine's frame keeps its parameters and `this`, never a lambda's captures — write
// routines as member functions or free functions taking what they need by value.
#pragma once

#include "platform/CoroutineCompat.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace eq {

class World;
struct RoutineTask;

// Makes a routine wait the given number of seconds of game time. Instances may be shared
// (Cache::GetWFSCache hands out one per duration).
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    float seconds() const { return seconds_; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Makes a routine wait until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
#if EQ_ROUTINE_TRAMPOLINE
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
#else
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
#endif
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        // Frames come from a recycling allocator, so starting routines during play does not
        // go to the heap once the first few have run.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    explicit operator bool() const { return valid(); }

    // Awaiting a routine runs it inside the caller's task until it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
#if EQ_ROUTINE_TRAMPOLINE
    void await_suspend(std::coroutine_handle<> parent);
#else
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
#endif
    void await_resume();

    // Hands the frame over (to the scheduler).
    Handle release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// What StartCoroutine returns: names a running routine for StopCoroutine.
struct Coroutine {
    RoutineTask* task = nullptr;
    std::uint64_t serial = 0;
    explicit operator bool() const { return task != nullptr; }
};

}  // namespace eq

#include "platform/Routine.h"

#include <array>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Contract.h"
#include "platform/World.h"

namespace eq {

// ---- Frame allocator ----
// Routine frames are recycled by size class (64-byte steps up to 4 KiB), so the routines that
// start during play reuse memory freed by earlier ones instead of reaching the heap each time.
namespace {
constexpr std::size_t kStep = 64;
// Class n holds blocks of n * 64 bytes. The largest recycled class is 63, or 4032 bytes; bigger
// frames go straight to malloc and free.
constexpr std::size_t kClasses = 64;

struct FrameFreeLists {
    std::array<std::vector<void*>, kClasses> lists;
    // Room for the frames a busy screen frees at once, so returning one never grows a list
    // during play.
    FrameFreeLists() {
        for (auto& l : lists) l.reserve(64);
    }
    ~FrameFreeLists() {
        for (auto& l : lists)
            for (void* p : l) std::free(p);
    }
};
FrameFreeLists& FreeLists() {
    static FrameFreeLists lists;
    return lists;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    // Rounds up: 64 bytes is class 1, 65 bytes is class 2 and gets a 128-byte block.
    const std::size_t cls = (size + kStep - 1) / kStep;
    if (cls < kClasses) {
        auto& list = FreeLists().lists[cls];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        if (void* p = std::malloc(cls * kStep)) return p;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    // Must round exactly as operator new does, or a block would be reused for frames larger than
    // it.
    const std::size_t cls = (size + kStep - 1) / kStep;
    if (cls < kClasses) {
        auto& list = FreeLists().lists[cls];
        // Growing the list may throw, which must not leave a noexcept function; the block is then
        // freed instead.
        try {
            list.push_back(p);
            return;
        } catch (...) {
        }
    }
    std::free(p);
}

// ---- Routine ----
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (h_) h_.destroy();
        h_ = std::exchange(other.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

#if EQ_ROUTINE_TRAMPOLINE
// The task's loop (World::Resume) resumes whatever routine is current when one suspends while
// still running: the awaited one now, its parent when it ends.
namespace {
RoutineTask& TaskForHandOver() {
    RoutineTask* task = World::RunningTask();
    EQ_EXPECT(task,
              "a routine awaited another outside the routine scheduler; start it with "
              "StartCoroutine");
    return *task;
}
}  // namespace

void Routine::await_suspend(std::coroutine_handle<> parent) {
    h_.promise().continuation = parent;
    TaskForHandOver().current = h_;
}

void Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // An outermost routine has no continuation, so current stays on its finished handle.
    if (auto parent = h.promise().continuation) TaskForHandOver().current = parent;
}
#else
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) {
    h_.promise().continuation = parent;
    // Without a running task the transfer still works, and only the bookkeeping is skipped.
    if (RoutineTask* task = World::RunningTask()) task->current = h_;
    return h_;
}
#endif

void Routine::await_resume() {
    // The handle is empty when an empty Routine was awaited. Otherwise a child's exception
    // resurfaces here, in its parent.
    if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
}

#if !EQ_ROUTINE_TRAMPOLINE
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (auto parent = h.promise().continuation) {
        if (RoutineTask* task = World::RunningTask()) task->current = parent;
        return parent;
    }
    // With no parent to continue, control returns to whoever resumed the routine.
    return std::noop_coroutine();
}
#endif

// ---- Waits ----
namespace {
RoutineTask& TaskForWait() {
    RoutineTask* task = World::RunningTask();
    EQ_EXPECT(task, "a routine waited outside the routine scheduler; start it with StartCoroutine");
    return *task;
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    RoutineTask& task = TaskForWait();
    const FrameClock& clock = World::Current().clock();
    // The handle is the routine that waited, perhaps deep in a chain, so resuming it skips its
    // parents.
    task.current = h;
    task.wait = RoutineTask::Wait::Seconds;
    task.wakeTime = clock.time + seconds_;
    // At time 10 and frame 600, a 0.5 second wait records 10.5 and 601; even 0 seconds names the
    // next frame.
    task.wakeFrame = clock.frameCount + 1;
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    RoutineTask& task = TaskForWait();
    task.current = h;
    task.wait = RoutineTask::Wait::Frame;
    task.wakeFrame = World::Current().clock().frameCount + 1;
}

}  // namespace eq

// AllocationCounter — counts every heap allocation of the benchmark program, so a benchmark can
// report allocations per frame, and fails a benchmark's line when a frame it measures allocates
// (FrameAllocations). Include it in exactly one file of a program (it replaces the global
// operator new and delete).
//
// Finding where a frame allocates: a benchmark watches the frames it measures (Watch), and every
// allocation while watched passes through AllocatedWhileWatched, a place for a breakpoint:
//   gdb -batch -ex 'break bench::AllocatedWhileWatched' -ex 'commands 1' -ex 'bt 30' -ex 'c'
//       -ex 'end' -ex run --args build/release/bench_ScreenDraw --benchmark_filter=settings
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace bench {
inline std::atomic<long> g_allocations{0};
inline std::atomic<bool> g_watching{false};
inline long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
// Whether the allocations from now on belong to a measured frame.
inline void Watch(bool on) {
    g_watching.store(on, std::memory_order_relaxed);
}
// Called for each allocation of a watched frame; does nothing but be a breakpoint's place.
[[gnu::noinline]] inline void AllocatedWhileWatched(std::size_t size) {
    asm volatile("" : : "r"(size) : "memory");
}

// Fails the benchmark's line, keeping its figures in the message (a failed line shows no
// counters of its own).
inline void Fail(benchmark::State& state, const std::string& why) {
    std::string text = why + ":";
    for (const auto& [name, counter] : state.counters) {
        char value[32];
        std::snprintf(value, sizeof value, "%.3g", counter.value);
        text += " " + name + "=" + value;
    }
    state.SkipWithError(text.c_str());
}

// The allocations of the frames a benchmark measures, each frame between Begin and End
// (watched, for the breakpoint above).
class FrameAllocations {
public:
    void Begin() {
        start_ = Allocations();
        Watch(true);
    }
    // Answers the frame's allocations.
    long End() {
        Watch(false);
        const long spent = Allocations() - start_;
        worst_ = std::max(worst_, spent);
        total_ += spent;
        ++frames_;
        return spent;
    }
    long worst() const { return worst_; }
    double perFrame() const { return frames_ ? static_cast<double>(total_) / frames_ : 0; }
    // Sets name_max and name_per_frame; when a frame allocated, answers why the line fails.
    std::string Report(benchmark::State& state, const std::string& name) const {
        state.counters[name + "_max"] = static_cast<double>(worst_);
        state.counters[name + "_per_frame"] = perFrame();
        return worst_ > 0 ? "a frame allocated on the heap (" + name + "_max)" : "";
    }

private:
    long start_ = 0, worst_ = 0, total_ = 0;
    long frames_ = 0;
};
}  // namespace bench

void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (bench::g_watching.load(std::memory_order_relaxed)) bench::AllocatedWhileWatched(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (bench::g_watching.load(std::memory_order_relaxed)) bench::AllocatedWhileWatched(size);
    const auto a = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

// AllocationCounter — counts every heap allocation of the benchmark program, so a benchmark can
// report allocations per frame. Include it in exactly one file of a program (it replaces the
// global operator new and delete).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace bench {
inline std::atomic<long> g_allocations{0};
inline long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

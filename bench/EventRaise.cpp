// Raising an event: one raise of an event with the few listeners the game's events have, each
// tied to a component's life as the game's are, and its heap allocations. A raise happens inside
// a frame (the level reset, the cash changed), so one that allocates fails the line.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "core/Event.h"
#include "platform/Engine.h"

namespace eq {
namespace {

struct Owner : Component {
    int heard = 0;
};

void BM_RaiseAnEventOfOwnedListeners(benchmark::State& state) {
    World world;
    Event event;
    Owner* owners[4];
    for (Owner*& owner : owners) {
        owner = &world.CreateObject("Owner").AddComponent<Owner>();
        event.Add(*owner, [owner] { ++owner->heard; });
    }
    // One listener that raises the event again from inside a raise, once in eight raises.
    int raises = 0;
    event.Add(*owners[0], [&] {
        if (++raises % 8 == 0) event.Invoke();
    });
    bench::FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        event.Invoke();
        allocs.End();
    }
    benchmark::DoNotOptimize(owners[3]->heard);
    if (const std::string problem = allocs.Report(state, "allocs"); !problem.empty())
        bench::Fail(state, problem);
}
BENCHMARK(BM_RaiseAnEventOfOwnedListeners);

}  // namespace
}  // namespace eq

BENCHMARK_MAIN();

// A level in play with every item in the air: the game scene on the headless backend, a
// twelve-item level, all twelve items thrown at once between the plates and the inventory, again
// and again. Reports the CPU time of one frame and the heap allocations per frame after warm-up,
// split into frames where items only fly, glide and the beam swings and frames where twelve
// items are thrown at once; a frame of either kind that allocates fails the line.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "LevelInFlight.h"

namespace eq {
namespace {

void BM_LevelWithEveryItemInFlight(benchmark::State& state) {
    InFlight game;
    // Warm-up: a few rounds so pools, routine frames and caches reach their working size.
    for (int round = 0; round < 6; ++round) {
        game.ThrowAll();
        game.KeepPlaying();
        game.backend().RunFrames(kThrowEvery);
    }
    bench::FrameAllocations flying, throwing;
    int frame = 0;
    for (auto _ : state) {
        bench::FrameAllocations& allocs = frame++ % kThrowEvery == 0 ? throwing : flying;
        allocs.Begin();
        if (&allocs == &throwing) game.ThrowAll();
        game.KeepPlaying();
        game.backend().Frame();
        allocs.End();
    }
    // Seconds per frame / 16.7 ms, in percent.
    state.counters["pct_of_frame_budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 0.0167 / 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::string problem = flying.Report(state, "allocs_flight");
    if (const std::string other = throwing.Report(state, "allocs_throw"); !other.empty())
        problem += (problem.empty() ? "" : "; ") + other;
    if (!problem.empty()) bench::Fail(state, problem);
}
BENCHMARK(BM_LevelWithEveryItemInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eq

BENCHMARK_MAIN();

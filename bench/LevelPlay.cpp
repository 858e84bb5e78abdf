// A level in play with every item in the air: the game scene on the headless backend, a
// twelve-item level, all twelve items thrown at once between the plates and the inventory, again
// and again. Reports the CPU time of one frame and the heap allocations per frame after warm-up,
// split into frames where items only fly, glide and the beam swings (steady play: goal none) and
// frames where twelve items are thrown at once.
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
    long flightAllocs = 0, throwAllocs = 0, flightFrames = 0, throwFrames = 0;
    int frame = 0;
    for (auto _ : state) {
        const bool throwing = frame++ % kThrowEvery == 0;
        const long before = bench::Allocations();
        if (throwing) game.ThrowAll();
        game.KeepPlaying();
        game.backend().Frame();
        const long spent = bench::Allocations() - before;
        if (throwing) {
            throwAllocs += spent;
            ++throwFrames;
        } else {
            flightAllocs += spent;
            ++flightFrames;
        }
    }
    state.counters["allocs_per_flight_frame"] =
        flightFrames ? static_cast<double>(flightAllocs) / flightFrames : 0;
    state.counters["allocs_per_throw_frame"] =
        throwFrames ? static_cast<double>(throwAllocs) / throwFrames : 0;
    // Seconds per frame / 16.7 ms, in percent.
    state.counters["pct_of_frame_budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 0.0167 / 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelWithEveryItemInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eq

BENCHMARK_MAIN();

// Coins in the air: the game scene on the headless backend, on the main menu, paying the daily
// gift's largest prize (10000 cash in 20 coins) and a star again and again, a new payout every
// kPayoutEvery frames, so flights overlap as they do when rewards come quickly. Reports the CPU
// time of a frame and the heap allocations of a frame in which coins only fly and land (the
// coins are pooled and the routine frames recycled) and of a frame that starts a payout (its
// counter and the arrival actions); a frame of either kind that allocates fails the line.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScenes.h"
#include "ui/UI_Static.h"

namespace eq {
namespace {

constexpr int kPayoutEvery = 40;  // frames; a flight across the screen takes 60-100

void BM_CoinsFlyingToTheCounter(benchmark::State& state) {
    PlatformServices services;
    services.seed = 7;
    World world(std::move(services));
    RegisterGameScenes(world);
    world.LoadScene(kGameSceneIndex);
    HeadlessBackend backend(world);
    backend.RunFrames(90);  // past the sound's quiet first second
    UI_Static& hud = *UI_Static::Instance();
    const Vector3 from(world.device().screenWidth * 0.5f, world.device().screenHeight * 0.4f, 0);
    auto pay = [&] {
        hud.SpawnCashFly(10000, 20, from);
        hud.SpawnStar(1, from);
    };
    for (int i = 0; i < 8; ++i) {  // warm-up: the pools and routine frames reach their size
        pay();
        backend.RunFrames(kPayoutEvery);
    }
    bench::FrameAllocations flying, paying;
    int frame = 0;
    for (auto _ : state) {
        bench::FrameAllocations& allocs = frame++ % kPayoutEvery == 0 ? paying : flying;
        allocs.Begin();
        if (&allocs == &paying) pay();
        backend.Frame();
        allocs.End();
    }
    state.counters["pct_of_frame_budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 0.0167 / 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::string problem = flying.Report(state, "allocs_flight");
    if (const std::string other = paying.Report(state, "allocs_payout"); !other.empty())
        problem += (problem.empty() ? "" : "; ") + other;
    if (!problem.empty()) bench::Fail(state, problem);
}
BENCHMARK(BM_CoinsFlyingToTheCounter)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eq

BENCHMARK_MAIN();

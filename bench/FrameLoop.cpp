// Frame loop benchmarks: the cost of one frame of the game scene and of a frame full of timed
// routines, with the heap allocations per frame after warm-up (a frame that allocates fails the
// line).
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "core/Cache.h"
#include "platform/Engine.h"
#include "platform/MemoryStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScenes.h"
#include "ui/UI_Game.h"

namespace eq {
namespace {

// Frames of the game scene once it has loaded, with that screen opened over the menu first
// (none for -1), and the heap allocations per frame.
void MeasureSceneFrames(benchmark::State& state, int screen) {
    PlatformServices s;
    s.seed = 1;
    World world(std::move(s));
    RegisterGameScenes(world);
    world.LoadScene(kLoadingSceneIndex);
    HeadlessBackend backend(world);
    backend.RunFrames(300);
    if (screen >= 0) {
        const auto id = static_cast<UI_ID>(screen);
        UI_Game::Instance()->OpenUI(id);
        backend.RunFrames(120);
        state.SetLabel(std::string(ScreenIdName(id)));
    }
    bench::FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        backend.Frame();
        allocs.End();
    }
    if (const std::string problem = allocs.Report(state, "allocs"); !problem.empty())
        bench::Fail(state, problem);
}

// One frame of the game scene once it has loaded.
void BM_GameSceneFrame(benchmark::State& state) {
    MeasureSceneFrames(state, -1);
}
BENCHMARK(BM_GameSceneFrame);

// One frame of the game scene with a meta-game screen open over the menu (its motions, pulses
// and listeners running): the shop with its fourteen entries, the chest, the daily gift, the
// challenge list.
void BM_ScreenFrame(benchmark::State& state) {
    MeasureSceneFrames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ScreenFrame)
    ->Arg(static_cast<int>(UI_ID::Shop))
    ->Arg(static_cast<int>(UI_ID::Chest))
    ->Arg(static_cast<int>(UI_ID::DailyGift))
    ->Arg(static_cast<int>(UI_ID::Challenge));

// A component that keeps a routine waiting frames and cached seconds, forever.
class Busy : public Component {
public:
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            co_await Cache::GetWFSCache(0.05f);
        }
    }
    // Starts a short routine every frame, as screens and flights do during play.
    void Update() override { StartCoroutine(Short()); }
    Routine Short() { co_await NextFrame(); }
};

void BM_RoutineFrame(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Busy& b = world.CreateObject("Busy").AddComponent<Busy>();
        b.StartCoroutine(b.Loop());
    }
    for (int i = 0; i < 120; ++i) world.Step(1 / 60.f);
    bench::FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        world.Step(1 / 60.f);
        allocs.End();
    }
    state.counters["routines"] = n * 2;
    if (const std::string problem = allocs.Report(state, "allocs"); !problem.empty())
        bench::Fail(state, problem);
}
BENCHMARK(BM_RoutineFrame)->Arg(16)->Arg(256);

}  // namespace
}  // namespace eq

BENCHMARK_MAIN();

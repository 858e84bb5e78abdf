// A level in play in a real window at 720 x 1280: the twelve-item level with every item thrown
// at once every 50 frames, each frame stepped, drawn and shown by the desktop backend. Under
// Xvfb this is Mesa's software renderer, so the CPU figures include the drawing itself.
//
// Reports, per frame:
//   fps              frames shown per second of wall time
//   cpu_ms           CPU time of the whole process (the game thread and the renderer's
//                    worker threads), the figure that decides whether 60 fps is sustainable
//   game_thread_ms   CPU time of the game thread alone (stepping plus handing draws to GL)
//   late_pct         (paced run) frames that took longer than a 60 Hz frame
//   draw_calls       GL draw calls of one frame
//
// Two runs: unpaced (no vertical sync: as fast as it goes) and paced to 60 Hz, as the game runs.
// A third draws the shop open over the menu (fourteen skin pictures, its panel and buttons, the
// balance behind), unpaced: the heaviest screen to draw.
// Needs a display (the test command's Xvfb): `xvfb-run -a -s "-screen 0 1280x1440x24" ...`.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <thread>

#include "LevelInFlight.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/Renderer.h"

namespace eq {
namespace {

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RunWindowed(benchmark::State& state, bool paced, bool shop = false) {
    std::string error;
    desktop::GlWindow::Options options;
    options.vsync = false;  // pacing is measured by the benchmark's own clock
    auto window = desktop::GlWindow::Open(options, error);
    std::unique_ptr<desktop::Renderer> renderer;
    if (window) renderer = desktop::Renderer::Create(error);
    if (!renderer) {
        state.SkipWithError(("no window to draw in: " + error).c_str());
        return;
    }
    InFlight game;
    if (shop) {  // the level left for the menu (today's gift already taken), the shop over it
        ProfileAsset(game.world()).IsNewDay();
        UI_Game* ui = UI_Game::Instance();
        ui->GetUI(UI_ID::GamePlay)->Close();
        ui->OpenUI(UI_ID::MainMenu);
        ui->OpenUI(UI_ID::Shop);
    }
    desktop::DesktopBackend backend(game.world(), *window, *renderer);
    for (int i = 0; i < 6 * kThrowEvery; ++i) {  // warm-up: textures, glyphs, pools
        if (!shop && i % kThrowEvery == 0) game.ThrowAll();
        if (!shop) game.KeepPlaying();
        backend.Frame(1.0f / 60);
    }
    const double frame = 1.0 / 60;
    int late = 0, frames = 0;
    const double cpu0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double thread0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto wall0 = std::chrono::steady_clock::now();
    auto deadline = wall0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!shop && frames % kThrowEvery == 0) game.ThrowAll();
        if (!shop) game.KeepPlaying();
        backend.Frame(1.0f / 60);
        glFinish();  // the frame counts as done when it is drawn, not when it is queued
        ++frames;
        if (paced) {
            const auto end = std::chrono::steady_clock::now();
            if (std::chrono::duration<double>(end - start).count() > frame) ++late;
            deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(frame));
            if (deadline > end)
                std::this_thread::sleep_until(deadline);
            else
                deadline = end;
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double n = frames > 0 ? frames : 1;
    state.counters["fps"] = n / wall;
    state.counters["cpu_ms"] = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) * 1000 / n;
    state.counters["game_thread_ms"] = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0) * 1000 / n;
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    if (paced) state.counters["late_pct"] = 100.0 * late / n;
}

void BM_WindowedLevelUnpaced(benchmark::State& state) {
    RunWindowed(state, false);
}
void BM_WindowedLevelAt60Hz(benchmark::State& state) {
    RunWindowed(state, true);
}
void BM_WindowedShopUnpaced(benchmark::State& state) {
    RunWindowed(state, false, true);
}
BENCHMARK(BM_WindowedLevelUnpaced)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();
BENCHMARK(BM_WindowedShopUnpaced)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();
BENCHMARK(BM_WindowedLevelAt60Hz)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

}  // namespace
}  // namespace eq

BENCHMARK_MAIN();

// What every screen costs to draw, in a real window at 720 x 1280: the menu, a level (the
// README's level, and the twelve-item level with every item thrown at once every 50 frames),
// each pop-up and the advert. Each screen is reached by the script its README picture is made
// from (docs/screenshots/*.txt, the same seed, date and fresh profile), drawn every frame as
// `--screenshot` draws it; then its frames are stepped, drawn and shown.
//
// Reports, per screen:
//   fps             frames shown per second of wall time, unpaced (no vertical sync)
//   slow_pct        frames that took longer than a 60 Hz frame
//   game_thread_ms  CPU time of the game thread per frame (stepping, drawing calls, the
//                   driver's share on that thread); the renderer's worker threads are not in it
//   step_ms         the game's own step alone
//   draw_calls      GL draw calls of the heaviest frame (draw_calls_mean: of all)
//   screens         pixels submitted per frame, in screens of 720 x 1280, counted by the
//                   renderer (DrawCount) over a further 60 frames; screens_max the heaviest
//   allocs_max      heap allocations of the worst measured frame (the line fails when one
//                   allocates)
//   script_allocs_max  the same over the frames the script steps and draws once the game
//                   scene has started: the transitions to the screen (the line fails when one
//                   allocates; script_allocs_frame says which frame of the game scene)
//   picture_off     pixels of the script's last frame that differ from the committed README
//                   picture by more than kTolerance in a channel (the line fails past
//                   kMaxOff): a change of blending order may move a channel by a level or two
//
// For the figures on two cores, as a phone would have: `taskset -c 0,1 bench_ScreenDraw`.
// Mesa's own count of shaded fragments, to check `screens` against:
//   GALLIUM_HUD=ps-invocations GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0
//   GALLIUM_HUD_DUMP_DIR=DIR bench_ScreenDraw --benchmark_filter=settings
// (DIR/ps_invocations: one line per shown frame; its last 60 are the counted frames).
// Needs a display (the test command's Xvfb): `xvfb-run -a -s "-screen 0 1280x1440x24" ...`.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AllocationCounter.h"
#include "LevelInFlight.h"
#include "app/ScriptRunner.h"
#include "platform/DataDir.h"
#include "platform/FileAnalytics.h"
#include "platform/SqliteStore.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/PngFile.h"
#include "platform/desktop/Renderer.h"
#include "scenes/GameScenes.h"

namespace eq {
namespace {

constexpr int kTolerance = 3;       // channel levels a pixel may move by
constexpr double kMaxOff = 0.0005;  // of the picture's pixels beyond that tolerance
constexpr int kWarmFrames = 30;
constexpr int kCountFrames = 60;

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Gl {
    std::unique_ptr<desktop::GlWindow> window;
    std::unique_ptr<desktop::Renderer> renderer;
    std::string error;
};

// One window and renderer for the whole program, as the game has.
Gl& TheGl() {
    static Gl gl = [] {
        Gl g;
        desktop::GlWindow::Options options;
        options.vsync = false;
        g.window = desktop::GlWindow::Open(options, g.error);
        if (g.window) g.renderer = desktop::Renderer::Create(g.error);
        return g;
    }();
    return gl;
}

// A game started as the screenshot command starts one: seed 1, 23 December 2026, a fresh
// profile in a folder of its own.
class ScriptedGame {
public:
    ScriptedGame() : dir_(MakeDir()), world_(Services(dir_)), backend_(world_) {
        RegisterGameScenes(world_);
        world_.LoadScene(kLoadingSceneIndex);
    }
    ~ScriptedGame() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    World& world() { return world_; }
    HeadlessBackend& backend() { return backend_; }

private:
    static std::filesystem::path MakeDir() {
        std::string name = (std::filesystem::temp_directory_path() / "eq-bench-XXXXXX").string();
        if (!mkdtemp(name.data())) return std::filesystem::temp_directory_path();
        return name;
    }
    static PlatformServices Services(const std::filesystem::path& dir) {
        PlatformServices s;
        s.dataDir = dir;
        s.store = SqliteStore::Open(dir / DataDir::kProfileFile);
        s.analytics = std::make_unique<FileAnalytics>(dir / FileAnalytics::kFileName);
        s.urlOpener = std::make_unique<RecordingUrlOpener>();
        s.calendar = Calendar(LocalDate{2026, 12, 23});
        s.seed = 1;
        return s;
    }
    std::filesystem::path dir_;
    World world_;
    HeadlessBackend backend_;
};

// Pixels of two pictures of one size that differ by more than the tolerance in a channel, and
// the largest difference.
void Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, long& off,
             int& largest) {
    off = 0;
    largest = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[i + c]) - int(b[i + c])));
        largest = std::max(largest, d);
        if (d > kTolerance) ++off;
    }
}

// The heap allocations of the frames a script steps and draws once the game scene has started
// (its first kSceneStartFrames build and start it): the taps and waits that bring the screen
// up, a pop-up's first open, a level's start and end among them.
class ScriptAllocations {
public:
    void Begin(const World& world) {
        if (world.activeScene().buildIndex != kGameSceneIndex) return;
        watching_ = ++sceneFrames_ > kSceneStartFrames;
        if (watching_) allocs_.Begin();
    }
    void End() {
        if (!watching_) return;
        watching_ = false;
        const long worst = allocs_.worst();
        if (allocs_.End() > worst) worstFrame_ = sceneFrames_;
    }
    // Sets script_allocs_max, script_allocs_per_frame and script_allocs_frame (the game
    // scene's frame of the worst); when a frame allocated, answers why the line fails.
    std::string Report(benchmark::State& state) const {
        state.counters["script_allocs_frame"] = worstFrame_;
        return allocs_.Report(state, "script_allocs");
    }

private:
    static constexpr int kSceneStartFrames = 2;
    bench::FrameAllocations allocs_;
    int sceneFrames_ = 0;
    bool watching_ = false;
    int worstFrame_ = 0;
};

// Steps, draws and shows frames of a game already on the screen to measure; throw, when set,
// is called before each frame (the level in flight).
// Answers what went wrong, or nothing.
std::string MeasureFrames(benchmark::State& state, World& world, HeadlessBackend& backend,
                          const std::function<void(int)>& before) {
    Gl& gl = TheGl();
    desktop::Renderer& r = *gl.renderer;
    backend.afterFrame = nullptr;
    int frame = 0;
    auto one = [&] {
        if (before) before(frame);
        ++frame;
        const double step0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        backend.Frame();
        const double step = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - step0;
        r.DrawToWindow(world, world.device().screenWidth, world.device().screenHeight);
        gl.window->SwapBuffers();
        glFinish();  // a frame counts as done when it is drawn, not when it is queued
        return step;
    };
    // The window paints the pictures not drawn yet in its idle time between frames; here at once.
    while (!r.WarmUp(world, 1.0)) {
    }
    for (int i = 0; i < kWarmFrames; ++i) one();
    bench::FrameAllocations allocs;
    int drawCalls = 0, slow = 0, frames = 0;
    long drawCallsAll = 0;
    double stepSeconds = 0;
    const double thread0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto wall0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        allocs.Begin();
        stepSeconds += one();
        allocs.End();
        drawCalls = std::max(drawCalls, r.stats().drawCalls);
        drawCallsAll += r.stats().drawCalls;
        if (std::chrono::steady_clock::now() - start > std::chrono::microseconds(16667)) ++slow;
        ++frames;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
    const double n = frames > 0 ? frames : 1;
    // The pixels, counted on frames of their own: counting costs the game thread time.
    r.CountPixels(true);
    double screens = 0, screensMax = 0;
    for (int i = 0; i < kCountFrames; ++i) {
        one();
        screens += r.stats().screens;
        screensMax = std::max(screensMax, r.stats().screens);
    }
    r.CountPixels(false);
    state.counters["fps"] = n / wall;
    state.counters["slow_pct"] = 100.0 * slow / n;
    state.counters["game_thread_ms"] = thread * 1000 / n;
    state.counters["step_ms"] = stepSeconds * 1000 / n;
    state.counters["draw_calls"] = drawCalls;
    state.counters["draw_calls_mean"] = static_cast<double>(drawCallsAll) / n;
    state.counters["screens"] = screens / kCountFrames;
    state.counters["screens_max"] = screensMax;
    return allocs.Report(state, "allocs");
}

// A screen reached by its README picture's script.
void BM_Screen(benchmark::State& state, const std::string& name) {
    Gl& gl = TheGl();
    if (!gl.renderer) {
        state.SkipWithError(("no window to draw in: " + gl.error).c_str());
        return;
    }
    const std::filesystem::path shots = std::filesystem::path(EQ_SOURCE_DIR) / "docs/screenshots";
    ScriptedGame game;
    World& world = game.world();
    HeadlessBackend& backend = game.backend();
    desktop::Renderer& r = *gl.renderer;
    ScriptAllocations script;
    backend.beforeFrame = [&] { script.Begin(world); };
    backend.afterFrame = [&] {
        r.DrawOffscreen(world);
        script.End();
        // As the window does in the time left of a frame: pictures not drawn yet are painted.
        r.WarmUp(world, 0.004);
    };
    std::ifstream scriptFile(shots / (name + ".txt"));
    std::ostringstream out;
    std::string error;
    if (!scriptFile || !ScriptRunner(world, backend, out).Run(scriptFile, error)) {
        state.SkipWithError(("the script " + name + ".txt: " + error).c_str());
        return;
    }
    backend.RunFrames(1);  // the screenshot's --frames 1
    std::vector<std::uint8_t> drawn, committed;
    int w = 0, h = 0, cw = 0, ch = 0;
    long off = -1;
    int largest = 0;
    if (r.ReadOffscreen(drawn, w, h) &&
        desktop::ReadPng(shots / (name + ".png"), cw, ch, committed) && w == cw && h == ch)
        Compare(drawn, committed, off, largest);
    state.counters["picture_off"] = static_cast<double>(off);
    state.counters["picture_largest"] = largest;
    backend.beforeFrame = nullptr;
    std::string problem = script.Report(state);
    if (const std::string measured = MeasureFrames(state, world, backend, nullptr);
        !measured.empty())
        problem += (problem.empty() ? "" : "; ") + measured;
    if (off < 0) {
        problem += "; the picture could not be compared with its README picture";
    } else if (static_cast<double>(off) > kMaxOff * w * h) {
        desktop::WritePng(name + ".drawn.png", w, h, drawn);
        problem += "; the picture differs from " + name + ".png (written here as .drawn.png)";
    }
    if (!problem.empty()) bench::Fail(state, problem);
}

// The twelve-item level with every item in the air, thrown again every kThrowEvery frames.
void BM_LevelInFlight(benchmark::State& state) {
    Gl& gl = TheGl();
    if (!gl.renderer) {
        state.SkipWithError(("no window to draw in: " + gl.error).c_str());
        return;
    }
    InFlight game;
    for (int i = 0; i < 4 * kThrowEvery; ++i) {  // the pools and flights warmed
        if (i % kThrowEvery == 0) game.ThrowAll();
        game.KeepPlaying();
        game.backend().Frame();
    }
    const std::string problem = MeasureFrames(state, game.world(), game.backend(), [&](int frame) {
        if (frame % kThrowEvery == 0) game.ThrowAll();
        game.KeepPlaying();
    });
    if (!problem.empty()) bench::Fail(state, problem);
}

constexpr const char* kScreens[] = {"menu",        "gameplay", "level",      "hud",
                                    "tutorial",    "settings", "victory",    "chest",
                                    "daily_today", "daily",    "shop_scale", "shop_root",
                                    "event",       "offer",    "challenges", "advert"};

}  // namespace
}  // namespace eq

int main(int argc, char** argv) {
    for (const char* name : eq::kScreens)
        benchmark::RegisterBenchmark(name, [name](benchmark::State& s) { eq::BM_Screen(s, name); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(240)
            ->UseRealTime();
    benchmark::RegisterBenchmark("level_in_flight", eq::BM_LevelInFlight)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(240)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The heap allocations of the frames that open a screen, once the loading scene is over: each
// README picture's script played from a fresh profile (docs/screenshots/*.txt, seed 1, 23
// December 2026), and the way back from a victory to the menu. Headless: the game's own frames,
// not the drawing (bench_ScreenDraw counts a drawn frame).
//
// Reports, per route:
//   open_allocs_max   allocations of the worst frame in which some screen opened (the line fails
//                     when one allocates)
//   frame_allocs_max  allocations of the worst frame after the loading scene, openings or not
//   label             each screen that opened with the allocations of its first opening's frame
//                     and of its worst later one ("MainMenu 1034 then 48"), and the number of
//                     the run's worst frame
//
// The loading scene's own frames (and the frame that lays the game scene out at its end) are not
// counted: building is what they are for. Nor is what a script's `call` line does between two
// frames (the event notice of event.txt opens so): a tap's work is in its frame.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AllocationCounter.h"
#include "app/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/MemoryStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScenes.h"
#include "ui/UI_Game.h"

namespace eq {
namespace {

// What the frames of one run cost; written by the backend's hooks, so it allocates nothing.
struct FrameCounts {
    long before = 0;      // the counter as the frame began
    long openMax = 0;     // the worst frame in which a screen opened
    long frameMax = 0;    // the worst frame after the loading scene
    long frameMaxAt = 0;  // its number
    long frame = 0;
    bool inGame = false;  // past the frame that laid the game scene out
    std::array<bool, kScreenCount> wasOpen{};
    std::array<long, kScreenCount> firstOpen{};  // -1: never opened
    std::array<long, kScreenCount> reopen{};     // the worst later opening; -1: none
};

// Plays script from a fresh profile, counting every frame after the loading scene.
bool Play(const std::string& script, FrameCounts& counts, std::string& error) {
    PlatformServices s;
    s.seed = 1;
    s.calendar = Calendar(LocalDate{2026, 12, 23});
    World world(std::move(s));
    RegisterGameScenes(world);
    world.LoadScene(kLoadingSceneIndex);
    HeadlessBackend backend(world);
    counts.firstOpen.fill(-1);
    counts.reopen.fill(-1);
    backend.beforeFrame = [&] { counts.before = bench::Allocations(); };
    backend.afterFrame = [&] {
        const long allocs = bench::Allocations() - counts.before;
        ++counts.frame;
        // The frame that lays the game scene out is the loading scene's last.
        if (world.sceneLoadCount() < 2) return;
        if (!counts.inGame) {
            counts.inGame = true;
            return;
        }
        const UI_Game* ui = world.FindObjectOfType<UI_Game>();
        if (!ui) return;
        bool opened = false;
        for (size_t i = 0; i < kScreenCount; ++i) {
            const bool open = ui->IsOpenedUI(static_cast<UI_ID>(i));
            if (open && !counts.wasOpen[i]) {
                opened = true;
                if (counts.firstOpen[i] < 0)
                    counts.firstOpen[i] = allocs;
                else
                    counts.reopen[i] = std::max(counts.reopen[i], allocs);
            }
            counts.wasOpen[i] = open;
        }
        if (opened) counts.openMax = std::max(counts.openMax, allocs);
        if (allocs > counts.frameMax) {
            counts.frameMax = allocs;
            counts.frameMaxAt = counts.frame;
        }
    };
    std::istringstream in(script);
    std::ostringstream out;
    const bool ok = ScriptRunner(world, backend, out).Run(in, error);
    backend.beforeFrame = nullptr;
    backend.afterFrame = nullptr;
    return ok;
}

void BM_Route(benchmark::State& state, const std::string& script) {
    FrameCounts counts;
    std::string error;
    for (auto _ : state) {
        counts = {};
        if (!Play(script, counts, error)) {
            state.SkipWithError(("the script: " + error).c_str());
            return;
        }
    }
    std::string label;
    for (size_t i = 0; i < kScreenCount; ++i)
        if (counts.firstOpen[i] >= 0) {
            label += std::string(ScreenIdName(static_cast<UI_ID>(i))) + " " +
                     std::to_string(counts.firstOpen[i]);
            if (counts.reopen[i] >= 0) label += " then " + std::to_string(counts.reopen[i]);
            label += ", ";
        }
    label += "worst at frame " + std::to_string(counts.frameMaxAt);
    state.SetLabel(label);
    state.counters["open_allocs_max"] = static_cast<double>(counts.openMax);
    state.counters["frame_allocs_max"] = static_cast<double>(counts.frameMax);
    if (counts.openMax > 0) state.SkipWithError(("a screen's opening allocated: " + label).c_str());
}

std::string ReadScript(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace
}  // namespace eq

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path shots = fs::path(EQ_SOURCE_DIR) / "docs/screenshots";
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(shots))
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    for (const fs::path& file : scripts) {
        const std::string script = eq::ReadScript(file);
        benchmark::RegisterBenchmark(file.stem().string().c_str(),
                                     [script](benchmark::State& s) { eq::BM_Route(s, script); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    // A fifth win's victory, its gift declined and its reward taken: the coins fly and the menu
    // comes back.
    const std::string back =
        eq::ReadScript(shots / "victory.txt") +
        "\nseconds 3\nbutton MissGiftButton\nseconds 1\nbutton GetCashButton\nseconds 5\n";
    benchmark::RegisterBenchmark("victory_to_menu",
                                 [back](benchmark::State& s) { eq::BM_Route(s, back); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

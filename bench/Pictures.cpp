// Picture painting: the time to paint every picture of a group from scratch (the landscapes,
// the clouds, the skins' icons, the kit with the sky and the badge, the loading screen's) and all
// of them together.
// Goal: everything the game has in well under 200 ms, so a theme change or the shop opening
// never stalls a frame for long.
#include "scenes/content/Pictures.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Resources.h"

namespace eq {
namespace {

bool InGroup(const std::string& name, const std::string& group) {
    if (group == "Kit") return name.rfind("UI/", 0) == 0 || name == "BG/Sky";
    if (group == "Landscapes") return name.rfind("BG/", 0) == 0 && name != "BG/Sky";
    return group == "All" || name.rfind(group + "/", 0) == 0;
}

// Each iteration registers afresh, so every picture is painted again.
void Paint(benchmark::State& state, const std::string& group) {
    std::vector<std::string> names;
    {
        Resources resources(".");
        content::RegisterPictures(resources);
        for (const std::string& name : resources.PictureNames())
            if (InGroup(name, group)) names.push_back(name);
    }
    for (auto _ : state) {
        Resources resources(".");
        content::RegisterPictures(resources);
        for (const std::string& name : names) benchmark::DoNotOptimize(resources.LoadPicture(name));
    }
    state.counters["pictures"] = static_cast<double>(names.size());
    state.counters["per_picture"] = benchmark::Counter(
        static_cast<double>(names.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(Paint, Landscapes, std::string("Landscapes"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, Clouds, std::string("Cloud"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, Skins, std::string("Skin"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, Kit, std::string("Kit"))->Unit(benchmark::kMillisecond);
// The loading screen's balance, painted in its first frame.
BENCHMARK_CAPTURE(Paint, Loading, std::string("Loading"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, All, std::string("All"))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eq

BENCHMARK_MAIN();

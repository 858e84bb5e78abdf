#include "app/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "gameplay/LevelManager.h"
#include "platform/ContentError.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "platform/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScenes.h"
#include "scenes/ProfileAsset.h"
#include "services/GameManager.h"

namespace eq {

namespace {

constexpr std::int64_t kDefaultHeadlessFrames = 600;

PlatformServices MakeServices(const CommandLine& cl) {
    PlatformServices s;
    s.dataDir = cl.dataDir.empty() ? DataDir::Default() : std::filesystem::path(cl.dataDir);
    if (!DataDir::Ensure(s.dataDir))
        Log::Warning("could not create the data folder " + s.dataDir.string());
    s.store = SqliteStore::Open(s.dataDir / DataDir::kProfileFile);
    s.urlOpener = cl.headless ? std::unique_ptr<UrlOpener>(std::make_unique<RecordingUrlOpener>())
                              : std::make_unique<SystemUrlOpener>();
    if (cl.date) s.calendar = Calendar(*cl.date);
    s.seed = cl.seed ? *cl.seed : std::random_device{}();
    if (!cl.assetDir.empty()) s.assetDir = cl.assetDir;
    return s;
}

// One line that says where the run ended, for a person or a script reading standard error.
void ReportEnd(World& world, std::uint64_t frames) {
    std::string line =
        "ran " + std::to_string(frames) + " frames; scene " + world.activeScene().name;
    if (world.activeScene().buildIndex == kGameSceneIndex) {
        const UserData& p = ProfileAsset(world);
        line += "; level " + std::to_string(p.PlayingLevel + 1) + "; cash " +
                std::to_string(p.Cash()) + "; stars " + std::to_string(p.star);
        if (auto* lm = world.FindObjectOfType<LevelManager>())
            line += "; " + std::to_string(lm->LevelCount()) + " levels";
    }
    Log::Info(line);
}

}  // namespace

int RunGame(const std::vector<std::string>& args) {
    std::string error;
    const auto parsed = CommandLine::Parse(args, error);
    if (!parsed) {
        std::fprintf(stderr, "equipoise: %s\n%s", error.c_str(), CommandLine::Usage());
        return kExitUsage;
    }
    const CommandLine& cl = *parsed;
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return kExitOk;
    }
    if (cl.version) {
        std::printf("equipoise %s\n", EQ_VERSION);
        return kExitOk;
    }
    Log::SetVerbose(!cl.quiet);
    if (!cl.headless) Log::Info("this build has no window yet: running headless");

    try {
        PlatformServices services = MakeServices(cl);
        Log::Info("profile: " + (services.dataDir / DataDir::kProfileFile).string());
        Log::Info("seed: " + std::to_string(services.seed));
        World world(std::move(services));
        world.device().screenWidth = cl.screenWidth;
        world.device().screenHeight = cl.screenHeight;
        RegisterGameScenes(world);
        world.LoadScene(kLoadingSceneIndex);

        HeadlessBackend backend(world, cl.frameTime);
        const bool driven = !cl.script.empty() || cl.autoplay;
        if (!cl.script.empty()) {
            std::ifstream file;
            std::istream* in = &std::cin;
            if (cl.script != "-") {
                file.open(cl.script);
                if (!file) {
                    std::fprintf(stderr, "equipoise: cannot read the script %s\n",
                                 cl.script.c_str());
                    return kExitScript;
                }
                in = &file;
            }
            std::string error;
            if (!ScriptRunner(world, backend, std::cout).Run(*in, error)) {
                std::fprintf(stderr, "equipoise: %s\n", error.c_str());
                return kExitScript;
            }
        }
        int exit = kExitOk;
        if (cl.autoplay) {
            std::vector<AutoPlayer::LevelReport> reports;
            std::string error;
            AutoPlayer player(world, backend);
            if (!player.Play(static_cast<int>(*cl.autoplay), reports, error)) {
                std::fprintf(stderr, "equipoise: autoplay: %s\n", error.c_str());
                return kExitAutoplay;
            }
            std::cout << AutoPlayer::SummaryJson(reports) << std::endl;
            for (const auto& r : reports)
                if (!r.won) exit = kExitAutoplay;
        }
        if (!driven || cl.frames)
            backend.RunFrames(cl.frames ? *cl.frames : kDefaultHeadlessFrames);
        ReportEnd(world, backend.frames());
        return exit;
    } catch (const ContentError& e) {
        std::fprintf(stderr, "equipoise: content error: %s\n", e.what());
        return kExitContent;
    }
    return kExitOk;
}

}  // namespace eq

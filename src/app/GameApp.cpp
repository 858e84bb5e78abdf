#include "app/GameApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <system_error>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/Explorer.h"
#include "app/ScriptRunner.h"
#include "app/StartingProfiles.h"
#include "gameplay/LevelManager.h"
#include "platform/ContentError.h"
#include "platform/DataDir.h"
#include "platform/FileAnalytics.h"
#include "platform/LocalTransfer.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "platform/World.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/OpenAlOutput.h"
#include "platform/desktop/PngFile.h"
#include "platform/desktop/Renderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScenes.h"
#include "scenes/ProfileAsset.h"
#include "services/GameManager.h"

namespace eq {

namespace {

// Used only for a headless run with no script, autoplay, screenshot or frame count, which would
// otherwise have no end of its own.
constexpr std::int64_t kDefaultHeadlessFrames = 600;

PlatformServices MakeServices(const CommandLine& cl, AudioOutput* audio) {
    PlatformServices s;
    s.audioOutput = audio;
    s.developer = cl.dev;
    s.dataDir = cl.dataDir.empty() ? DataDir::Default() : std::filesystem::path(cl.dataDir);
    if (!DataDir::Ensure(s.dataDir))
        Log::Warning("could not create the data folder " + s.dataDir.string());
    s.store = SqliteStore::Open(s.dataDir / DataDir::kProfileFile);
    s.analytics = std::make_unique<FileAnalytics>(s.dataDir / FileAnalytics::kFileName);
    // Only a game a person plays opens addresses for real.
    const bool person = !cl.headless && cl.script.empty() && !cl.autoplay && cl.screenshot.empty();
    s.urlOpener = person ? std::unique_ptr<UrlOpener>(std::make_unique<SystemUrlOpener>())
                         : std::make_unique<RecordingUrlOpener>();
    // The save file sits beside the profile unless the command line names another path.
    s.transfer =
        std::make_unique<LocalTransfer>(cl.saveFile.empty() ? s.dataDir / LocalTransfer::kFileName
                                                            : std::filesystem::path(cl.saveFile));
    if (cl.date) s.calendar = Calendar(*cl.date);
    s.seed = cl.seed ? *cl.seed : std::random_device{}();
    if (!cl.assetDir.empty()) s.assetDir = cl.assetDir;
    return s;
}

// One line that says where the run ended, for a person or a script reading standard error.
void ReportEnd(World& world, std::uint64_t frames) {
    // PlayingLevel counts from zero and is printed from one, so a stored 0 reads "level 1". The
    // profile and level count are added only in the game scene; elsewhere the line ends with the
    // scene's name.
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

// A window and its renderer; both null, with the reason logged, when nothing can be drawn.
struct Display {
    // Members are destroyed in reverse order, so the renderer goes first, while the window it
    // draws in still exists.
    std::unique_ptr<desktop::GlWindow> window;
    std::unique_ptr<desktop::Renderer> renderer;
};

Display OpenDisplay(const CommandLine& cl, bool visible, std::string& error) {
    Display d;
    desktop::GlWindow::Options options;
    options.visible = visible;
    options.width = cl.screenWidth;
    options.height = cl.screenHeight;
    d.window = desktop::GlWindow::Open(options, error);
    if (!d.window) return d;
    d.renderer = desktop::Renderer::Create(error);
    // Dropping the window as well lets callers test the window alone: if it is set, the renderer
    // is too.
    if (!d.renderer) d.window.reset();
    return d;
}

// Runs the script and the built-in player, as asked, on headless frames; false ends the run
// with exit (a bad script or a lost level).
bool RunDriven(const CommandLine& cl, World& world, HeadlessBackend& backend, int& exit) {
    // The script runs before the built-in player and in the same World, so a script can set up the
    // state from which autoplay starts.
    if (!cl.script.empty()) {
        std::ifstream file;
        // The file stream is declared outside the branch that opens it because this pointer may
        // refer to it until the script has run. A script named "-" leaves the pointer on standard
        // input.
        std::istream* in = &std::cin;
        if (cl.script != "-") {
            file.open(cl.script);
            if (!file) {
                std::fprintf(stderr, "equipoise: cannot read the script %s\n", cl.script.c_str());
                exit = kExitScript;
                return false;
            }
            in = &file;
        }
        std::string error;
        if (!ScriptRunner(world, backend, std::cout).Run(*in, error)) {
            std::fprintf(stderr, "equipoise: %s\n", error.c_str());
            exit = kExitScript;
            return false;
        }
    }
    if (cl.autoplay) {
        std::vector<AutoPlayer::LevelReport> reports;
        std::string error;
        AutoPlayer player(world, backend);
        if (!player.Play(static_cast<int>(*cl.autoplay), reports, error)) {
            std::fprintf(stderr, "equipoise: autoplay: %s\n", error.c_str());
            exit = kExitAutoplay;
            return false;
        }
        // The summary goes to standard output before the results are judged, so it is printed for
        // lost levels too. A level that was not won sets only the exit code: the function still
        // returns true, and the screenshot or extra frames and the end report follow. Only a Play
        // that fails outright stops the run.
        std::cout << AutoPlayer::SummaryJson(reports) << std::endl;
        for (const auto& r : reports)
            if (!r.won) exit = kExitAutoplay;
    }
    return true;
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

    if (!cl.explore.empty() || !cl.exploreCheck.empty()) {
        ExploreOptions options;
        if (cl.date) options.date = *cl.date;
        options.quiet = cl.quiet;
        options.developer = cl.dev;
        if (cl.exploreSteps) options.steps = static_cast<int>(*cl.exploreSteps);
        if (cl.exploreSeconds) options.seconds = *cl.exploreSeconds;
        auto list = [](const std::string& text) {
            std::vector<std::string> items;
            std::string item;
            for (char c : text + ",") {
                if (c != ',') {
                    item += c;
                } else if (!item.empty()) {
                    items.push_back(item);
                    item.clear();
                }
            }
            return items;
        };
        for (const std::string& p : list(cl.exploreProfiles)) {
            if (!StartingProfiles::Known(p)) {
                std::fprintf(stderr, "equipoise: unknown profile \"%s\"\n", p.c_str());
                return kExitUsage;
            }
            options.profiles.push_back(p);
        }
        for (const std::string& known : cl.exploreSkip) {
            const std::string c = known.substr(0, known.find('~'));
            const auto& checks = Explorer::Checks();
            if (std::find(checks.begin(), checks.end(), c) == checks.end()) {
                std::fprintf(stderr, "equipoise: unknown check \"%s\"\n", c.c_str());
                return kExitUsage;
            }
            options.skip.insert(known);
        }
        try {
            if (!cl.exploreCheck.empty())
                return Explorer::CheckScript(cl.exploreCheck, cl.seed ? *cl.seed : 1, options,
                                             std::cout);
            if (!Explorer::ParseSeeds(cl.explore, options.seeds)) {
                std::fprintf(stderr, "equipoise: --explore takes seeds as 7, 1-50 or 1,4,9-12\n");
                return kExitUsage;
            }
            return Explorer::Run(options, std::cout);
        } catch (const ContentError& e) {
            std::fprintf(stderr, "equipoise: content error: %s\n", e.what());
            return kExitContent;
        }
    }

    try {
        const bool driven = !cl.script.empty() || cl.autoplay;
        const bool screenshot = !cl.screenshot.empty();
        // A window for a person to play in, or a hidden one to draw a screenshot in.
        Display display;
        if (screenshot || (!cl.headless && !driven)) {
            std::string error;
            display = OpenDisplay(cl, !screenshot, error);
            if (!display.window) {
                if (screenshot) {
                    std::fprintf(stderr, "equipoise: cannot draw the screenshot: %s\n",
                                 error.c_str());
                    return kExitDisplay;
                }
                Log::Info(error + ": running headless (no window, no sound)");
            }
        }
        const bool windowed = display.window && !screenshot;
        std::unique_ptr<desktop::OpenAlOutput> audio;
        if (windowed) audio = desktop::OpenAlOutput::Open();

        PlatformServices services = MakeServices(cl, audio.get());
        Log::Info("profile: " + (services.dataDir / DataDir::kProfileFile).string());
        Log::Info("seed: " + std::to_string(services.seed));
        World world(std::move(services));
        // Without the folder every table and template would be missing, and the first of them
        // would be blamed.
        if (std::error_code ec; !std::filesystem::is_directory(world.resources().assetDir(), ec))
            throw ContentError(world.resources().assetDir().string(), 0, 0,
                               "no assets folder at that path");
        world.device().screenWidth = cl.screenWidth;
        world.device().screenHeight = cl.screenHeight;
        RegisterGameScenes(world);
        world.LoadScene(kLoadingSceneIndex);

        if (windowed) {
            desktop::DesktopBackend backend(world, *display.window, *display.renderer);
            const std::uint64_t frames = backend.Run(cl.frames);
            ReportEnd(world, frames);
            return kExitOk;
        }

        HeadlessBackend backend(world, cl.frameTime);
        if (screenshot) {
            // Every frame is drawn, as a window would, so the picture is what a player saw.
            backend.afterFrame = [&] { display.renderer->DrawOffscreen(world); };
        }
        int exit = kExitOk;
        if (!RunDriven(cl, world, backend, exit)) return exit;
        if (screenshot) {
            backend.RunFrames(cl.frames ? std::max<std::int64_t>(*cl.frames, 0) : 1);
            std::vector<std::uint8_t> rgba;
            int w = 0, h = 0;
            // The last frame was drawn when it was stepped; a run of no frames draws one now.
            const bool drawn = backend.frames() > 0 || display.renderer->DrawOffscreen(world);
            if (!drawn || !display.renderer->ReadOffscreen(rgba, w, h) ||
                !desktop::WritePng(cl.screenshot, w, h, rgba)) {
                std::fprintf(stderr, "equipoise: cannot write the screenshot %s\n",
                             cl.screenshot.c_str());
                return kExitDisplay;
            }
            Log::Info("screenshot: " + cl.screenshot + " (" + std::to_string(w) + "x" +
                      std::to_string(h) + ")");
        } else if (!driven || cl.frames) {
            backend.RunFrames(cl.frames ? *cl.frames : kDefaultHeadlessFrames);
        }
        ReportEnd(world, backend.frames());
        return exit;
    } catch (const ContentError& e) {
        std::fprintf(stderr, "equipoise: content error: %s\n", e.what());
        return kExitContent;
    }
    return kExitOk;
}

}  // namespace eq

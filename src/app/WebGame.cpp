// The browser build's entry point: the game's services over the page (the profile in IndexedDB,
// the analytics log in localStorage, the store address in a new tab, OpenAL over Web Audio), the
// web backend's frame loop, and the page's automation:
//
//     Module.equipoise.state()       the `state` JSON of the headless automation, parsed
//     Module.equipoise.run(lines)    runs script lines (the --script commands) at once, on
//                                    frames of 1/60 s; returns {ok, error, states}
//     Module.equipoise.button(name)  where a finger finds that button, or null
//     Module.equipoise.frames()      live frames stepped and drawn (none while the context is lost)
//
// The page passes a few options in its address (?seed=N&date=YYYY-MM-DD&dev) as the command
// line's --seed, --date and --dev.
#include <emscripten.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "app/StateReport.h"
#include "data/UserData.h"
#include "platform/ContentError.h"
#include "platform/FileAnalytics.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "ui/UiProbe.h"
#include "platform/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/web/WebStore.h"
#include "platform/web/browser/BrowserHaptics.h"
#include "platform/web/browser/BrowserServices.h"
#include "platform/web/browser/BrowserTransfer.h"
#include "platform/web/browser/IndexedDbArea.h"
#include "platform/web/browser/LateAudioOutput.h"
#include "platform/web/browser/WebBackend.h"
#include "scenes/GameScenes.h"

namespace {

// What lives for as long as the page: main returns into the browser's frame loop.
struct Page {
    std::unique_ptr<eq::web::LateAudioOutput> audio;  // opened once the loading screen shows
    std::unique_ptr<eq::World> world;
    std::unique_ptr<eq::web::WebBackend> backend;
    std::unique_ptr<eq::HeadlessBackend> scripted;  // the automation's frames
    std::string reply;
    bool toldPlayed = false;  // the page knows the player has progress to keep
};
Page* g_page = nullptr;

// Once the player has won a level there is progress worth keeping: the page is told (once a
// visit), and asks the browser to keep the site's storage. Looked at once a second.
void TellWhenPlayed(Page& page) {
    if (page.toldPlayed || page.backend->frames() % 60 != 0) return;
    if (page.world->store().GetInt(eq::UserData::Key_MaxLevel, 0) <= 0) return;
    page.toldPlayed = true;
    EM_ASM({
        if (typeof Module.onequipoiseplayed === "function") Module.onequipoiseplayed();
    });
}

void ShowError(const std::string& text) {
    EM_ASM({
        if (typeof Module.onequipoiseerror === "function") Module.onequipoiseerror(UTF8ToString($0));
    }, text.c_str());
}

}  // namespace

extern "C" {

// The state line, as `state` prints it.
EMSCRIPTEN_KEEPALIVE const char* eq_state() {
    if (!g_page) return "null";
    g_page->reply = eq::StateJson(*g_page->world);
    return g_page->reply.c_str();
}

// Runs script lines; answers {"ok":bool,"error":"...","states":[...]} as text.
EMSCRIPTEN_KEEPALIVE const char* eq_run(const char* lines) {
    if (!g_page) return "{\"ok\":false,\"error\":\"the game has not started\",\"states\":[]}";
    std::istringstream in(lines ? lines : "");
    std::ostringstream out;
    std::string error;
    bool ok = false;
    try {
        ok = eq::ScriptRunner(*g_page->world, *g_page->scripted, out).Run(in, error);
    } catch (const eq::ContentError& e) {
        error = std::string("content error: ") + e.what();
    }
    std::string reply = "{\"ok\":";
    reply += ok ? "true" : "false";
    reply += ",\"error\":";
    eq::AppendJsonString(reply, error);
    reply += ",\"states\":[";
    std::istringstream states(out.str());
    bool first = true;
    for (std::string line; std::getline(states, line);) {
        if (line.empty()) continue;
        if (!first) reply += ',';
        reply += line;
        first = false;
    }
    reply += "]}";
    g_page->reply = std::move(reply);
    return g_page->reply.c_str();
}

// Where a finger finds the button of that name: {"x","y","covered"} in the game's screen pixels
// (y up), or null when no such button shows.
EMSCRIPTEN_KEEPALIVE const char* eq_button(const char* name) {
    if (!g_page) return "null";
    const auto spot = eq::UiProbe::FindButton(*g_page->world, name ? name : "");
    if (!spot) return "null";
    g_page->reply = "{\"x\":" + eq::NumberText::FormatGeneral(spot->center.x) +
                    ",\"y\":" + eq::NumberText::FormatGeneral(spot->center.y) +
                    ",\"covered\":" + (spot->covered ? "true" : "false") +
                    ",\"screen\":[" + std::to_string(g_page->world->device().screenWidth) + "," +
                    std::to_string(g_page->world->device().screenHeight) + "]}";
    return g_page->reply.c_str();
}

// Milliseconds the last live frame took in the game's code (step and draw).
EMSCRIPTEN_KEEPALIVE double eq_frame_ms() {
    return g_page && g_page->backend ? g_page->backend->lastFrameMs() : 0.0;
}

// Live frames stepped and drawn so far (none while the WebGL context is lost).
EMSCRIPTEN_KEEPALIVE double eq_frames() {
    return g_page && g_page->backend ? static_cast<double>(g_page->backend->frames()) : 0.0;
}

}  // extern "C"

int main(int argc, char** argv) {
    using namespace eq;
    std::string error;
    const auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        ShowError(error);
        return kExitUsage;
    }
    const CommandLine& cl = *parsed;
    Log::SetVerbose(!cl.quiet);
    auto* page = new Page;
    try {
        page->audio = std::make_unique<web::LateAudioOutput>();
        // The profile in IndexedDB (read while the files downloaded; the game scene waits for
        // it), the analytics log in localStorage.
        auto store = std::make_unique<WebStore>(std::make_shared<web::IndexedDbArea>());
        WebStore* storePtr = store.get();
        PlatformServices s;
        s.store = std::move(store);
        s.analytics = std::make_unique<WebAnalytics>(std::make_shared<web::LocalStorageArea>(),
                                                     &FileAnalytics::UtcNow);
        s.urlOpener = std::make_unique<web::BrowserUrlOpener>();
        s.haptics = std::make_unique<web::BrowserHaptics>();
        // Rating opens the game's page, set at build time (EQ_WEB_GAME_PAGE; "./" is the page
        // the game is served from): a browser has no store to open.
        s.gamePage = web::AddressOnPage(EQ_WEB_GAME_PAGE);
        if (s.gamePage.empty())
            Log::Warning(std::string("the game's page is not an http or https address: ") +
                         EQ_WEB_GAME_PAGE + "; rating opens nothing");
        s.transfer = std::make_unique<web::BrowserTransfer>();
        s.audioOutput = page->audio.get();
        s.developer = cl.dev;
        s.seed = cl.seed ? *cl.seed : std::random_device{}();
        if (cl.date) s.calendar = Calendar(*cl.date);
        s.assetDir = "/assets";
        s.dataDir = "/data";
        Log::Info("profile: the browser's storage");
        Log::Info("seed: " + std::to_string(s.seed));
        page->world = std::make_unique<World>(std::move(s));
        RegisterGameScenes(*page->world);
        page->backend = web::WebBackend::Open(*page->world, "#canvas", error);
        if (!page->backend) {
            ShowError(error);
            return kExitDisplay;
        }
        page->backend->store = storePtr;
        page->backend->audio = page->audio.get();
        page->backend->afterFrame = [page] { TellWhenPlayed(*page); };
        page->scripted = std::make_unique<HeadlessBackend>(*page->world);
        page->world->LoadScene(kLoadingSceneIndex);
        g_page = page;
        page->backend->Run();  // does not return
    } catch (const ContentError& e) {
        ShowError(std::string("content error: ") + e.what());
        return kExitContent;
    }
    return kExitOk;
}

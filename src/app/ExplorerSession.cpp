// Session, the game: started, ended and started again on the session's store, its script lines
// run, the checks after a step in their order, a failure (or a known fault) noted.
#include "app/ExplorerSession.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/ExplorerSessionStore.h"
#include "app/StartingProfiles.h"
#include "data/UserData.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Pool.h"
#include "platform/UiPointer.h"
#include "scenes/GameScenes.h"
#include "scenes/ProfileAsset.h"
#include "services/GameManager.h"
#include "ui/UI_Game.h"
#include "ui/UiProbe.h"

namespace eq::explore {

std::string Num(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

std::string IndexedKey(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

Session::Session(std::uint64_t seed, const ExploreOptions& options)
    : options_(options), out_(nullptr), seed_(seed), disk_(std::make_shared<MemoryStore>()) {
    previousSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors_.emplace_back(line);
    });
    StartGame(seed);
}

Session::~Session() {
    StopGame();
    Log::SetSink(previousSink_);
}

bool Session::Line(const std::string& line) {
    lines_.push_back(line);
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    if (cmd == "down") {
        touched_ = true;
        float x = 0, y = 0;
        words >> x >> y;
        if (game_) Pressed({x, y});
    }
    // A hand-written script's tap on a button by its name is a press there too.
    const bool named = cmd == "button" || cmd == "button?";
    if (named && game_) {
        std::string name;
        words >> name;
        const auto spot = UiProbe::FindButton(*world_, name);
        if (spot && !spot->covered) {
            touched_ = true;
            Pressed(spot->center);
        }
    }
    if (cmd == "restart") {
        std::string how;
        words >> how;
        if (how != "clean" && how != "kill") {
            Fail("places.log-error",
                 "script line " + std::to_string(lines_.size()) + ": restart takes clean or kill");
            return false;
        }
        Restart(how == "kill");
        return true;
    }
    std::string error;
    if (!runner_->RunLine(line, static_cast<int>(lines_.size()), error)) {
        Fail("places.log-error", "the script line failed: " + error);
        return false;
    }
    // A button clicks as the finger comes up: what it starts, starts then.
    if (cmd == "up" || named) pressed_.frame = backend_->frames();
    return true;
}

void Session::BeginAction() {
    touched_ = false;
    advertAtStart_ = Ads() && Ads()->report().showing.has_value();
    if (game_) SnapshotBackState(before_);
}

void Session::EndAction(bool backPressed) {
    if (!game_) return;
    if (backPressed && advertAtStart_ && Ads()->report().showing) {
        BackState after;
        SnapshotBackState(after);
        // A skip paid by an interstitial as it opens leaves play under it: no work of the
        // back key.
        const bool skipped = before_.state == "GamePlay" && after.state == "MainMenu" &&
                             (skippedPlay_ == play_ || after.level == before_.level + 1);
        if (!(after == before_) && !skipped)
            Fail("order.back-under-advert",
                 "the back key, pressed while an advert was on screen, changed the game "
                 "under it (screens " +
                     before_.screens + " -> " + after.screens + ", state " + before_.state +
                     " -> " + after.state + ")");
    }
    for (const std::string& e : errors_) Fail("places.log-error", e);
    errors_.clear();
    if (restart_) {
        CheckRestart(*restart_);
        restart_.reset();
    }
    CheckOffers();
    CheckPlaces();
    CheckOrder();
    CheckShown();
    Cover();
}

void Session::Fail(const std::string& check, const std::string& what) {
    if (failure_ || knownFault_) return;
    if (Known(check, what)) {
        // A known fault: the run ends here, since what follows it is its consequence.
        skipped_.push_back({check, what});
        knownFault_ = true;
        return;
    }
    if (!failure_) failure_ = Failure{check, what};
}

bool Session::Known(const std::string& check, const std::string& what) const {
    for (const std::string& known : options_.skip) {
        const size_t tilde = known.find('~');
        if (known.substr(0, tilde) != check) continue;
        if (tilde == std::string::npos || what.find(known.substr(tilde + 1)) != std::string::npos)
            return true;
    }
    return false;
}

void Session::Restart(bool kill) {
    if (game_) {
        restart_ = Noted{};
        restart_->kill = kill;
        restart_->before = ReadStored();
        NotePending(*restart_);
    }
    if (kill) store_->Cut();
    // An offer still waiting to be seen again waits in the next game, from its start.
    for (OpenOffer& o : offers_) o.since = 0;
    StopGame();
    ++(kill ? killedRestarts_ : cleanRestarts_);
    ForgetGame();
    StartGame(seed_ + 7919u * static_cast<std::uint64_t>(cleanRestarts_ + killedRestarts_));
}

void Session::StartGame(std::uint64_t seed) {
    PlatformServices s;
    s.seed = seed;
    s.calendar = Calendar(options_.date);
    s.developer = options_.developer;
    auto store = std::make_unique<SessionStore>(disk_);
    store_ = store.get();
    s.store = std::move(store);
    world_ = std::make_unique<World>(std::move(s));
    world_->device().screenWidth = 720;
    world_->device().screenHeight = 1280;
    RegisterGameScenes(*world_);
    world_->LoadScene(kLoadingSceneIndex);
    backend_ = std::make_unique<HeadlessBackend>(*world_);
    backend_->afterFrame = [this] { OnFrame(); };
    runner_ = std::make_unique<ScriptRunner>(*world_, *backend_, out_);
}

void Session::StopGame() {
    if (backend_) {
        framesBefore_ += backend_->frames();
        backend_->afterFrame = nullptr;
    }
    runner_.reset();
    backend_.reset();
    world_.reset();
    store_ = nullptr;
}

void Session::ForgetGame() {
    game_ = nullptr;
    level_ = nullptr;
    ui_ = nullptr;
    pressed_ = Press{};
    advertAtStart_ = false;
    lastState_ = GameState::MainMenu;
    lastWon_ = false;
    skippedPlay_ = -1;
    lastReport_ = OfflineAds::Report{};
    credits_.clear();
    promise_.reset();
    expect_.reset();
    owed_.reset();
    offerBase_.clear();
    wonFrames_ = 0;
    hiddenTopSince_ = 0;
    eventWasOpen_ = false;
    stuckFrames_.clear();
    solvedLevel_ = -1;
    solvedPlay_ = -1;
}

std::vector<Item*> Session::Items() const {
    std::vector<Item*> items;
    for (auto& [name, pool] : Pool::itemPools())
        for (Item* item : pool.items_Active) items.push_back(item);
    return items;
}

bool Session::Playable() {
    OfflineAds* ads = Ads();
    if (!game_ || world_->applicationPaused() || (ads && ads->report().showing)) return false;
    const UiPicture pic = Picture();
    const std::optional<UI_ID> top = TopScreen(pic);
    if (!top) return false;
    if (game_->IsState(GameState::MainMenu) && (*top == UI_ID::MainMenu || *top == UI_ID::Event)) {
        if (ProfileAsset(*world_).PlayingLevel >= level_->LevelCount()) return true;
        for (const char* start : {"TapToStart", "PlayButton"}) {
            const auto spot = UiProbe::FindButton(*world_, start);
            if (spot && !spot->covered) return true;
        }
        return false;
    }
    if (game_->IsState(GameState::GamePlay) && *top == UI_ID::GamePlay && camera()) {
        GameProbe g(*world_);
        for (Item* item : Items()) {
            if (!item->box || !item->box->enabled()) continue;
            const Vector2 p = g.ScreenPoint(*item);
            if (!UiPointer::Raycast(*world_, p)) return true;
        }
    }
    return false;
}

}  // namespace eq::explore

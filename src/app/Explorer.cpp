#include "app/Explorer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/GameProbe.h"
#include "app/StartingProfiles.h"
#include "app/ScriptRunner.h"
#include "data/UserData.h"
#include "gameplay/Balance.h"
#include "gameplay/Controller.h"
#include "gameplay/Item.h"
#include "gameplay/ItemManager.h"
#include "gameplay/Magnifier.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "gameplay/PlateStack.h"
#include "gameplay/Pool.h"
#include "gameplay/SlotManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/NumberText.h"
#include "platform/OfflineAds.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/UiPointer.h"
#include "platform/UiWalk.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScenes.h"
#include "scenes/ProfileAsset.h"
#include "scenes/content/SkinModels.h"
#include "services/AdsManager.h"
#include "services/GameManager.h"
#include "solver/LevelSolver.h"
#include "ui/CashFly.h"
#include "ui/UI_Game.h"
#include "ui/UI_Static.h"
#include "ui/UiProbe.h"
#include "ui/screens/UI_ChallengeGame.h"
#include "ui/screens/UI_Shop.h"
#include "ui/screens/UI_ShopItem.h"
#include "ui/screens/UI_GamePlay.h"

namespace eq {

namespace {

// A profile key of one skin ("ItemScale_3").
std::string IndexedKey(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// ---- Tuning ----
constexpr int kStuckFrames = 360;          // 6 s: a won board that does not end, a stuck item
constexpr int kPayFrames = 600;            // 10 s for a watched video to pay
constexpr int kRescueTries = 40;           // presses a rescue may make
constexpr int kRescueEvery = 40;           // steps between rescues
constexpr int kShrinkReplays = 160;        // replays one failure may spend on shrinking
constexpr int kGridX = 5, kGridY = 8;      // points where the touch order is checked
constexpr const char* kStartLines[] = {"seconds 2"};  // the loading scene, then the game scene

const std::vector<std::string> kChecks = {
    "order.back-target",      // the back key acts on a screen other than the one on top
    "order.touch",            // a screen drawn on top does not take the touch there
    "order.back-under-advert",  // the back key changes the game under an advert
    "order.buried",           // a pop-up open under a full-screen layer
    "order.hidden-top",       // the screen on top shows nothing, yet takes the touches
    "liveness.stuck",         // no visible press leads back to a playable level or the menu
    "liveness.won-never-ends",  // the board is won, the game plays on and the level never ends
    "liveness.unpickable",    // an item at rest can no longer be picked up
    "ledger.progress",        // the level progress moved without a win or a paid skip
    "ledger.twice",           // one level ended twice
    "ledger.video-unpaid",    // a video watched to the end for a reward paid nothing
    "ledger.video-amount",    // it paid other than the amount its screen showed
    "ledger.promiser-closed",  // the screen that promised the reward closed under the video
    "ledger.negative",        // cash or stars below nothing
    "ledger.spent-untouched",  // cash or stars spent without a touch
    "ledger.spent-for-nothing",  // a spend on a touch stored nothing it bought
    "ledger.equipped",        // not exactly one skin of a family equipped
    "restart.lost",           // a restart lost something stored or paid for, or set progress back
    "restart.offer-lost",     // a reward offered and not taken was neither paid nor offered again
    "restart.doubled",        // a restart paid more than was owed, or paid and offered again
    "restart.worn",           // a new game wears another skin than the profile equips
    "screen.counter",         // the cash counter shows other than the profile holds
    "screen.locks",           // the shop shows a lock the profile does not have, or none
    "screen.weights",         // a weight label shows other than its item's weight
    "places.item",            // an item in no place or in two
    "places.log-error",       // an error line in the log
};

struct Failure {
    std::string check;
    std::string what;
};

// One step: the script lines it ran. A rescue's lines are chosen anew when it is replayed.
struct Action {
    enum class Kind { Lines, Rescue };
    Kind kind = Kind::Lines;
    std::vector<std::string> lines;
};

std::string Num(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

// A button as a finger finds it, covered or not.
struct ShownButton {
    std::string name;
    Vector2 center;
};

// Every shown, interactable button, in draw order.
std::vector<ShownButton> ShownButtons(World& world) {
    std::vector<ShownButton> out;
    UiWalk::ForEach(world, [&](const UiNode& n) {
        if (n.alpha <= 0.01f) return false;
        if (n.button && n.interactable && n.rectTransform && n.button->IsInteractable()) {
            const Vector2 c = n.rect.center();
            const glm::vec4 p = n.world * glm::vec4(c.x, c.y, 0, 1);
            out.push_back({n.gameObject->name(), {p.x, p.y}});
        }
        return true;
    });
    return out;
}

// What one walk of the user interface says: which open screen draws last, and for each check
// point the owner of the topmost visible thing and of the topmost touch target there.
struct UiPicture {
    std::vector<UI_ID> drawOrder;  // open screens, in the order the walk meets their roots
    struct Spot {
        Vector2 p;
        std::string seen;     // open screen seen on top there ("" when none)
        std::string touched;  // owner of the touch target ("" none; a screen or a layer name)
        bool touchedButton = false;  // the touch there would press a button
        std::string seenButton;      // the button the thing seen there belongs to, if any
    };
    std::vector<Spot> spots;
};

// The store every game of a session opens: what one game wrote is what the next one finds, as
// a phone's storage is. A killed game's store is cut at the kill, so nothing its teardown would
// have written reaches the next game.
class SessionStore final : public KeyValueStore {
public:
    explicit SessionStore(std::shared_ptr<MemoryStore> disk) : disk_(std::move(disk)) {}
    int GetInt(std::string_view key, int defaultValue) const override {
        return disk_->GetInt(key, defaultValue);
    }
    bool HasKey(std::string_view key) const override { return disk_->HasKey(key); }
    void SetInt(std::string_view key, int value) override {
        if (!cut_) disk_->SetInt(key, value);
    }
    void DeleteKey(std::string_view key) override {
        if (!cut_) disk_->DeleteKey(key);
    }
    void DeleteAll() override {
        if (!cut_) disk_->DeleteAll();
    }
    void Cut() { cut_ = true; }

private:
    std::shared_ptr<MemoryStore> disk_;
    bool cut_ = false;
};

class Session {
public:
    Session(std::uint64_t seed, const ExploreOptions& options)
        : options_(options), out_(nullptr), seed_(seed), disk_(std::make_shared<MemoryStore>()) {
        previousSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors_.emplace_back(line);
        });
        StartGame(seed);
    }
    ~Session() {
        StopGame();
        Log::SetSink(previousSink_);
    }

    World& world() { return *world_; }
    const std::optional<Failure>& failure() const { return failure_; }
    // The run has met a fault or a known one, and goes no further.
    bool ended() const { return failure_.has_value() || knownFault_; }
    const std::vector<Failure>& skipped() const { return skipped_; }
    std::uint64_t frames() const { return framesBefore_ + backend_->frames(); }
    const std::vector<std::string>& lines() const { return lines_; }

    // Runs one script line; false (with the failure set) when the line is bad.
    bool Line(const std::string& line) {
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
                Fail("places.log-error", "script line " + std::to_string(lines_.size()) +
                                             ": restart takes clean or kill");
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

    void BeginAction() {
        touched_ = false;
        showsAtStart_ = Ads() ? Ads()->report().shows : 0;
        advertAtStart_ = Ads() && Ads()->report().showing.has_value();
        if (game_) SnapshotBackState(before_);
    }
    // The checks after a step.
    void EndAction(bool backPressed) {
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
                     "under it (screens " + before_.screens + " -> " + after.screens +
                         ", state " + before_.state + " -> " + after.state + ")");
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

    // ---- What the chooser and the rescue read ----
    bool gameUp() const { return game_ != nullptr; }
    OfflineAds* Ads() { return dynamic_cast<OfflineAds*>(&world_->ads()); }
    UI_Game& ui() { return *ui_; }
    LevelManager& level() { return *level_; }
    GameManager& game() { return *game_; }
    Camera* camera() { return GameProbe(*world_).camera; }
    std::vector<Item*> Items() const {
        std::vector<Item*> items;
        for (auto& [name, pool] : Pool::itemPools())
            for (Item* item : pool.items_Active) items.push_back(item);
        return items;
    }
    // The open screen drawn last, leaving out the first tutorial's hint (it never takes the back
    // key: the hand points at the items over the gameplay screen and lets their touches through).
    std::optional<UI_ID> TopScreen(const UiPicture& picture) const {
        for (auto it = picture.drawOrder.rbegin(); it != picture.drawOrder.rend(); ++it)
            if (*it != UI_ID::Tutorial_1) return *it;
        return std::nullopt;
    }
    std::optional<UI_ID> ScreenOf(const UI_Canvas* canvas) const {
        for (const auto& [id, ref] : ui_->UICanvas)
            if (ref.get() == canvas) return id;
        return std::nullopt;
    }
    // The open screen (or, failing that, the canvas layer) an object is shown in.
    std::string OwnerOf(GameObject* object, std::optional<UI_ID>* screen = nullptr) const {
        if (screen) *screen = std::nullopt;
        if (!object) return "";
        for (Transform* t = &object->transform(); t; t = t->parent())
            for (const auto& [id, ref] : ui_->UICanvas)
                if (ref.alive() && &ref->transform() == t && ui_->IsOpenedUI(id)) {
                    if (screen) *screen = id;
                    return std::string(ScreenIdName(id));
                }
        const Transform* t = &object->transform();
        while (t->parent() && t->parent()->parent()) t = t->parent();
        return "layer " + t->gameObject().name();
    }
    UiPicture Picture() {
        UiPicture pic;
        struct Node {
            Transform* object;
            glm::mat4 world;
            Rect rect;
            bool visible;
            bool target;
        };
        std::vector<Node> nodes;
        std::vector<std::pair<const Transform*, UI_ID>> roots;
        for (const auto& [id, ref] : ui_->UICanvas)
            if (ref.alive() && ui_->IsOpenedUI(id)) roots.emplace_back(&ref->transform(), id);
        UiWalk::ForEach(*world_, [&](const UiNode& n) {
            for (const auto& [root, id] : roots)
                if (root == &n.gameObject->transform() &&
                    std::find(pic.drawOrder.begin(), pic.drawOrder.end(), id) ==
                        pic.drawOrder.end())
                    pic.drawOrder.push_back(id);
            if (!n.rectTransform) return;
            bool visible = false;
            if (n.image && n.image->color.a * n.alpha > 0.02f && n.image->fillAmount > 0.01f)
                visible = true;
            if (n.text && !n.text->text.empty() && n.text->color.a * n.alpha > 0.02f)
                visible = true;
            const bool target = n.raycastable && ((n.image && n.image->raycastTarget) ||
                                                  (n.text && n.text->raycastTarget));
            if (visible || target)
                nodes.push_back({&n.gameObject->transform(), n.world, n.rect, visible, target});
        });
        const float w = static_cast<float>(world_->device().screenWidth);
        const float h = static_cast<float>(world_->device().screenHeight);
        // A grid over the screen, and the middle of every button shown.
        std::vector<Vector2> points;
        for (int gx = 0; gx < kGridX; ++gx)
            for (int gy = 0; gy < kGridY; ++gy)
                points.emplace_back(w * (gx + 0.5f) / kGridX, h * (gy + 0.5f) / kGridY);
        for (const ShownButton& b : ShownButtons(*world_)) points.push_back(b.center);
        for (const Vector2& point : points) {
            {
                UiPicture::Spot spot;
                spot.p = point;
                GameObject* seen = nullptr;
                GameObject* touched = nullptr;
                for (const Node& node : nodes) {
                    Vector2 local;
                    if (!RectTransform::ScreenPointToLocal(node.world, spot.p, local) ||
                        !node.rect.Contains(local))
                        continue;
                    if (node.visible) seen = &node.object->gameObject();
                    if (node.target) touched = &node.object->gameObject();
                }
                std::optional<UI_ID> seenScreen;
                OwnerOf(seen, &seenScreen);
                spot.seen = seenScreen ? std::string(ScreenIdName(*seenScreen)) : "";
                spot.touched = OwnerOf(touched);
                Button* pressed = touched ? UiPointer::ButtonOf(*touched) : nullptr;
                spot.touchedButton = pressed && pressed->IsInteractable();
                if (Button* shown = seen ? UiPointer::ButtonOf(*seen) : nullptr)
                    spot.seenButton = shown->gameObject().name();
                pic.spots.push_back(spot);
            }
        }
        return pic;
    }

    // Whether a player can play from here: the menu on top with its way into the level, or the
    // level in play with an item a finger can pick up.
    bool Playable() {
        OfflineAds* ads = Ads();
        if (!game_ || world_->applicationPaused() || (ads && ads->report().showing)) return false;
        const UiPicture pic = Picture();
        const std::optional<UI_ID> top = TopScreen(pic);
        if (!top) return false;
        if (game_->IsState(GameState::MainMenu) &&
            (*top == UI_ID::MainMenu || *top == UI_ID::Event)) {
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

    // The plates a solution of the level in play puts its items on, as a player who knows the
    // answer would (random drags alone seldom win a level, and the screens after a win would go
    // unexplored): an item's plate is chosen by its name, so any item of a name will do. Empty
    // when the level has no solution (or none is in play). In the order of Items(), so that a
    // seed plays the same run every time.
    std::vector<std::pair<Item*, Plate*>> SolvedPlates() {
        std::vector<std::pair<Item*, Plate*>> out;
        const int index = ProfileAsset(*world_).PlayingLevel;
        if (!game_->IsState(GameState::GamePlay) || index < 0 || index >= level_->LevelCount())
            return out;
        if (solvedLevel_ != index || solvedPlay_ != play_) {
            solvedLevel_ = index;
            solvedPlay_ = play_;
            solved_ = {};
            const LevelData& data = level_->levelDatas[static_cast<size_t>(index)];
            try {
                const LevelSolution solution = SolveLevel(data, Pool::Weights());
                if (solution.solvable) {
                    for (int i : solution.right) solved_.right.push_back(data.Items[size_t(i)]);
                    for (int i : solution.left) solved_.left.push_back(data.Items[size_t(i)]);
                }
            } catch (const std::exception&) {
                // A level the solver refuses is played at random only.
            }
        }
        std::vector<std::string> right = solved_.right, left = solved_.left;
        Balance* b = level_->balance;
        auto take = [](std::vector<std::string>& names, const std::string& name) {
            auto it = std::find(names.begin(), names.end(), name);
            if (it == names.end()) return false;
            names.erase(it);
            return true;
        };
        for (Item* item : Items()) {
            // The challenge's own item lies locked on its plate from the start.
            if ((b->plateLeft->isBlock && b->plateLeft->StackOf(item)) ||
                (b->plateRight->isBlock && b->plateRight->StackOf(item)))
                continue;
            const std::string& name = item->gameObject().name();
            if (take(right, name))
                out.emplace_back(item, b->plateRight);
            else if (take(left, name))
                out.emplace_back(item, b->plateLeft);
        }
        return out;
    }

    // ---- Coverage ----
    const std::set<std::string>& covered() const { return covered_; }
    // Videos watched for an amount shown and paid exactly that, by screen and button.
    const std::map<std::string, int>& paidExactly() const { return paidExactly_; }

    void Fail(const std::string& check, const std::string& what) {
        if (failure_ || knownFault_) return;
        if (Known(check, what)) {
            // A known fault: the run ends here, since what follows it is its consequence.
            skipped_.push_back({check, what});
            knownFault_ = true;
            return;
        }
        if (!failure_) failure_ = Failure{check, what};
    }

    bool developer() const { return options_.developer; }
    // Restarts so far, by kind.
    int cleanRestarts() const { return cleanRestarts_; }
    int killedRestarts() const { return killedRestarts_; }

    // Ends the game now and starts it again on the same profile: a clean close tears the game
    // down as a window's close does (what its teardown stores is kept); a kill runs no code of
    // it, and the next game opens the store exactly as it stood. What the player was shown as
    // theirs, or was offered, is noted first and checked once the next game is up. The next
    // game's seed follows from the session's, so a restart repeats with its seed.
    void Restart(bool kill) {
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

private:
    void StartGame(std::uint64_t seed) {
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
    void StopGame() {
        if (backend_) {
            framesBefore_ += backend_->frames();
            backend_->afterFrame = nullptr;
        }
        runner_.reset();
        backend_.reset();
        world_.reset();
        store_ = nullptr;
    }
    // What the checks knew of the game that ended: none of it holds for the next one.
    void ForgetGame() {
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

    // ---- Across a restart ----

    // What the store holds that the player earned or paid for.
    struct Stored {
        int cash = 0, star = 0, magnifier = 0, maxLevel = 0;
        std::vector<int> scale, root, scaleSteps, rootSteps, challenges;
        // Skins owned plus unlock steps: what a roulette or a video of the shop moves on.
        int SkinProgress() const {
            int n = 0;
            for (const std::vector<int>* v : {&scale, &root})
                for (int state : *v) n += state >= 1;
            for (const std::vector<int>* v : {&scaleSteps, &rootSteps})
                for (int steps : *v) n += steps;
            return n;
        }
    };
    Stored ReadStored() const {
        const KeyValueStore& st = *disk_;
        Stored s;
        s.cash = st.GetInt(UserData::Key_Cash, 0);
        s.star = st.GetInt(UserData::Key_Star, 0);
        s.magnifier = st.GetInt(UserData::Key_Magnifier, 1);
        s.maxLevel = st.GetInt(UserData::Key_MaxLevel, 0);
        for (size_t i = 0; i < content::ScaleSkins().size(); ++i) {
            s.scale.push_back(st.GetInt(IndexedKey(UserData::Key_ShopScale_, int(i)), 0));
            s.scaleSteps.push_back(st.GetInt(IndexedKey(UserData::Key_Ads_Scale_, int(i)), 0));
        }
        for (size_t i = 0; i < content::RootSkins().size(); ++i) {
            s.root.push_back(st.GetInt(IndexedKey(UserData::Key_ShopRoot_, int(i)), 0));
            s.rootSteps.push_back(st.GetInt(IndexedKey(UserData::Key_Ads_Root_, int(i)), 0));
        }
        const int levels = level_ ? level_->LevelCount() : 0;
        for (int i = 0; i < levels; ++i)
            s.challenges.push_back(st.GetInt(IndexedKey(UserData::Key_ChallengeDone_, i), 0));
        return s;
    }
    // A result screen's reward shown and not yet taken: the cash and the star it offers, and
    // what the profile held as the screen opened.
    struct Offer {
        UI_ID screen = UI_ID::Victory;
        int cash = 0, star = 0;
        int cashBase = 0, starBase = 0;
    };
    // Something paid for (a price, a video watched) whose purchase was not yet stored.
    struct Owed {
        std::string what;
        int cash = 0;  // the cash it still has to bring in (a video's amount shown)
        int price = 0;  // cash spent on it, which a refund may give back
        bool progress = false;  // a skin's unlock step, the level's progress or any stored gain
    };
    struct Noted {
        bool kill = false;
        Stored before;
        std::vector<Offer> offers;
        std::vector<Owed> owed;
    };
    void NotePending(Noted& n) {
        for (UI_ID id : {UI_ID::Victory, UI_ID::ChallengeGame}) {
            if (!ui_->IsOpenedUI(id)) continue;
            auto base = offerBase_.find(id);
            const std::optional<int> reward = Shown(id, "Reward", "Amount");
            if (!reward || base == offerBase_.end()) continue;
            if (id == UI_ID::ChallengeGame) {
                auto* result = dynamic_cast<UI_ChallengeGame*>(ui_->GetUI(id));
                if (!result || result->gameResult != GameResult::Win) continue;
            }
            n.offers.push_back({id, *reward, 1, base->second.cash, base->second.star});
        }
        if (expect_ && expect_->promise.button != "MagnifierButton") {
            Owed o;
            o.what = "a video watched to its end for " + expect_->promise.button;
            if (expect_->promise.cash)
                o.cash = std::max(0, *expect_->promise.cash - expect_->cashIn);
            else
                o.progress = true;
            n.owed.push_back(o);
        }
        if (owed_) n.owed.push_back(*owed_);
        // A level won at the frontier whose end is playing (behind the touch block) and whose
        // advance is not yet stored would be lost. (Home from the settings leaves a won board
        // unplayed: nothing is owed for it.)
        const bool ending = ui_->IsOpenedUI(UI_ID::BlockRaycast);
        for (const Earned& e : credits_)
            if (ending && e.how == "won" && e.level == n.before.maxLevel)
                n.owed.push_back(Owed{.what = "level " + std::to_string(e.level + 1) +
                                              " won on the board",
                                      .progress = true});
    }
    // Once the next game is up: nothing stored is lower (a reward or a purchase aside, nothing
    // higher either), what was offered and not taken was paid or is offered again, and a
    // purchase paid for is stored or refunded.
    void CheckRestart(const Noted& n) {
        const Stored& b = n.before;
        const Stored a = ReadStored();
        const std::string how = n.kill ? "a kill" : "a clean close";
        auto lost = [&](const std::string& what) { Fail("restart.lost", what + " after " + how); };
        if (a.cash < b.cash) lost("cash " + std::to_string(b.cash) + " -> " + std::to_string(a.cash));
        if (a.star < b.star) lost("stars " + std::to_string(b.star) + " -> " + std::to_string(a.star));
        if (a.magnifier < b.magnifier)
            lost("magnifiers " + std::to_string(b.magnifier) + " -> " + std::to_string(a.magnifier));
        if (a.maxLevel < b.maxLevel)
            lost("the progress went back from level " + std::to_string(b.maxLevel + 1) + " to " +
                 std::to_string(a.maxLevel + 1));
        auto skins = [&](const char* kind, const std::vector<int>& bs, const std::vector<int>& as,
                         const std::vector<int>& bsteps, const std::vector<int>& asteps) {
            for (size_t i = 0; i < bs.size() && i < as.size(); ++i) {
                if (bs[i] >= 1 && as[i] < 1)
                    lost(std::string(kind) + " skin " + std::to_string(i) + " owned, then locked");
                if (as[i] < 1 && asteps[i] < bsteps[i])
                    lost(std::string(kind) + " skin " + std::to_string(i) + "'s unlock steps " +
                         std::to_string(bsteps[i]) + " -> " + std::to_string(asteps[i]));
            }
        };
        skins("balance", b.scale, a.scale, b.scaleSteps, a.scaleSteps);
        skins("stand", b.root, a.root, b.rootSteps, a.rootSteps);
        for (size_t i = 0; i < b.challenges.size() && i < a.challenges.size(); ++i)
            if (b.challenges[i] && !a.challenges[i])
                lost("challenge " + std::to_string(i + 1) + " done, then open again");
        // What the restart may bring in: the rewards offered, the amounts and refunds owed.
        int cashDue = 0, starDue = 0;
        for (const Offer& o : n.offers) {
            cashDue += std::max(0, o.cashBase + o.cash - b.cash);
            starDue += std::max(0, o.starBase + o.star - b.star);
            offers_.push_back({o, b, how, backend_->frames()});
        }
        for (const Owed& o : n.owed) {
            const bool gained = a.SkinProgress() > b.SkinProgress() || a.maxLevel > b.maxLevel ||
                                a.magnifier > b.magnifier || a.star > b.star;
            const bool refunded = o.price > 0 && a.cash >= b.cash + o.price;
            if (o.cash > 0 && a.cash < b.cash + o.cash)
                lost(o.what + ", which still owed " + std::to_string(o.cash) + " cash, paid " +
                     std::to_string(a.cash - b.cash));
            else if (o.progress && !gained && !refunded)
                lost(o.what + " (" + std::to_string(o.price) + " cash) stored nothing");
            cashDue += std::max(o.cash, o.price);
        }
        if (a.cash > b.cash + cashDue || a.star > b.star + starDue)
            Fail("restart.doubled", "cash " + std::to_string(b.cash) + " -> " +
                                        std::to_string(a.cash) + ", stars " +
                                        std::to_string(b.star) + " -> " + std::to_string(a.star) +
                                        " across " + how + ", where at most " +
                                        std::to_string(cashDue) + " cash and " +
                                        std::to_string(starDue) + " stars were owed");
        CheckWorn();
    }
    // A reward offered and not taken when the game ended is paid, or offered again by the time
    // the next game has shown its first screens (the result screen opens again with the same
    // amount); not both, unless it was only offered again.
    void CheckOffers() {
        for (auto it = offers_.begin(); it != offers_.end();) {
            const Offer& o = it->offer;
            const UserData& p = ProfileAsset(*world_);
            const bool paid = p.Cash() >= o.cashBase + o.cash && p.star >= o.starBase + o.star;
            const bool again =
                ui_->IsOpenedUI(o.screen) && Shown(o.screen, "Reward", "Amount") == o.cash;
            const std::string name(ScreenIdName(o.screen));
            if (paid && again && it->before.cash < o.cashBase + o.cash) {
                Fail("restart.doubled", name + "'s reward of " + std::to_string(o.cash) +
                                            " was paid by " + it->how + " and is offered again");
            } else if (!paid && !again && backend_->frames() - it->since <= kStuckFrames) {
                ++it;
                continue;
            } else if (!paid && !again) {
                Fail("restart.offer-lost",
                     name + "'s reward of " + std::to_string(o.cash) +
                         " was neither paid nor offered again after " + it->how + " (cash " +
                         std::to_string(it->before.cash) + " -> " + std::to_string(p.Cash()) + ")");
            }
            it = offers_.erase(it);
        }
    }
    // The balance and the stands wear the skins the profile equips (checked when a game starts:
    // a chest card equips its skin in the profile for the next time the balance is dressed).
    void CheckWorn() {
        ItemManager* items = ItemManager::Instance();
        if (!items || !items->data || !level_->slots) return;
        const Data& data = *items->data;
        const Stored st = ReadStored();
        for (size_t i = 0; i < st.scale.size() && i < data.scaleDatas.size(); ++i)
            if (st.scale[i] == static_cast<int>(ItemState::Selected) && data.scaleDatas[i].scaleGO &&
                items->pivoteScaleGO() &&
                items->pivoteScaleGO()->name() != data.scaleDatas[i].scaleGO->name())
                Fail("restart.worn", "the profile equips balance skin " + std::to_string(i) +
                                         " but the balance wears " + items->pivoteScaleGO()->name());
        for (size_t i = 0; i < st.root.size() && i < data.rootDatas.size(); ++i)
            if (st.root[i] == static_cast<int>(ItemState::Selected) &&
                level_->slots->rootData != &data.rootDatas[i])
                Fail("restart.worn", "the profile equips stand skin " + std::to_string(i) +
                                         " but the row wears another");
    }

    bool Known(const std::string& check, const std::string& what) const {
        for (const std::string& known : options_.skip) {
            const size_t tilde = known.find('~');
            if (known.substr(0, tilde) != check) continue;
            if (tilde == std::string::npos || what.find(known.substr(tilde + 1)) != std::string::npos)
                return true;
        }
        return false;
    }
    // A button of the developer panel clicked in this frame or the one before.
    bool DevPressed() const {
        static const std::set<std::string> kDev = {"ResetButton", "HudResetButton", "UpLevel",
                                                   "DownLevel"};
        return options_.developer && kDev.count(pressed_.button) &&
               backend_->frames() - pressed_.frame <= 2;
    }
    // What a press goes to: the button under the finger, and its screen's opening.
    void Pressed(Vector2 at) {
        pressed_ = Press{};
        pressed_.frame = backend_->frames();
        GameObject* target = UiPointer::Raycast(*world_, at);
        Button* b = target ? UiPointer::ButtonOf(*target) : nullptr;
        if (!b) return;
        pressed_.button = b->gameObject().name();
        OwnerOf(&b->gameObject(), &pressed_.screen);
        if (pressed_.screen) {
            auto it = ui_->UICanvas.find(*pressed_.screen);
            if (it != ui_->UICanvas.end() && it->second.alive())
                pressed_.opening = it->second->opening();
        }
    }
    struct Press {
        std::string button;
        std::optional<UI_ID> screen;
        int opening = 0;
        std::uint64_t frame = 0;
    };
    Press pressed_;

    struct Promise {
        std::string button;
        std::optional<UI_ID> screen;
        int opening = 0;
        int play = 0;
        int level = 0;
        // What the screen showed it would pay, where it shows one: an amount of cash, or a skin
        // pictured. Neither: any payout of the kind the button gives will do.
        std::optional<int> cash = std::nullopt;
        int skins = 0;
        bool exact() const { return cash || skins > 0; }
    };
    struct Gains {
        int cash = 0, star = 0, magnifier = 0, maxLevel = 0, skins = 0, adSteps = 0;
        bool magnified = false;
        int flyers = 0;
        bool AnyOver(const Gains& b) const {
            return cash > b.cash || star > b.star || magnifier > b.magnifier ||
                   maxLevel > b.maxLevel || skins > b.skins || adSteps > b.adSteps ||
                   (magnified && !b.magnified) || flyers > b.flyers;
        }
    };
    struct Expect {
        Promise promise;
        Gains before;
        int frames = 0;
        // What came in since the video closed, frame by frame (a spend meanwhile takes nothing
        // off), and the part of the promise that is paid.
        Gains last;
        int cashIn = 0, skinsIn = 0;
        bool cashDone = false, skinsDone = false;
    };
    struct BackState {
        std::string screens;
        std::string state;
        int level = 0;
        std::vector<const UI_Canvas*> stack;
        bool operator==(const BackState& o) const {
            return screens == o.screens && state == o.state && level == o.level &&
                   stack == o.stack;
        }
    };

    void SnapshotBackState(BackState& s) {
        s.screens.clear();
        for (size_t id = 0; id < kScreenCount; ++id)
            if (ui_->IsOpenedUI(static_cast<UI_ID>(id))) {
                if (!s.screens.empty()) s.screens += ",";
                s.screens += ScreenIdName(static_cast<UI_ID>(id));
            }
        s.state = std::string(EnumName(game_->gameState));
        s.level = ProfileAsset(*world_).PlayingLevel;
        s.stack.clear();
        for (const Ref<UI_Canvas>& c : ui_->backCanvas) s.stack.push_back(c.get());
    }

    // With onScreen, also what shows but is not stored: the magnifier's labels, coins in the air.
    Gains CurrentGains(bool onScreen = true) {
        const UserData& p = ProfileAsset(*world_);
        Gains g;
        g.cash = p.Cash();
        g.star = p.star;
        g.magnifier = p.magnifier;
        g.maxLevel = p.maxLevel;
        KeyValueStore& store = world_->store();
        for (size_t i = 0; i < content::ScaleSkins().size(); ++i) {
            g.skins += store.GetInt(IndexedKey(UserData::Key_ShopScale_, int(i)), 0) >= 1;
            g.adSteps += store.GetInt(IndexedKey(UserData::Key_Ads_Scale_, int(i)), 0);
        }
        for (size_t i = 0; i < content::RootSkins().size(); ++i) {
            g.skins += store.GetInt(IndexedKey(UserData::Key_ShopRoot_, int(i)), 0) >= 1;
            g.adSteps += store.GetInt(IndexedKey(UserData::Key_Ads_Root_, int(i)), 0);
        }
        if (!onScreen) return g;
        auto it = ui_->UICanvas.find(UI_ID::GamePlay);
        if (it != ui_->UICanvas.end() && it->second.alive())
            if (auto* gp = dynamic_cast<UI_GamePlay*>(it->second.get())) g.magnified = gp->magnifier;
        for (const CashFly* f : world_->FindObjectsOfType<CashFly>())
            g.flyers += f->gameObject().activeInHierarchy() ? 1 : 0;
        return g;
    }

    // The level's win rule on the board as it stands.
    // The board is the one of the level in play as the play began: a win moves the profile on
    // in the frame it ends, under the board it was won on.
    bool BoardWon() {
        Balance* b = level_->balance;
        auto played = playLevel_.find(play_);
        const int index = play_ > 0 && played != playLevel_.end() ? played->second
                                                                  : ProfileAsset(*world_).PlayingLevel;
        if (!b || index < 0 || index >= level_->LevelCount()) return false;
        if (Balance::Rounded(b->plateRight->GetWeights()) !=
            Balance::Rounded(b->plateLeft->GetWeights()))
            return false;
        if (level_->levelDatas[static_cast<size_t>(index)].GameMode == GameMode::Challenge)
            return b->plateRight->Count() > 0;
        return level_->slots->IsSlotsEmpty() &&
               level_->slots->Count() == b->plateLeft->Count() + b->plateRight->Count() &&
               level_->slots->Count() > 0;
    }

    // A way on earned in a play of a level: a win, a skip paid for, a challenge passed over.
    void Credit(int play, const std::string& how) {
        if (how.rfind("skipped", 0) == 0) skippedPlay_ = play;
        credits_.push_back({play, playLevel_[play], how});
    }

    void OnFrame() {
        if (!game_) {
            GameProbe g(*world_);
            if (!g.inGame() || GameManager::dt() <= 0) return;
            game_ = world_->FindObjectOfType<GameManager>();
            level_ = g.level;
            ui_ = g.ui;
            lastMax_ = ProfileAsset(*world_).maxLevel;
            lastState_ = game_->gameState;
            lastReport_ = Ads()->report();
            lastCash_ = ProfileAsset(*world_).Cash();
            lastStar_ = ProfileAsset(*world_).star;
            lastStored_ = CurrentGains(false);
            return;
        }
        UserData& p = ProfileAsset(*world_);
        // A save code loaded (or the profile reset) is another player's ledger from here on.
        if (const int replaced = UI_Static::Instance()->profileReplacements();
            replaced != lastReplacements_) {
            lastReplacements_ = replaced;
            lastMax_ = p.maxLevel;
            lastCash_ = p.Cash();
            lastStar_ = p.star;
            credits_.clear();
        }
        const GameState state = game_->gameState;
        const bool won = BoardWon();
        const OfflineAds::Report ads = Ads()->report();
        // A level resumed from the pause is the same play of it.
        const bool resumed =
            play_ > 0 && lastState_ == GameState::Pause && playLevel_[play_] == p.PlayingLevel;
        if (lastState_ != GameState::GamePlay && state == GameState::GamePlay && !resumed) {
            ++play_;
            playLevel_[play_] = p.PlayingLevel;
        }
        // The level leaves play with its board won: a win. A win that landed under the pause
        // ends the level as play resumes, which may be within the frame the pause closes.
        // The board as it stood in the last frame of play: the win moves the level on in the
        // frame it ends, and the board is then weighed by the next level's rules.
        if ((lastState_ == GameState::GamePlay || lastState_ == GameState::Pause) &&
            state == GameState::MainMenu && (won || lastWon_))
            Credit(play_, "won");
        // The developer panel's reset erases the profile and its level jumps move the progress
        // in memory: what the checks counted on before holds no more.
        if (DevPressed()) {
            lastMax_ = p.maxLevel;
            owed_.reset();
            expect_.reset();
            // A level left for the menu with its board won is won, jump or not; what was earned
            // before a reset is gone with the profile.
            if (pressed_.button == "ResetButton" || pressed_.button == "HudResetButton") {
                credits_.clear();
                offers_.clear();
            }
        }
        // Cash and stars.
        if (p.Cash() < 0 || p.star < 0)
            Fail("ledger.negative", "cash " + std::to_string(p.Cash()) + ", stars " +
                                        std::to_string(p.star));
        if ((p.Cash() < lastCash_ || p.star < lastStar_) && !touched_)
            Fail("ledger.spent-untouched",
                 "cash " + std::to_string(lastCash_) + " -> " + std::to_string(p.Cash()) +
                     ", stars " + std::to_string(lastStar_) + " -> " + std::to_string(p.star) +
                     " in a step without a touch");
        // A result screen's reward is counted from what the profile held as it opened.
        for (UI_ID id : {UI_ID::Victory, UI_ID::ChallengeGame}) {
            if (!ui_->IsOpenedUI(id)) continue;
            const int opening = ui_->GetUI(id)->opening();
            auto base = offerBase_.find(id);
            if (base == offerBase_.end() || base->second.opening != opening)
                offerBase_[id] = OfferBase{opening, lastCash_, lastStar_};
        }
        // A spend on a touch buys something: a roulette's step, a chest card's prize. Until it
        // is stored the purchase is owed.
        const Gains stored = CurrentGains(false);
        auto gained = [&stored](const Gains& since) {
            return stored.skins > since.skins || stored.adSteps > since.adSteps ||
                   stored.magnifier > since.magnifier || stored.maxLevel > since.maxLevel ||
                   stored.cash > since.cash;
        };
        if ((p.Cash() < lastCash_ || p.star < lastStar_) && touched_ && !DevPressed()) {
            // Bought and stored in the same frame, as the chest's cards are, owes nothing.
            if (!gained(lastStored_)) {
                owed_ = Owed{.what = "a spend on " + (pressed_.button.empty() ? "?" : pressed_.button),
                             .price = std::max(0, lastCash_ - p.Cash()),
                             .progress = true};
                owedGains_ = stored;
                owedFrames_ = 0;
            }
        } else if (owed_) {
            if (gained(owedGains_)) {
                owed_.reset();
            } else if (Time::timeScale() > 0 && !ads.showing && ++owedFrames_ > kPayFrames) {
                Fail("ledger.spent-for-nothing",
                     owed_->what + " (" + std::to_string(owed_->price) + " cash) stored nothing in " +
                         std::to_string(kPayFrames / 60) + " s");
                owed_.reset();
            }
        }
        lastCash_ = p.Cash();
        lastStar_ = p.star;
        lastStored_ = stored;
        // An advert starts right after a press on a bonus button: a rewarded video with the
        // bonus waiting for it is a promise; an interstitial pays a bonus as it opens (when no
        // video was there to watch), so a skip it shows for is paid then.
        if (!lastReport_.showing && ads.showing && !pressed_.button.empty() &&
            backend_->frames() - pressed_.frame <= 4) {
            if (*ads.showing == AdUnit::RewardedVideo && AdsManager::Instance()->endVideoAction) {
                promise_ = Promise{.button = pressed_.button,
                                   .screen = pressed_.screen,
                                   .opening = pressed_.opening,
                                   .play = play_,
                                   .level = p.PlayingLevel};
                ReadPromise(*promise_);
                promiseGains_ = CurrentGains();
            } else if (*ads.showing == AdUnit::Interstitial && pressed_.button == "SkipButton" &&
                     pressed_.screen == UI_ID::GamePlay)
                Credit(play_, "skipped for an interstitial");
        }
        // The advert on screen ends.
        if (lastReport_.showing && !ads.showing && promise_) {
            if (*lastReport_.showing == AdUnit::RewardedVideo && lastReport_.earned) {
                // A video pays in the frame it closes, and its screen may close as it pays (a
                // result screen goes back to the menu): closed with nothing paid, it was closed
                // under the video.
                const Gains now = CurrentGains();
                if (promise_->screen && !now.AnyOver(promiseGains_)) {
                    auto it = ui_->UICanvas.find(*promise_->screen);
                    const bool still = it != ui_->UICanvas.end() && it->second.alive() &&
                                       ui_->IsOpenedUI(*promise_->screen) &&
                                       it->second->opening() == promise_->opening;
                    if (!still)
                        Fail("ledger.promiser-closed",
                             std::string("the ") + std::string(ScreenIdName(*promise_->screen)) +
                                 " screen whose " + promise_->button +
                                 " promised a reward was closed while its video played");
                }
                // What the video pays, in the very frame it closes, counts from its start.
                expect_ = Expect{.promise = *promise_, .before = promiseGains_, .last = promiseGains_};
                if (promise_->button == "SkipButton") Credit(promise_->play, "skipped");
            }
            promise_.reset();
        }
        // Progress: after the adverts' credits, since a video or an interstitial pays the skip
        // in the frame it closes or opens.
        if (p.maxLevel != lastMax_) {
            const int from = lastMax_;
            lastMax_ = p.maxLevel;
            // A challenge at the frontier passed over on its notice (its skip, or the back key)
            // moves the progress on by design, so that a challenge never blocks it.
            if (p.maxLevel == from + 1 && eventWasOpen_ && LevelManager::IsAnnounced(from) &&
                !ui_->IsOpenedUI(UI_ID::Event))
                credits_.push_back({-1, from, "passed over"});
            auto c = std::find_if(credits_.begin(), credits_.end(),
                                  [from](const Earned& e) { return e.level == from; });
            if (p.maxLevel != from + 1 || c == credits_.end()) {
                Fail("ledger.progress", "the progress went from level " + std::to_string(from + 1) +
                                            " to " + std::to_string(p.maxLevel + 1) +
                                            " without a win or a paid skip of level " +
                                            std::to_string(from + 1));
            } else {
                // One play of a level moves the progress on once, however it was earned.
                if (c->play >= 0 && !movedOn_.insert(c->play).second)
                    Fail("ledger.twice", "one play moved the progress on twice, the second time "
                                         "for level " + std::to_string(from + 1) + " (" + c->how + ")");
                credits_.erase(c);
            }
        }
        if (expect_ && expect_->promise.exact()) {
            CheckExactPay(*expect_);
        } else if (expect_) {
            if (CurrentGains().AnyOver(expect_->before)) {
                expect_.reset();
            } else if (++expect_->frames > kPayFrames) {
                Fail("ledger.video-unpaid",
                     "a video watched to the end for " + expect_->promise.button + " on " +
                         (expect_->promise.screen
                              ? std::string(ScreenIdName(*expect_->promise.screen))
                              : std::string("?")) +
                         " paid nothing");
                expect_.reset();
            }
        }
        // Liveness on the board.
        const bool running = Time::timeScale() > 0 && !ads.showing && !world_->applicationPaused();
        if (state == GameState::GamePlay && running && won) {
            if (++wonFrames_ == kStuckFrames)
                Fail("liveness.won-never-ends",
                     "level " + std::to_string(p.PlayingLevel + 1) +
                         " is won on the board, the game is in play and it does not end");
        } else {
            wonFrames_ = 0;
        }
        std::map<const Item*, int> stuck;
        if (state == GameState::GamePlay && running) {
            Balance* b = level_->balance;
            for (Item* item : Items()) {
                if (item == level_->controller->heldItem()) continue;
                if (item->box && item->box->enabled()) continue;
                const bool locked = (b->plateLeft->isBlock && b->plateLeft->StackOf(item)) ||
                                    (b->plateRight->isBlock && b->plateRight->StackOf(item));
                if (locked) continue;
                const int n = stuckFrames_.count(item) ? stuckFrames_[item] + 1 : 1;
                stuck[item] = n;
                if (n == kStuckFrames)
                    Fail("liveness.unpickable", item->gameObject().name() +
                                                    " has rested out of reach for " +
                                                    std::to_string(kStuckFrames / 60) +
                                                    " s: it cannot be picked up");
            }
        }
        stuckFrames_ = std::move(stuck);
        lastState_ = state;
        lastWon_ = won;
        lastReport_ = ads;
        eventWasOpen_ = ui_->IsOpenedUI(UI_ID::Event);
    }

    // ---- What a screen promised for a video ----

    // The first object of that name under t (depth first).
    static Transform* Descendant(Transform& t, std::string_view name) {
        for (Transform* c : t.children()) {
            if (c->gameObject().name() == name) return c;
            if (Transform* d = Descendant(*c, name)) return d;
        }
        return nullptr;
    }
    // The whole number a label of the screen shows ("+2000", "540"): the label `path` under the
    // object `name`. With times, the N of "CLAIM xN".
    std::optional<int> Shown(UI_ID screen, std::string_view name, std::string_view path,
                             bool times = false) {
        auto it = ui_->UICanvas.find(screen);
        if (it == ui_->UICanvas.end() || !it->second.alive()) return std::nullopt;
        Transform* object = Descendant(it->second->transform(), name);
        Transform* label = object ? object->Find(path) : nullptr;
        const Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
        if (!text) return std::nullopt;
        std::string digits;
        const std::string& shown = text->text;
        size_t at = times ? shown.find('x') : 0;
        if (at == std::string::npos) return std::nullopt;
        at = shown.find_first_of("0123456789", at);
        while (at < shown.size() && std::isdigit(static_cast<unsigned char>(shown[at])))
            digits += shown[at++];
        if (digits.empty() || digits.size() > 9) return std::nullopt;
        return std::stoi(digits);
    }
    // What the screen shows it pays for the video its button asked for, read from its labels as
    // the player sees them when the video starts. A screen that names an amount and shows none
    // is a fault.
    void ReadPromise(Promise& pr) {
        if (!pr.screen) return;
        const UI_ID id = *pr.screen;
        const std::string where = std::string(ScreenIdName(id)) + "'s " + pr.button;
        auto need = [&](std::optional<int> v, const char* what) {
            if (!v) Fail("ledger.video-amount", where + " asked for a video without showing " + what);
            return v;
        };
        if (id == UI_ID::Victory && pr.button == "GetX3Button") {
            // The advert's collect shows its amount on the button.
            pr.cash = need(Shown(id, "GetX3Button", "Caption"), "its amount");
        } else if (id == UI_ID::ChallengeGame && pr.button == "ClaimButtonX3") {
            // "CLAIM xN" with the reward shown above it: N times that.
            const auto times = need(Shown(id, "ClaimButtonX3", "Caption", true), "its times");
            const auto reward = need(Shown(id, "Reward", "Amount"), "the reward");
            if (times && reward) pr.cash = *times * *reward;
        } else if (id == UI_ID::CashAds && pr.button == "AdsButton") {
            pr.cash = need(Shown(id, "Amount", "Amount"), "its amount");
        } else if (id == UI_ID::Shop && pr.button == "AdsButton") {
            pr.cash = need(Shown(id, "AdsButton", "Caption"), "its amount");
        } else if (id == UI_ID::Victory && pr.button == "OpenGiftButton") {
            // The gift: the skin pictured, or, with every skin owned, the cash amount shown.
            auto it = ui_->UICanvas.find(id);
            Transform* cash = it != ui_->UICanvas.end() && it->second.alive()
                                  ? Descendant(it->second->transform(), "GiftCash")
                                  : nullptr;
            if (cash && cash->gameObject().activeSelf())
                pr.cash = need(Shown(id, "GiftCash", "Amount"), "its amount");
            else
                pr.skins = 1;
        }
    }
    // A promise of an amount is paid that amount: what came in since the video closed reaches
    // it within the time allowed, and not by more; only a balance at its ceiling takes less.
    void CheckExactPay(Expect& e) {
        const Gains now = CurrentGains();
        e.cashIn += std::max(0, now.cash - e.last.cash);
        e.skinsIn += std::max(0, now.skins - e.last.skins);
        e.last = now;
        const Promise& pr = e.promise;
        const std::string where = std::string(ScreenIdName(*pr.screen)) + "'s " + pr.button;
        auto part = [&](int in, int promised, int before, int ceiling, int at, bool& done,
                        const char* what) {
            if (done) return;
            const int due = std::min(promised, ceiling - before);
            if (in < due) return;
            done = true;
            if (in > promised || (in < promised && at < ceiling))
                Fail("ledger.video-amount", "a video watched to the end for " + where + " paid " +
                                                std::to_string(in) + " " + what + " where " +
                                                std::to_string(promised) + " were shown");
        };
        part(e.cashIn, pr.cash.value_or(0), e.before.cash, UserData::kAmountCeiling, now.cash,
             e.cashDone, "cash");
        part(e.skinsIn, pr.skins, e.before.skins, std::numeric_limits<int>::max(), now.skins,
             e.skinsDone, "skins");
        if (e.cashDone && e.skinsDone) {
            ++paidExactly_[where];
            expect_.reset();
        } else if (++e.frames > kPayFrames) {
            Fail(e.cashIn + e.skinsIn == 0 ? "ledger.video-unpaid" : "ledger.video-amount",
                 "a video watched to the end for " + where + " paid " + std::to_string(e.cashIn) +
                     " of " + std::to_string(pr.cash.value_or(0)) + " cash, " +
                     std::to_string(e.skinsIn) + " of " + std::to_string(pr.skins) + " skins");
            expect_.reset();
        }
    }

    void CheckPlaces() {
        Controller* c = level_->controller;
        Balance* b = level_->balance;
        SlotManager* slots = level_->slots;
        if (!c || !b || !slots) return;
        const std::vector<Item*> items = Items();
        for (Item* item : items) {
            int inSlots = 0;
            for (const Slot* s : slots->slots) inSlots += s->item == item;
            const int held = c->heldItem() == item;
            // On a plate: landed on a stack, or flying to one that is kept for it.
            auto onPlate = [item](const Plate& plate) {
                int n = 0;
                for (const PlateStack* st : plate.stacks)
                    n += (st->item == item) + (st->cacheItem == item && st->item != item);
                return n;
            };
            const int left = onPlate(*b->plateLeft);
            const int right = onPlate(*b->plateRight);
            const int places = inSlots + held + left + right;
            if (places != 1)
                Fail("places.item", item->gameObject().name() + " is in " +
                                        std::to_string(places) + " places (slots " +
                                        std::to_string(inSlots) + ", held " + std::to_string(held) +
                                        ", left plate " + std::to_string(left) + ", right plate " +
                                        std::to_string(right) + ")");
        }
        for (const Slot* s : slots->slots)
            if (s->item && std::find(items.begin(), items.end(), s->item) == items.end())
                Fail("places.item", "a slot holds " + s->item->gameObject().name() +
                                        ", which is back in its pool");
    }

    void CheckOrder() {
        OfflineAds::Report ads = Ads()->report();
        // The advert is over everything (the back key is checked on use); what shows under it
        // is seen again once it closes.
        if (ads.showing) {
            hiddenTopSince_ = 0;
            return;
        }
        const UiPicture pic = Picture();
        const std::optional<UI_ID> top = TopScreen(pic);
        const UI_Canvas* backTop = ui_->BackTopUI();
        const std::optional<UI_ID> back = backTop ? ScreenOf(backTop) : std::nullopt;
        if (top != back)
            Fail("order.back-target",
                 "the screen on top is " + (top ? std::string(ScreenIdName(*top)) : "none") +
                     " but the back key acts on " +
                     (back ? std::string(ScreenIdName(*back)) : "none"));
        const std::string topName = top ? std::string(ScreenIdName(*top)) : "";
        // The full-screen layers (the menu, the level, the tutorials) lie under the pop-ups: a
        // pop-up drawn under one is buried there, seen through it and out of reach.
        for (size_t i = 0; i < pic.drawOrder.size(); ++i)
            for (size_t j = i + 1; j < pic.drawOrder.size(); ++j)
                if (!IsLayer(pic.drawOrder[i]) && IsLayer(pic.drawOrder[j]))
                    return Fail("order.buried",
                                std::string("the pop-up ") +
                                    std::string(ScreenIdName(pic.drawOrder[i])) +
                                    " is open under the full-screen " +
                                    std::string(ScreenIdName(pic.drawOrder[j])));
        for (const UiPicture::Spot& s : pic.spots) {
            if (s.seen.empty() || s.seen == s.touched) continue;
            // The screen on top keeps the touches off what shows through around it (a pop-up's
            // catcher), and the touch block takes every touch while a timed sequence (a win's
            // delay, a skip) runs, on purpose.
            if (s.touched == topName || s.touched == ScreenIdName(UI_ID::BlockRaycast)) continue;
            // A developer's run puts the developer tools over everything, their touch margins
            // too, on purpose: a tester reaches them on any screen.
            if (s.touched == "layer DevTools") continue;
            // The first tutorial's hand is drawn over the level and lets the touches through to
            // the items and the screen under it.
            if (s.seen == ScreenIdName(UI_ID::Tutorial_1)) continue;
            // Pictures and labels that take no touch let it through to the level: only a button
            // seen there must be what the touch presses.
            if (s.touched.empty() && s.seenButton.empty()) continue;
            Fail("order.touch", "at (" + Num(s.p.x) + ", " + Num(s.p.y) + ") " + s.seen +
                                    (s.seenButton.empty() ? "" : " (" + s.seenButton + ")") +
                                    " is seen on top, but a touch there goes to " +
                                    (s.touched.empty() ? "the level" : s.touched) +
                                    (s.touchedButton ? ", pressing a button" : ""));
            break;
        }
        // A screen on top that shows nothing for long (open, faded out) takes the touches from
        // what is seen under it. The touch block is meant to be unseen.
        bool shows = false;
        for (const UiPicture::Spot& s : pic.spots) shows = shows || s.seen == topName;
        if (!top || shows || *top == UI_ID::BlockRaycast) {
            hiddenTopSince_ = 0;
        } else if (hiddenTopSince_ == 0 || hiddenTop_ != *top) {
            hiddenTop_ = *top;
            hiddenTopSince_ = backend_->frames();
        } else if (backend_->frames() - hiddenTopSince_ > kStuckFrames) {
            Fail("order.hidden-top", topName + " has been on top for " +
                                         std::to_string(kStuckFrames / 60) +
                                         " s with nothing of it seen, taking the touches");
        }
    }

    // What the screen shows matches the profile: the cash counter (less the coins still in the
    // air), exactly one skin equipped in each family, the shop's locks, the weight labels.
    void CheckShown() {
        UI_Static* hud = UI_Static::Instance();
        const UserData& p = ProfileAsset(*world_);
        // A prize decided before its coins fly (a card still turning) is held back too.
        if (hud && hud->cashTxt) {
            const int shown = hud->ShownCash();
            if (hud->cashTxt->text != UI_Static::CashText(shown) || shown > p.Cash())
                Fail("screen.counter", "the cash counter shows " + hud->cashTxt->text +
                                           " where the profile holds " + std::to_string(p.Cash()) +
                                           ", " + std::to_string(p.Cash() - shown) +
                                           " of it not shown yet");
        }
        const KeyValueStore& st = *disk_;
        auto equipped = [&](const char* key, size_t count, const char* kind) {
            int n = 0;
            for (size_t i = 0; i < count; ++i)
                n += st.GetInt(IndexedKey(key, int(i)), 0) == static_cast<int>(ItemState::Selected);
            if (n != 1)
                Fail("ledger.equipped", std::to_string(n) + " " + kind + " skins equipped");
        };
        equipped(UserData::Key_ShopScale_, content::ScaleSkins().size(), "balance");
        equipped(UserData::Key_ShopRoot_, content::RootSkins().size(), "stand");
        auto shop = ui_->UICanvas.find(UI_ID::Shop);
        if (shop != ui_->UICanvas.end() && shop->second.alive() && ui_->IsOpenedUI(UI_ID::Shop) &&
            !ui_->IsOpenedUI(UI_ID::BlockRaycast)) {
            if (auto* s = dynamic_cast<UI_Shop*>(shop->second.get())) {
                auto locks = [&](const auto& entries, const char* key, const char* kind) {
                    for (const UI_ShopItem* e : entries) {
                        if (!e || !e->lockGO) continue;
                        const bool locked = st.GetInt(IndexedKey(key, e->ID), 0) ==
                                            static_cast<int>(ItemState::Lock);
                        if (e->lockGO->activeSelf() != locked)
                            Fail("screen.locks",
                                 std::string("the shop shows ") + kind + " skin " +
                                     std::to_string(e->ID) + (locked ? " unlocked" : " locked") +
                                     " where the profile has it " + (locked ? "locked" : "owned"));
                    }
                };
                locks(s->scales, UserData::Key_ShopScale_, "balance");
                locks(s->roots, UserData::Key_ShopRoot_, "stand");
            }
        }
        for (const Magnifier* m : world_->FindObjectsOfType<Magnifier>()) {
            if (!m->gameObject().activeInHierarchy() || !m->target || !m->weightTxt) continue;
            const Item* item = m->target->gameObject().GetComponent<Item>();
            const std::vector<Item*> items = Items();
            if (!item || std::find(items.begin(), items.end(), item) == items.end())
                Fail("screen.weights", "a weight label " + m->weightTxt->text +
                                           " follows something that is no item of the level");
            else if (m->weightTxt->text != NumberText::FormatGeneral(item->weight))
                Fail("screen.weights", "the label of " + item->gameObject().name() + " shows " +
                                           m->weightTxt->text + " where it weighs " +
                                           NumberText::FormatGeneral(item->weight));
        }
    }

    // Full-screen layers, under every pop-up.
    static bool IsLayer(UI_ID id) {
        return id == UI_ID::GamePlay || id == UI_ID::MainMenu || id == UI_ID::Tutorial_1 ||
               id == UI_ID::Tutorial_2;
    }

    void Cover() {
        const UiPicture pic = Picture();
        const std::optional<UI_ID> top = TopScreen(pic);
        std::string key = top ? std::string(ScreenIdName(*top)) : "none";
        key += " / ";
        key += EnumName(game_->gameState);
        if (Ads()->report().showing) key += " / advert";
        covered_.insert(key);
    }


    const ExploreOptions& options_;
    std::ostream out_;
    std::unique_ptr<World> world_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<ScriptRunner> runner_;
    Log::Sink previousSink_;
    std::vector<std::string> errors_;
    std::vector<std::string> lines_;
    std::optional<Failure> failure_;
    std::vector<Failure> skipped_;
    bool knownFault_ = false;
    std::set<std::string> covered_;
    std::map<std::string, int> paidExactly_;

    GameManager* game_ = nullptr;
    LevelManager* level_ = nullptr;
    UI_Game* ui_ = nullptr;

    bool touched_ = false;
    int showsAtStart_ = 0;
    bool advertAtStart_ = false;
    BackState before_;
    GameState lastState_ = GameState::MainMenu;
    bool lastWon_ = false;  // the board was won in the last frame
    int skippedPlay_ = -1;  // the last play a skip was paid for
    OfflineAds::Report lastReport_;
    int lastMax_ = 0;
    int lastCash_ = 0;
    int lastStar_ = 0;
    int lastReplacements_ = 0;
    int play_ = 0;
    std::map<int, int> playLevel_;
    struct Earned {
        int play;  // -1: not a play (a challenge passed over on its notice)
        int level;
        std::string how;
    };
    std::vector<Earned> credits_;
    std::set<int> movedOn_;  // plays that moved the progress on
    std::optional<Promise> promise_;
    Gains promiseGains_;  // what the profile held as the promised video started
    std::optional<Expect> expect_;
    std::optional<Owed> owed_;
    Gains owedGains_;
    Gains lastStored_;  // the stored part of the gains, a frame ago
    int owedFrames_ = 0;
    struct OfferBase {
        int opening = 0;
        int cash = 0, star = 0;
    };
    std::map<UI_ID, OfferBase> offerBase_;
    std::optional<Noted> restart_;  // checked once the next game is up
    struct OpenOffer {
        Offer offer;
        Stored before;
        std::string how;
        std::uint64_t since = 0;  // the frame the next game was up
    };
    std::vector<OpenOffer> offers_;  // offers of the game that ended, not yet seen settled
    int cleanRestarts_ = 0, killedRestarts_ = 0;
    std::uint64_t seed_ = 0;
    std::uint64_t framesBefore_ = 0;  // frames of the games that ended
    std::shared_ptr<MemoryStore> disk_;
    SessionStore* store_ = nullptr;
    int wonFrames_ = 0;
    UI_ID hiddenTop_ = UI_ID::GamePlay;
    std::uint64_t hiddenTopSince_ = 0;
    bool eventWasOpen_ = false;
    std::map<const Item*, int> stuckFrames_;
    struct Solved {
        std::vector<std::string> right, left;  // item names
    };
    Solved solved_;
    int solvedLevel_ = -1, solvedPlay_ = -1;
};

// ---- Steps ----

class Driver {
public:
    Driver(Session& s) : s_(s) {}

    // Runs a step and its checks; a rescue chooses its presses now.
    void Do(Action& action) {
        s_.BeginAction();
        bool back = false;
        if (action.kind == Action::Kind::Rescue) {
            action.lines.clear();
            Rescue(action);
        } else {
            for (const std::string& line : action.lines) {
                if (line == "back") back = true;
                if (!s_.Line(line)) break;
            }
        }
        s_.EndAction(back);
    }

    // A step chosen from what a player can do now.
    Action Choose(RandomSource& rng) {
        Action a;
        OfflineAds* ads = s_.Ads();
        const OfflineAds::Report report = ads->report();
        const int r = rng.Range(0, 100);
        // Now and then the player leaves: the game closed, or killed (also by the system while
        // it is in the background), and started again. In a developer's run, the panel.
        const int leave = rng.Range(0, 1000);
        if (leave < 15) {
            if (leave < 7) {
                a.lines = {"# the game is closed and started again", "restart clean"};
            } else if (leave < 12) {
                a.lines = {"# the game is killed and started again", "restart kill"};
            } else {
                a.lines = {"# in the background, the system kills the game", "pause on",
                           "frames " + std::to_string(rng.Range(0, 30)), "restart kill"};
            }
            a.lines.insert(a.lines.end(), std::begin(kStartLines), std::end(kStartLines));
            return a;
        }
        if (report.showing) {
            if (r < 40) {
                a.lines = {"# the advert is watched to its end", "ads finish", "frames 2"};
                AddTapButton(a, "Close");
            } else if (r < 60) {
                a.lines = {"# the advert is closed early", "ads close", "frames 2"};
            } else if (r < 75) {
                AddWait(a, rng);
            } else if (r < 88) {
                a.lines = {"# back", "back", "frames 1"};
            } else {
                AddTapAnywhere(a, rng);
            }
            return a;
        }
        if (s_.developer() && leave < 45 && !report.showing) {
            static const char* kDev[] = {"ResetButton", "HudResetButton", "UpLevel",
                                         "DownLevel",   "AddStar",        "TestButton"};
            static const int kWeights[] = {1, 1, 3, 3, 2, 3};
            int pick = rng.Range(0, 13);
            int k = 0;
            while (pick >= kWeights[k]) pick -= kWeights[k++];
            a.lines = {std::string("# the developer panel: ") + kDev[k]};
            // The panel shows once its toggle is pressed; the toggle also hides it again.
            bool shown = false;
            for (const ShownButton& b : ShownButtons(s_.world())) shown = shown || b.name == kDev[k];
            if (!shown) a.lines.insert(a.lines.end(), {"button? CheatOnOff", "frames 1"});
            a.lines.insert(a.lines.end(), {std::string("button? ") + kDev[k], "frames 1"});
            if (rng.Range(0, 3) == 0) a.lines.insert(a.lines.end(), {"button? CheatOnOff", "frames 1"});
            return a;
        }
        const std::vector<ShownButton> buttons = ShownButtons(s_.world());
        const std::vector<Item*> items = s_.Items();
        if (r < 36 && !buttons.empty()) {
            // A prize offered for a video draws the eye: half the taps go to one when it shows
            // (a win's reward is otherwise mostly collected by a tap or the back key during its
            // reveal, and its video seldom watched).
            static const char* kPrizes[] = {"GetX3Button", "ClaimButtonX3", "OpenGiftButton",
                                            "GetNowButton"};
            std::vector<ShownButton> prizes;
            for (const ShownButton& b : buttons)
                if (std::find(std::begin(kPrizes), std::end(kPrizes), b.name) != std::end(kPrizes))
                    prizes.push_back(b);
            const std::vector<ShownButton>& from =
                !prizes.empty() && rng.Range(0, 2) == 0 ? prizes : buttons;
            const ShownButton& b = from[static_cast<size_t>(rng.Range(0, int(from.size())))];
            a.lines.push_back("# tap " + b.name);
            const int hold = rng.Range(0, 10) == 0 ? rng.Range(2, 40) : 1;
            Tap(a, b.center, hold);
        } else if (r < 56 && !items.empty()) {
            AddDrag(a, rng, items);
        } else if (r < 61) {
            AddTapAnywhere(a, rng);
        } else if (r < 69) {
            a.lines = {"# back", "back", "frames 1"};
        } else if (r < 93) {
            AddWait(a, rng);
        } else if (r < 98) {
            static const char* kAds[] = {"ads rewarded off", "ads rewarded on", "ads inter off",
                                         "ads inter on",     "ads fail-show",   "ads fail-load"};
            static const int kWeights[] = {1, 2, 1, 2, 2, 2};
            int pick = rng.Range(0, 10);
            int k = 0;
            while (pick >= kWeights[k]) pick -= kWeights[k++];
            a.lines = {std::string("# the next advert: ") + kAds[k], kAds[k]};
        } else {
            a.lines = {"# the application goes to the background and comes back", "pause on",
                       "frames " + std::to_string(rng.Range(0, 4)), "pause off", "frames 1"};
        }
        return a;
    }

private:
    static void Tap(Action& a, Vector2 p, int hold) {
        a.lines.push_back("down " + Num(p.x) + " " + Num(p.y));
        a.lines.push_back("frames " + std::to_string(hold));
        a.lines.push_back("up " + Num(p.x) + " " + Num(p.y));
        a.lines.push_back("frames 1");
    }
    void AddTapButton(Action& a, const std::string& name) {
        for (const ShownButton& b : ShownButtons(s_.world()))
            if (b.name == name) {
                a.lines.push_back("# tap " + name);
                Tap(a, b.center, 1);
                return;
            }
    }
    void AddTapAnywhere(Action& a, RandomSource& rng) {
        const Vector2 p(static_cast<float>(rng.Range(0, s_.world().device().screenWidth)),
                        static_cast<float>(rng.Range(0, s_.world().device().screenHeight)));
        a.lines.push_back("# tap anywhere");
        Tap(a, p, 1);
    }
    static void AddWait(Action& a, RandomSource& rng) {
        static const int kFrames[] = {1, 2, 3, 5, 8, 13, 20, 30, 45, 60, 90, 120, 180, 300};
        const int n = kFrames[rng.Range(0, int(std::size(kFrames)))];
        a.lines = {"# wait", "frames " + std::to_string(n)};
    }
    void AddDrag(Action& a, RandomSource& rng, const std::vector<Item*>& items) {
        Camera* cam = s_.camera();
        if (!cam) return AddWait(a, rng);
        auto screenOf = [&](const Vector3& p) {
            const Vector3 s = cam->WorldToScreenPoint(p);
            return Vector2(s.x, s.y);
        };
        Balance* b = s_.level().balance;
        GameProbe g(s_.world());
        // Half the drags are a knowing player's: an item not yet on its plate of a solution, put
        // there.
        if (rng.Range(0, 2) == 0) {
            std::vector<std::pair<Item*, Plate*>> wrong;
            for (const auto& [item, plate] : s_.SolvedPlates())
                if (!plate->StackOf(item)) wrong.emplace_back(item, plate);
            if (!wrong.empty()) {
                const auto& [item, plate] = wrong[static_cast<size_t>(rng.Range(0, int(wrong.size())))];
                return DragLines(a, rng, *item, g.ScreenPoint(*item), screenOf(plate->tf->position()),
                                 plate == b->plateLeft ? "its plate (left)" : "its plate (right)");
            }
        }
        Item* item = items[static_cast<size_t>(rng.Range(0, int(items.size())))];
        const Vector2 from = g.ScreenPoint(*item);
        const float w = static_cast<float>(s_.world().device().screenWidth);
        const float h = static_cast<float>(s_.world().device().screenHeight);
        Vector2 to;
        std::string where;
        const int t = rng.Range(0, 10);
        if (t < 3) {
            to = screenOf(b->plateLeft->tf->position());
            where = "the left plate";
        } else if (t < 6) {
            to = screenOf(b->plateRight->tf->position());
            where = "the right plate";
        } else if (t < 8 && !s_.level().slots->slots.empty()) {
            const auto& slots = s_.level().slots->slots;
            to = screenOf(slots[static_cast<size_t>(rng.Range(0, int(slots.size())))]->tf->position());
            where = "the row";
        } else {
            static const Vector2 kOff[] = {{-40, 600}, {760, 600}, {360, -40}, {360, 1320}};
            to = kOff[rng.Range(0, 4)];
            to.x = to.x < 0 ? -40 : to.x > w ? w + 40 : to.x;
            to.y = to.y < 0 ? -40 : to.y > h ? h + 40 : to.y;
            where = "off the screen";
        }
        DragLines(a, rng, *item, from, to, where);
    }
    static void DragLines(Action& a, RandomSource& rng, const Item& item, Vector2 from, Vector2 to,
                          const std::string& where) {
        a.lines.push_back("# drag " + item.gameObject().name() + " to " + where);
        a.lines.push_back("down " + Num(from.x) + " " + Num(from.y));
        a.lines.push_back("frames 1");
        const int steps = rng.Range(1, 7);
        for (int i = 1; i <= steps; ++i) {
            const Vector2 p = from + (to - from) * (static_cast<float>(i) / steps);
            a.lines.push_back("move " + Num(p.x) + " " + Num(p.y));
            a.lines.push_back("frames 1");
        }
        if (rng.Range(0, 5) == 0) a.lines.push_back("frames " + std::to_string(rng.Range(2, 60)));
        a.lines.push_back("up " + Num(to.x) + " " + Num(to.y));
        a.lines.push_back("frames 1");
    }

    // A rescue's line: written into the step and run now.
    bool Run(Action& a, const std::string& line) {
        a.lines.push_back(line);
        return s_.Line(line);
    }

    // Presses only what a player sees until a level can be played (or the menu shows its way
    // into one): the advert watched and closed, the buttons that lead on, the back key.
    void Rescue(Action& a) {
        Run(a, "# rescue: only what a player sees, until a level can be played");
        static const char* kWayOn[] = {"Close",     "CloseButton", "ClaimButton", "GetCashButton",
                                       "MissGiftButton", "LoseItButton", "NoThanksButton",
                                       "HomeButton", "TryAgainButton", "PlayButton",
                                       "TapToStart", "ContinueButton"};
        for (int k = 0; k < kRescueTries; ++k) {
            if (s_.ended()) return;
            if (s_.Playable()) return;
            OfflineAds* ads = s_.Ads();
            if (ads->report().showing) {
                Run(a, "ads finish");
                Run(a, "frames 2");
                const auto close = UiProbe::FindButton(s_.world(), "Close");
                if (close && !close->covered) TapNow(a, "Close", close->center);
                continue;
            }
            if (k % 4 == 0) {
                Run(a, "frames 90");  // an entrance, a payout, a delay
                continue;
            }
            // The buttons a finger can press now: those that lead on first, else any. The
            // developer panel is no way on: it is put away if it shows, and it may cover some.
            std::vector<ShownButton> wayOn, any;
            const std::vector<ShownButton> shown = ShownButtons(s_.world());
            const bool panel = std::any_of(shown.begin(), shown.end(),
                                           [](const ShownButton& b) { return b.name == "UpLevel"; });
            if (panel) {
                const auto toggle = UiProbe::FindButton(s_.world(), "CheatOnOff");
                if (toggle && !toggle->covered) {
                    TapNow(a, "CheatOnOff", toggle->center);
                    continue;
                }
            }
            for (const ShownButton& b : shown) {
                if (IsDevButton(b.name)) continue;
                const auto spot = UiProbe::FindButton(s_.world(), b.name);
                if (!spot || spot->covered) continue;
                const ShownButton pressable{b.name, spot->center};
                any.push_back(pressable);
                for (const char* name : kWayOn)
                    if (b.name == name) wayOn.push_back(pressable);
            }
            const std::vector<ShownButton>& from = wayOn.empty() ? any : wayOn;
            std::optional<ShownButton> pick;
            if (!from.empty()) pick = from[static_cast<size_t>(k / 4 + k) % from.size()];
            if (pick && k % 4 != 3) {
                TapNow(a, pick->name, pick->center);
            } else {
                Run(a, "back");
                Run(a, "frames 1");
            }
        }
        if (!s_.ended() && !s_.Playable()) {
            const UiPicture pic = s_.Picture();
            const std::optional<UI_ID> top = s_.TopScreen(pic);
            const UI_Canvas* back = s_.ui().BackTopUI();
            const auto backId = back ? s_.ScreenOf(back) : std::nullopt;
            s_.Fail("liveness.stuck",
                    "after " + std::to_string(kRescueTries) +
                        " tries with only what a player sees, no level can be played: top " +
                        (top ? std::string(ScreenIdName(*top)) : "none") + ", back key on " +
                        (backId ? std::string(ScreenIdName(*backId)) : "none") + ", state " +
                        std::string(EnumName(s_.game().gameState)));
        }
    }
    static bool IsDevButton(const std::string& name) {
        static const std::set<std::string> kDev = {"CheatOnOff", "ResetButton", "HudResetButton",
                                                   "UpLevel",    "DownLevel",   "AddStar",
                                                   "TestButton"};
        return kDev.count(name) > 0;
    }
    void TapNow(Action& a, const std::string& name, Vector2 p) {
        for (const std::string& line : {"# tap " + name, "down " + Num(p.x) + " " + Num(p.y), std::string("frames 1"),
                                        "up " + Num(p.x) + " " + Num(p.y), std::string("frames 1")})
            Run(a, line);
    }

    Session& s_;
};

struct RunResult {
    std::optional<Failure> failure;
    std::vector<Failure> skipped;
    size_t failedAt = 0;  // the step that failed
    std::vector<std::string> script;
    std::uint64_t frames = 0;
    std::set<std::string> covered;
};

// Starts a session on the profile and runs the given steps with their checks.
RunResult Replay(std::uint64_t seed, const std::string& profile, std::vector<Action>& actions,
                 const ExploreOptions& options) {
    Session s(seed, options);
    Driver d(s);
    RunResult r;
    s.Line("profile " + profile);
    for (const char* line : kStartLines) s.Line(line);
    for (size_t i = 0; i < actions.size() && !s.ended(); ++i) {
        d.Do(actions[i]);
        r.failedAt = i;
    }
    r.failure = s.failure();
    r.skipped = s.skipped();
    r.script = s.lines();
    r.frames = s.frames();
    r.covered = s.covered();
    return r;
}

// Removes steps while the run still fails the same check, in halving chunks.
std::vector<Action> Shrink(std::uint64_t seed, const std::string& profile,
                           std::vector<Action> actions, const std::string& check,
                           const ExploreOptions& options, RunResult& last) {
    int replays = 0;
    size_t chunks = 2;
    while (actions.size() > 1 && replays < kShrinkReplays) {
        const size_t size = (actions.size() + chunks - 1) / chunks;
        bool reduced = false;
        for (size_t start = 0; start < actions.size() && replays < kShrinkReplays; start += size) {
            std::vector<Action> candidate(actions.begin(), actions.begin() + long(start));
            candidate.insert(candidate.end(),
                             actions.begin() + long(std::min(start + size, actions.size())),
                             actions.end());
            ++replays;
            RunResult r = Replay(seed, profile, candidate, options);
            if (r.failure && r.failure->check == check) {
                candidate.resize(r.failedAt + 1);
                actions = std::move(candidate);
                last = std::move(r);
                chunks = std::max<size_t>(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (chunks >= actions.size()) break;
            chunks = std::min(chunks * 2, actions.size());
        }
    }
    return actions;
}

void PrintScript(std::ostream& out, std::uint64_t seed, const ExploreOptions& options,
                 const std::string& profile, const Failure& f, const std::vector<std::string>& lines) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", options.date.year, options.date.month,
                  options.date.day);
    out << "# explorer: seed " << seed << ", profile " << profile << ", check " << f.check << "\n";
    out << "# " << f.what << "\n";
    out << "# replay: equipoise --headless --seed " << seed << " --date " << date
        << " --explore-check FILE\n";
    for (const std::string& line : lines) out << line << "\n";
}

}  // namespace

const std::vector<std::string>& Explorer::Checks() {
    return kChecks;
}

bool Explorer::ParseSeeds(const std::string& text, std::vector<std::uint64_t>& seeds) {
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const size_t dash = part.find('-');
        try {
            size_t used = 0;
            if (dash == std::string::npos) {
                const std::uint64_t v = std::stoull(part, &used);
                if (used != part.size()) return false;
                seeds.push_back(v);
            } else {
                const std::uint64_t a = std::stoull(part.substr(0, dash), &used);
                if (used != dash) return false;
                const std::string tail = part.substr(dash + 1);
                const std::uint64_t b = std::stoull(tail, &used);
                if (used != tail.size() || b < a || b - a > 1000000) return false;
                for (std::uint64_t v = a; v <= b; ++v) seeds.push_back(v);
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return !seeds.empty();
}

int Explorer::Run(const ExploreOptions& options, std::ostream& out) {
    const std::vector<std::string> profiles =
        options.profiles.empty() ? StartingProfiles::Names() : options.profiles;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::uint64_t actions = 0, frames = 0;
    int runs = 0, found = 0, clean = 0, killed = 0;
    std::set<std::string> covered;
    std::map<std::string, int> paidExactly;
    std::map<std::string, int> skipped;
    for (std::uint64_t seed : options.seeds) {
        for (size_t pi = 0; pi < profiles.size(); ++pi) {
            if (options.seconds > 0 && elapsed() > options.seconds) break;
            const std::string& profile = profiles[pi];
            RandomSource rng(seed * 1000003u + pi);
            std::vector<Action> done;
            std::optional<Failure> failure;
            std::vector<std::string> script;
            {
                Session s(seed, options);
                Driver d(s);
                s.Line("profile " + profile);
                for (const char* line : kStartLines) s.Line(line);
                for (int step = 0; step < options.steps && !s.ended(); ++step) {
                    Action a;
                    if (!s.gameUp()) {
                        a.lines = {"frames 30"};
                    } else if ((step + 1) % kRescueEvery == 0 || step + 1 == options.steps) {
                        a.kind = Action::Kind::Rescue;
                    } else {
                        a = d.Choose(rng);
                    }
                    d.Do(a);
                    done.push_back(a);
                }
                failure = s.failure();
                for (const Failure& f : s.skipped()) ++skipped[f.check];
                frames += s.frames();
                actions += done.size();
                clean += s.cleanRestarts();
                killed += s.killedRestarts();
                covered.insert(s.covered().begin(), s.covered().end());
                for (const auto& [where, n] : s.paidExactly()) paidExactly[where] += n;
                script = s.lines();
            }
            ++runs;
            if (!failure) continue;
            ++found;
            RunResult last;
            last.failure = failure;
            last.script = script;
            const std::vector<Action> shrunk =
                Shrink(seed, profile, done, failure->check, options, last);
            out << "FOUND " << failure->check << " (seed " << seed << ", profile " << profile
                << ", step " << done.size() << ", shrunk to " << shrunk.size() << " steps)\n";
            PrintScript(out, seed, options, profile, *last.failure, last.script);
            out << "# end of script\n";
            out.flush();
        }
        if (options.seconds > 0 && elapsed() > options.seconds) break;
    }
    const double seconds = elapsed();
    out << "explored " << runs << " runs (" << options.seeds.size() << " seeds x "
        << profiles.size() << " profiles), " << actions << " actions, " << frames << " frames in "
        << static_cast<int>(seconds) << " s: " << static_cast<long long>(actions / std::max(seconds, 1e-3))
        << " actions/s; " << clean << " clean restarts, " << killed << " killed; " << covered.size()
        << " states covered (top screen / game state / advert)\n";
    if (!options.quiet)
        for (const std::string& c : covered) out << "  covered: " << c << "\n";
    if (!options.quiet)
        for (const auto& [where, n] : paidExactly)
            out << "  paid exactly what it showed: " << where << ", " << n << " videos\n";
    for (const auto& [check, n] : skipped)
        out << "skipped (known, not yet mended): " << check << " in " << n << " runs\n";
    out << (found ? "explorer: FAILED, " + std::to_string(found) + " runs found a fault\n"
                  : std::string("explorer: passed\n"));
    return found ? kExitFound : 0;
}

int Explorer::CheckScript(const std::string& path, std::uint64_t seed,
                          const ExploreOptions& options, std::ostream& out) {
    std::ifstream file(path);
    if (!file) {
        out << "cannot read the script " << path << "\n";
        return 4;
    }
    Session s(seed, options);
    Driver d(s);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(file, line)) lines.push_back(line);
    // The script runs as written, with the checks after each step: a step ends with time
    // passing while no finger is down (a tap is down, a frame, up, a frame).
    Action step;
    bool down = false;
    for (const std::string& l : lines) {
        if (s.ended()) break;
        step.lines.push_back(l);
        std::istringstream words(l);
        std::string cmd;
        words >> cmd;
        if (cmd == "down") down = true;
        if (cmd == "up") down = false;
        if (!down && (cmd == "frames" || cmd == "seconds")) {
            d.Do(step);
            step.lines.clear();
        }
    }
    if (!step.lines.empty() && !s.ended()) d.Do(step);
    if (!s.ended() && s.gameUp()) {
        Action rescue;
        rescue.kind = Action::Kind::Rescue;
        d.Do(rescue);
    }
    if (!s.failure()) {
        out << "explorer: the script passes every check\n";
        return 0;
    }
    out << "FOUND " << s.failure()->check << ": " << s.failure()->what << "\n";
    return kExitFound;
}

}  // namespace eq

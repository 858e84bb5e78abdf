// Session — one explorer's run of the game: the game it starts (and ends and starts again on a
// restart), the script lines it runs there, and every check's watch over it, after every frame
// and after every step. Its checks share what they watch (the press that started a video is what
// the ledger pays it for and what a restart still owes), so they are one class, written in one
// file per family (see Explorer.h's index): a check names what went wrong with Fail, and the
// first failure ends the run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Explorer.h"
#include "app/GameProbe.h"
#include "app/ScriptRunner.h"
#include "core/Enums.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/OfflineAds.h"
#include "platform/headless/HeadlessBackend.h"
#include "ui/UI_ID.h"

namespace eq {

class Camera;
class GameManager;
class Item;
class LevelManager;
class Plate;
class UI_Canvas;
class UI_Game;

namespace explore {

class SessionStore;

// ---- Tuning shared by the checks and the steps ----
constexpr int kStuckFrames = 360;  // 6 s: a won board that does not end, a stuck item
constexpr const char* kStartLines[] = {"seconds 2"};  // the loading scene, then the game scene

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

// A screen position as a script line writes it: whole pixels.
std::string Num(float v);
// A profile key of one skin or one level ("ItemScale_3", "Challen_9").
std::string IndexedKey(const char* prefix, int index);

// A button as a finger finds it, covered or not.
struct ShownButton {
    std::string name;
    Vector2 center;
};

// Every shown, interactable button, in draw order.
std::vector<ShownButton> ShownButtons(World& world);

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

class Session {
public:
    Session(std::uint64_t seed, const ExploreOptions& options);
    ~Session();

    World& world() { return *world_; }
    const std::optional<Failure>& failure() const { return failure_; }
    // The run has met a fault or a known one, and goes no further.
    bool ended() const { return failure_.has_value() || knownFault_; }
    const std::vector<Failure>& skipped() const { return skipped_; }
    std::uint64_t frames() const { return framesBefore_ + backend_->frames(); }
    const std::vector<std::string>& lines() const { return lines_; }

    // ---- The game (ExplorerSession.cpp) ----
    // Runs one script line; false (with the failure set) when the line is bad.
    bool Line(const std::string& line);
    void BeginAction();
    // The checks after a step.
    void EndAction(bool backPressed);
    // Ends the game now and starts it again on the same profile: a clean close tears the game
    // down as a window's close does (what its teardown stores is kept); a kill runs no code of
    // it, and the next game opens the store exactly as it stood. What the player was shown as
    // theirs, or was offered, is noted first and checked once the next game is up. The next
    // game's seed follows from the session's, so a restart repeats with its seed.
    void Restart(bool kill);
    // A check failed: the first failure is the run's (a known one ends the run without failing
    // it).
    void Fail(const std::string& check, const std::string& what);

    // ---- What the chooser and the rescue read ----
    bool gameUp() const { return game_ != nullptr; }
    OfflineAds* Ads() { return dynamic_cast<OfflineAds*>(&world_->ads()); }
    UI_Game& ui() { return *ui_; }
    LevelManager& level() { return *level_; }
    GameManager& game() { return *game_; }
    Camera* camera() { return GameProbe(*world_).camera; }
    bool developer() const { return options_.developer; }
    std::vector<Item*> Items() const;
    // Whether a player can play from here: the menu on top with its way into the level, or the
    // level in play with an item a finger can pick up.
    bool Playable();
    // (ExplorerScreens.cpp) The open screen drawn last, leaving out the first tutorial's hint (it
    // never takes the back key: the hand points at the items over the gameplay screen and lets
    // their touches through).
    std::optional<UI_ID> TopScreen(const UiPicture& picture) const;
    std::optional<UI_ID> ScreenOf(const UI_Canvas* canvas) const;
    // The open screen (or, failing that, the canvas layer) an object is shown in.
    std::string OwnerOf(GameObject* object, std::optional<UI_ID>* screen = nullptr) const;
    UiPicture Picture();
    // (ExplorerBoard.cpp) The plates a solution of the level in play puts its items on, as a
    // player who knows the answer would (random drags alone seldom win a level, and the screens
    // after a win would go unexplored): an item's plate is chosen by its name, so any item of a
    // name will do. Empty when the level has no solution (or none is in play). In the order of
    // Items(), so that a seed plays the same run every time.
    std::vector<std::pair<Item*, Plate*>> SolvedPlates();

    // ---- Coverage ----
    const std::set<std::string>& covered() const { return covered_; }
    // Videos watched for an amount shown and paid exactly that, by screen and button.
    const std::map<std::string, int>& paidExactly() const { return paidExactly_; }
    // Restarts so far, by kind.
    int cleanRestarts() const { return cleanRestarts_; }
    int killedRestarts() const { return killedRestarts_; }

private:
    // ---- What the checks note ----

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
        int cash = 0;           // the cash it still has to bring in (a video's amount shown)
        int price = 0;          // cash spent on it, which a refund may give back
        bool progress = false;  // a skin's unlock step, the level's progress or any stored gain
    };
    struct Noted {
        bool kill = false;
        Stored before;
        std::vector<Offer> offers;
        std::vector<Owed> owed;
    };
    struct Press {
        std::string button;
        std::optional<UI_ID> screen;
        int opening = 0;
        std::uint64_t frame = 0;
    };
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
            return screens == o.screens && state == o.state && level == o.level && stack == o.stack;
        }
    };
    struct Earned {
        int play;  // -1: not a play (a challenge passed over on its notice)
        int level;
        std::string how;
    };
    struct OfferBase {
        int opening = 0;
        int cash = 0, star = 0;
    };
    struct OpenOffer {
        Offer offer;
        Stored before;
        std::string how;
        std::uint64_t since = 0;  // the frame the next game was up
    };
    struct Solved {
        std::vector<std::string> right, left;  // item names
    };

    // ---- The game (ExplorerSession.cpp) ----
    void StartGame(std::uint64_t seed);
    void StopGame();
    // What the checks knew of the game that ended: none of it holds for the next one.
    void ForgetGame();
    bool Known(const std::string& check, const std::string& what) const;

    // ---- The ledger, after every frame (ExplorerLedger.cpp) ----
    void OnFrame();
    // A way on earned in a play of a level: a win, a skip paid for, a challenge passed over.
    void Credit(int play, const std::string& how);
    // A button of the developer panel clicked in this frame or the one before.
    bool DevPressed() const;
    // What a press goes to: the button under the finger, and its screen's opening.
    void Pressed(Vector2 at);
    // With onScreen, also what shows but is not stored: the magnifier's labels, coins in the air.
    Gains CurrentGains(bool onScreen = true);
    // The first object of that name under t (depth first).
    static Transform* Descendant(Transform& t, std::string_view name);
    // The whole number a label of the screen shows ("+2000", "540"): the label `path` under the
    // object `name`. With times, the N of "CLAIM xN".
    std::optional<int> Shown(UI_ID screen, std::string_view name, std::string_view path,
                             bool times = false);
    // What the screen shows it pays for the video its button asked for, read from its labels as
    // the player sees them when the video starts. A screen that names an amount and shows none
    // is a fault.
    void ReadPromise(Promise& pr);
    // A promise of an amount is paid that amount: what came in since the video closed reaches
    // it within the time allowed, and not by more; only a balance at its ceiling takes less.
    void CheckExactPay(Expect& e);

    // ---- The board (ExplorerBoard.cpp) ----
    // The level's win rule (WinRule, the game's own) on the board as it stands, by the rule of
    // the level whose play it is: a win moves the profile on in the frame it ends, under the
    // board it was won on.
    bool BoardWon();
    // After every frame: a board won in play ends, an item at rest can be picked up again.
    void CheckBoard(GameState state, bool won, bool advertShowing);
    // After every step: every item of the level is in exactly one place.
    void CheckPlaces();

    // ---- What the screen shows (ExplorerScreens.cpp) ----
    void SnapshotBackState(BackState& s);
    // The screen on top is the one the back key and the touches go to.
    void CheckOrder();
    // What the screen shows matches the profile: the cash counter (less the coins still in the
    // air), exactly one skin equipped in each family, the shop's locks, the weight labels.
    void CheckShown();
    // Full-screen layers, under every pop-up.
    static bool IsLayer(UI_ID id);
    // The state covered: top screen / game state / advert.
    void Cover();

    // ---- Across a restart (ExplorerRestarts.cpp) ----
    Stored ReadStored() const;
    void NotePending(Noted& n);
    // Once the next game is up: nothing stored is lower (a reward or a purchase aside, nothing
    // higher either), what was offered and not taken was paid or is offered again, and a
    // purchase paid for is stored or refunded.
    void CheckRestart(const Noted& n);
    // A reward offered and not taken when the game ended is paid, or offered again by the time
    // the next game has shown its first screens (the result screen opens again with the same
    // amount); not both, unless it was only offered again.
    void CheckOffers();
    // The balance and the stands wear the skins the profile equips (checked when a game starts:
    // a chest card equips its skin in the profile for the next time the balance is dressed).
    void CheckWorn();

    // ---- State ----
    Press pressed_;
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
    std::vector<Earned> credits_;
    std::set<int> movedOn_;  // plays that moved the progress on
    std::optional<Promise> promise_;
    Gains promiseGains_;  // what the profile held as the promised video started
    std::optional<Expect> expect_;
    std::optional<Owed> owed_;
    Gains owedGains_;
    Gains lastStored_;  // the stored part of the gains, a frame ago
    int owedFrames_ = 0;
    std::map<UI_ID, OfferBase> offerBase_;
    std::optional<Noted> restart_;   // checked once the next game is up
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
    Solved solved_;
    int solvedLevel_ = -1, solvedPlay_ = -1;
};

}  // namespace explore
}  // namespace eq

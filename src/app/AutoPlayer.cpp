#include "app/AutoPlayer.h"


#include "app/GameProbe.h"
#include "app/JsonWriter.h"
#include "core/GameRules.h"
#include "gameplay/Balance.h"
#include "gameplay/Controller.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "gameplay/Pool.h"
#include "gameplay/SlotManager.h"
#include "platform/OfflineAds.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/ProfileAsset.h"
#include "services/GameManager.h"
#include "solver/LevelSolver.h"
#include "ui/UI_Game.h"
#include "ui/UiProbe.h"

namespace eq {

namespace {

// Pointer moves between press and release, one per frame.
constexpr int kDragSteps = 6;
constexpr int kChestCards = 6;  // "Card_0" .. "Card_5"
constexpr int kDaySlots = 7;    // "Day_0" .. "Day_6"

}  // namespace

// Steps frames until done holds and returns whether it did. The condition is tested before each
// frame and once more after the last, so a condition that already holds costs no frame. The added
// 1 gives even a wait of 0 seconds one frame: test, step, test again.
template <class Condition>
bool AutoPlayer::WaitFor(Condition done, double seconds) {
    const auto frames = static_cast<std::int64_t>(seconds / backend_.frameTime()) + 1;
    for (std::int64_t i = 0; i < frames; ++i) {
        if (done()) return true;
        backend_.Frame();
    }
    return done();
}

// Returns false only when the game never becomes ready. A level that goes wrong still gives true,
// with the reason in the last report, so callers have to read the reports as well. Fewer than
// count reports come back when the levels run out or a stage fails.
bool AutoPlayer::Play(int count, std::vector<LevelReport>& reports, std::string& error) {
    if (!WaitFor([&] { return GameProbe(world_).inGame() && GameManager::dt() > 0; }, 15)) {
        error = "the game scene did not come up";
        return false;
    }
    backend_.Frame();
    UserData& profile = ProfileAsset(world_);
    for (int k = 0; k < count; ++k) {
        GameProbe g(world_);
        // PlayingLevel is a zero-based index read afresh each round, and an index equal to the
        // level count is already past the last level.
        if (profile.PlayingLevel >= g.level->LevelCount()) break;
        LevelReport report;
        report.level = profile.PlayingLevel;
        const std::uint64_t start = backend_.frames();
        // The && chain skips the later stages after a failure, yet the report is still filled in
        // and stored below.
        const bool ok = StartFromMenu(g, report) && PlayLevel(g, report) && Collect(g, report);
        report.frames = backend_.frames() - start;
        reports.push_back(report);
        if (!ok) break;  // the game is somewhere the player does not know how to go on from
    }
    return true;
}

bool AutoPlayer::Tap(const char* name, LevelReport& report) {
    std::string why;
    if (!UiProbe::Tap(world_, backend_, name, why)) {
        report.problem = why;
        return false;
    }
    ++report.taps;
    return true;
}

// A button under something else counts as not there yet, since a tap at its place would not be
// meant for it.
bool AutoPlayer::WaitForButton(const char* name, double seconds) {
    return WaitFor(
        [&] {
            const auto button = UiProbe::FindButton(world_, name);
            return button && !button->covered;
        },
        seconds);
}

// Repeats in a row are merged: Chest, Chest, Event is kept as Chest, Event. A screen that returns
// after another one is listed again.
void AutoPlayer::Met(LevelReport& report, const char* screen) {
    if (report.screens.empty() || report.screens.back() != screen) report.screens.emplace_back(screen);
}

bool AutoPlayer::OpenChestCards(LevelReport& report) {
    UserData& profile = ProfileAsset(world_);
    // The star balance is read again before every card, so opening stops as soon as the rest no
    // longer pays for one.
    for (int k = 0; k < kChestCards && profile.star >= rules::kCardStars; ++k) {
        const std::string card = "Card_" + std::to_string(k);
        // An opened card's button is disabled, so only face-down cards are found.
        if (!WaitForButton(card.c_str(), 0.5)) continue;
        if (!Tap(card.c_str(), report)) return false;
        backend_.RunSeconds(1.2);  // the card turns and shows its prize (a cash prize pays)
    }
    return true;
}

bool AutoPlayer::ClaimDailyGift(LevelReport& report) {
    // Only today's slot takes a tap; the close control follows a moment after the claim.
    for (int k = 0; k < kDaySlots; ++k) {
        const std::string day = "Day_" + std::to_string(k);
        // The first slot gets a second for the screen to settle. After that the others need only a
        // single frame each. If no slot can be tapped, the screen is still closed below.
        if (!WaitForButton(day.c_str(), k == 0 ? 1.0 : 0.0)) continue;
        if (!Tap(day.c_str(), report)) return false;
        break;
    }
    if (!WaitForButton("CloseButton", 3)) {
        report.problem = "the daily gift offered no way to close it";
        return false;
    }
    return Tap("CloseButton", report);
}

bool AutoPlayer::ClearMenuPopups(GameProbe& g, LevelReport& report) {
    UI_Game& ui = *g.ui;
    // A handful of pop-ups can follow one another (tutorial, chest, rating); more means one is
    // not letting go.
    bool chestVisited = false;
    for (int guard = 0; guard < 8; ++guard) {
        backend_.RunSeconds(0.3);  // an entrance, or the next pop-up opening
        if (ui.IsOpenedUI(UI_ID::Victory) || ui.IsOpenedUI(UI_ID::ChallengeGame)) {
            // A won level's reward the game stopped on is offered again first: collected.
            if (ui.IsOpenedUI(UI_ID::Victory)) Met(report, "Victory");
            if (!Collect(g, report)) return false;
        } else if (ui.IsOpenedUI(UI_ID::RateUs)) {
            Met(report, "RateUs");
            if (!WaitForButton("CloseButton", 2) || !Tap("CloseButton", report)) return false;
        } else if (ui.IsOpenedUI(UI_ID::Chest)) {
            Met(report, "Chest");
            if (!OpenChestCards(report)) return false;
            if (!WaitForButton("CloseButton", 2) || !Tap("CloseButton", report)) return false;
        } else if (ui.IsOpenedUI(UI_ID::Tutorial_2)) {
            Met(report, "Tutorial_2");
            if (!WaitForButton("ChestButton", 2) || !Tap("ChestButton", report)) return false;
        } else if (ui.IsOpenedUI(UI_ID::DailyGift)) {
            Met(report, "DailyGift");
            if (!ClaimDailyGift(report)) return false;
        } else if (ui.IsOpenedUI(UI_ID::OnlyChance)) {
            Met(report, "OnlyChance");
            // The way to decline shows a few seconds after the offer.
            if (!WaitForButton("ClaimButton", 6) || !Tap("ClaimButton", report)) return false;
        } else if (ProfileAsset(world_).star >= rules::kCardStars && !chestVisited &&
                   !ui.IsOpenedUI(UI_ID::Event)) {
            // The chest says "OPEN": a player turns the stars into a skin (once the level's
            // notice, which covers it, has been answered).
            chestVisited = true;
            if (!WaitForButton("ChestButton", 1) || !Tap("ChestButton", report)) return false;
        } else {
            return true;
        }
    }
    report.problem = "the pop-ups over the menu kept coming";
    return false;
}

void AutoPlayer::WatchAdverts(LevelReport& report) {
    auto* ads = dynamic_cast<OfflineAds*>(&world_.ads());
    // With any other advertising service there is nothing to watch.
    if (!ads) return;
    // An interstitial closes itself; a video shows its close button when its countdown ends.
    for (int guard = 0; guard < 3 && ads->report().showing; ++guard) {
        WaitFor([&] { return !ads->report().showing || ads->report().closable; }, 10);
        // Both are asked again after the wait, as the advert may have closed by itself. The tap
        // bypasses Tap so that a miss here does not mark the level with a problem.
        if (ads->report().showing && ads->report().closable) {
            std::string why;
            if (UiProbe::Tap(world_, backend_, "Close", why)) ++report.taps;
        }
        backend_.RunFrames(2);
    }
}

bool AutoPlayer::StartFromMenu(GameProbe& g, LevelReport& report) {
    WatchAdverts(report);
    if (!WaitFor([&] { return g.ui->IsOpenedUI(UI_ID::MainMenu); }, 5)) {
        report.problem = "the main menu is not open";
        return false;
    }
    if (!ClearMenuPopups(g, report)) return false;
    // A challenge is announced by the event notice over the menu; its play button starts it,
    // once the notice has popped in.
    const bool challenge = g.ui->IsOpenedUI(UI_ID::Event);
    if (challenge) Met(report, "Event");
    const char* start = challenge ? "PlayButton" : "TapToStart";
    // The result is ignored on purpose: if the button never shows, the tap below fails and records
    // why.
    WaitForButton(start, 2);
    if (!Tap(start, report)) return false;
    if (!WaitFor([&] { return g.ui->IsOpenedUI(UI_ID::GamePlay); }, 2)) {
        report.problem = "tapping to start did not open the gameplay screen";
        return false;
    }
    if (g.ui->IsOpenedUI(UI_ID::Tutorial_1)) Met(report, "Tutorial_1");
    return true;
}

bool AutoPlayer::Collect(GameProbe& g, LevelReport& report) {
    // Decided once on entry, because the taps below leave the result screen.
    const bool challenge = g.ui->IsOpenedUI(UI_ID::ChallengeGame);
    // A challenge's claim shows after its headline and reward; a victory's collect buttons show
    // after the reveal, and a full gift bar offers a skin first, which the player declines.
    const bool shown = WaitFor(
        [&] {
            if (challenge) {
                const auto claim = UiProbe::FindButton(world_, "ClaimButton");
                return claim && !claim->covered;
            }
            if (UiProbe::FindButton(world_, "MissGiftButton")) return true;
            const auto collect = UiProbe::FindButton(world_, "GetCashButton");
            return collect && !collect->covered;
        },
        10);
    if (!shown) {
        report.problem = challenge ? "the challenge result offered no claim"
                                   : "the victory screen offered no way to collect";
        return false;
    }
    if (challenge) {
        Met(report, "ChallengeGame");
        if (!Tap("ClaimButton", report)) return false;
    } else if (UiProbe::FindButton(world_, "MissGiftButton")) {
        if (!Tap("MissGiftButton", report)) return false;
        // Declining the skin comes first; the collect button is then waited for before it is
        // tapped.
        WaitFor([&] { return UiProbe::FindButton(world_, "GetCashButton").has_value(); }, 5);
        if (!Tap("GetCashButton", report)) return false;
    } else if (!Tap("GetCashButton", report)) {
        return false;
    }
    WatchAdverts(report);
    if (!WaitFor([&] { return g.ui->IsOpenedUI(UI_ID::MainMenu); }, 3)) {
        report.problem = "collecting did not return to the main menu";
        return false;
    }
    return true;
}

bool AutoPlayer::PlayLevel(GameProbe& g, LevelReport& report) {
    LevelManager& level = *g.level;
    EQ_EXPECT(report.level >= 0 && report.level < static_cast<int>(level.levelDatas.size()),
              "the built-in player plays a level of the table");
    const LevelData& data = level.levelDatas[static_cast<size_t>(report.level)];
    report.mode = std::string(EnumName(data.GameMode));
    report.items = static_cast<int>(data.Items.size());
    SlotManager& slots = *level.slots;
    // The row rises with a stagger; wait until every slot has arrived.
    WaitFor(
        [&] {
            for (const Slot* s : slots.slots)
                if (s->running()) return false;
            return true;
        },
        4);

    const LevelSolution solution = SolveLevel(data, Pool::Weights());
    if (!solution.solvable) {
        report.problem = "the solver found no solution";
        return false;
    }
    std::vector<Item*> bySlot;
    for (const Slot* s : slots.slots) bySlot.push_back(s->item);

    struct Move {
        int index;
        Plate* plate;
    };
    std::vector<Move> moves;
    for (int i : solution.right) moves.push_back({i, level.balance->plateRight});
    for (int i : solution.left) moves.push_back({i, level.balance->plateLeft});
    for (const Move& m : moves) {
        Item* item = bySlot.at(static_cast<size_t>(m.index));
        const Vector3 target = g.camera->WorldToScreenPoint(m.plate->tf->position());
        bool picked = false;
        for (int attempt = 0; attempt < 3 && !picked; ++attempt) {
            picked = Drag(g, item, target.x, target.y);
            ++report.moves;
        }
        if (!picked) {
            report.problem = "could not pick up " + item->gameObject().name();
            return false;
        }
        if (!WaitFor([&] { return m.plate->StackOf(item) != nullptr; }, 5)) {
            report.problem = item->gameObject().name() + " did not land on its plate";
            return false;
        }
    }
    report.won = WaitFor(
        [&] { return g.ui->IsOpenedUI(UI_ID::Victory) || g.ui->IsOpenedUI(UI_ID::ChallengeGame); },
        6);
    if (!report.won) report.problem = "every item is placed but the level did not end";
    return report.won;
}

// Returns true once the item was held and released over the target. Whether it lands is for
// PlayLevel to check.
bool AutoPlayer::Drag(GameProbe& g, Item* item, float targetX, float targetY) {
    // Let the item settle (a flight or glide may still be moving it) and be pickable.
    WaitFor([&] { return item->box && item->box->enabled(); }, 3);
    const Vector2 from = g.ScreenPoint(*item);
    backend_.Press(from);
    backend_.Frame();
    // The press may have caught another item or none. It is let go where it was pressed, and a few
    // frames pass before the caller tries again.
    if (g.level->controller->heldItem() != item) {
        backend_.Release(from);
        backend_.Frame();
        backend_.RunFrames(10);
        return false;
    }
    for (int i = 1; i <= kDragSteps; ++i) {
        // The cast keeps the division from truncating to 0. From x = 100 to 400 the pointer visits
        // 150, 200 and so on up to 400, with a frame after each move so the game sees the path.
        const float t = static_cast<float>(i) / kDragSteps;
        backend_.Move(from + (Vector2(targetX, targetY) - from) * t);
        backend_.Frame();
    }
    backend_.Release({targetX, targetY});
    backend_.Frame();
    return true;
}

// Totals come first, which is why the reports are walked twice. With no reports the totals are 0
// and perLevel is an empty array.
std::string AutoPlayer::SummaryJson(const std::vector<LevelReport>& reports) {
    JsonWriter j;
    j.BeginObject();
    int won = 0;
    std::uint64_t frames = 0;
    int moves = 0;
    for (const LevelReport& r : reports) {
        won += r.won ? 1 : 0;
        frames += r.frames;
        moves += r.moves;
    }
    j.Key("levels");
    j.Int(static_cast<long long>(reports.size()));
    j.Key("won");
    j.Int(won);
    j.Key("frames");
    j.Int(static_cast<long long>(frames));
    j.Key("moves");
    j.Int(moves);
    j.Key("perLevel");
    j.BeginArray();
    for (const LevelReport& r : reports) {
        j.BeginObject();
        j.Key("level");
        // Levels are numbered from 1 in the output, so index 0 prints as 1.
        j.Int(r.level + 1);
        j.Key("mode");
        j.String(r.mode);
        j.Key("items");
        j.Int(r.items);
        j.Key("won");
        j.Bool(r.won);
        j.Key("moves");
        j.Int(r.moves);
        j.Key("taps");
        j.Int(r.taps);
        j.Key("frames");
        j.Int(static_cast<long long>(r.frames));
        // The screens and problem keys are left out when empty, so readers must treat both as
        // optional.
        if (!r.screens.empty()) {
            j.Key("screens");
            j.BeginArray();
            for (const std::string& screen : r.screens) j.String(screen);
            j.EndArray();
        }
        if (!r.problem.empty()) {
            j.Key("problem");
            j.String(r.problem);
        }
        j.EndObject();
    }
    j.EndArray();
    j.EndObject();
    return j.str();
}

}  // namespace eq

#include "app/ExplorerDriver.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>

#include "gameplay/Balance.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "gameplay/SlotManager.h"
#include "services/GameManager.h"
#include "ui/UI_Game.h"
#include "ui/UiProbe.h"

namespace eq::explore {

namespace {

constexpr int kRescueTries = 40;  // presses a rescue may make

// An index into weights, each drawn as often as its weight says.
template <size_t N>
int Weighted(RandomSource& rng, const int (&weights)[N]) {
    int total = 0;
    for (int w : weights) total += w;
    int pick = rng.Range(0, total);
    int k = 0;
    while (pick >= weights[k]) pick -= weights[k++];
    return k;
}

}  // namespace

void Driver::Do(Action& action) {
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

Action Driver::Choose(RandomSource& rng) {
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
        const int k = Weighted(rng, kWeights);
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
        const int k = Weighted(rng, kWeights);
        a.lines = {std::string("# the next advert: ") + kAds[k], kAds[k]};
    } else {
        a.lines = {"# the application goes to the background and comes back", "pause on",
                   "frames " + std::to_string(rng.Range(0, 4)), "pause off", "frames 1"};
    }
    return a;
}

void Driver::Tap(Action& a, Vector2 p, int hold) {
    a.lines.push_back("down " + Num(p.x) + " " + Num(p.y));
    a.lines.push_back("frames " + std::to_string(hold));
    a.lines.push_back("up " + Num(p.x) + " " + Num(p.y));
    a.lines.push_back("frames 1");
}

void Driver::AddTapButton(Action& a, const std::string& name) {
    for (const ShownButton& b : ShownButtons(s_.world()))
        if (b.name == name) {
            a.lines.push_back("# tap " + name);
            Tap(a, b.center, 1);
            return;
        }
}

void Driver::AddTapAnywhere(Action& a, RandomSource& rng) {
    const Vector2 p(static_cast<float>(rng.Range(0, s_.world().device().screenWidth)),
                    static_cast<float>(rng.Range(0, s_.world().device().screenHeight)));
    a.lines.push_back("# tap anywhere");
    Tap(a, p, 1);
}

void Driver::AddWait(Action& a, RandomSource& rng) {
    static const int kFrames[] = {1, 2, 3, 5, 8, 13, 20, 30, 45, 60, 90, 120, 180, 300};
    const int n = kFrames[rng.Range(0, int(std::size(kFrames)))];
    a.lines = {"# wait", "frames " + std::to_string(n)};
}

void Driver::AddDrag(Action& a, RandomSource& rng, const std::vector<Item*>& items) {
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

void Driver::DragLines(Action& a, RandomSource& rng, const Item& item, Vector2 from, Vector2 to,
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

bool Driver::Run(Action& a, const std::string& line) {
    a.lines.push_back(line);
    return s_.Line(line);
}

void Driver::Rescue(Action& a) {
    Run(a, "# rescue: only what a player sees, until a level can be played");
    static const char* kWayOn[] = {"Close",          "CloseButton",    "ClaimButton",
                                   "GetCashButton",  "MissGiftButton", "LoseItButton",
                                   "NoThanksButton", "HomeButton",     "TryAgainButton",
                                   "PlayButton",     "TapToStart",     "ContinueButton"};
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

bool Driver::IsDevButton(const std::string& name) {
    static const std::set<std::string> kDev = {"CheatOnOff", "ResetButton", "HudResetButton",
                                               "UpLevel",    "DownLevel",   "AddStar",
                                               "TestButton"};
    return kDev.count(name) > 0;
}

void Driver::TapNow(Action& a, const std::string& name, Vector2 p) {
    for (const std::string& line :
         {"# tap " + name, "down " + Num(p.x) + " " + Num(p.y), std::string("frames 1"),
          "up " + Num(p.x) + " " + Num(p.y), std::string("frames 1")})
        Run(a, line);
}

}  // namespace eq::explore

#include "app/Explorer.h"

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "app/ExplorerDriver.h"
#include "app/ExplorerSession.h"
#include "app/ExplorerShrink.h"
#include "app/StartingProfiles.h"
#include "platform/Random.h"

namespace eq {

using explore::Action;
using explore::Driver;
using explore::Failure;
using explore::kStartLines;
using explore::PrintScript;
using explore::RunResult;
using explore::Session;
using explore::Shrink;

namespace {

constexpr int kRescueEvery = 40;  // steps between rescues

const std::vector<std::string> kChecks = {
    "order.back-target",         // the back key acts on a screen other than the one on top
    "order.touch",               // a screen drawn on top does not take the touch there
    "order.back-under-advert",   // the back key changes the game under an advert
    "order.buried",              // a pop-up open under a full-screen layer
    "order.hidden-top",          // the screen on top shows nothing, yet takes the touches
    "liveness.stuck",            // no visible press leads back to a playable level or the menu
    "liveness.won-never-ends",   // the board is won, the game plays on and the level never ends
    "liveness.unpickable",       // an item at rest can no longer be picked up
    "ledger.progress",           // the level progress moved without a win or a paid skip
    "ledger.twice",              // one level ended twice
    "ledger.video-unpaid",       // a video watched to the end for a reward paid nothing
    "ledger.video-amount",       // it paid other than the amount its screen showed
    "ledger.promiser-closed",    // the screen that promised the reward closed under the video
    "ledger.negative",           // cash or stars below nothing
    "ledger.spent-untouched",    // cash or stars spent without a touch
    "ledger.spent-for-nothing",  // a spend on a touch stored nothing it bought
    "ledger.equipped",           // not exactly one skin of a family equipped
    "restart.lost",        // a restart lost something stored or paid for, or set progress back
    "restart.offer-lost",  // a reward offered and not taken was neither paid nor offered again
    "restart.doubled",     // a restart paid more than was owed, or paid and offered again
    "restart.worn",        // a new game wears another skin than the profile equips
    "screen.counter",      // the cash counter shows other than the profile holds
    "screen.locks",        // the shop shows a lock the profile does not have, or none
    "screen.weights",      // a weight label shows other than its item's weight
    "places.item",         // an item in no place or in two
    "places.log-error",    // an error line in the log
};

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
        << static_cast<int>(seconds)
        << " s: " << static_cast<long long>(actions / std::max(seconds, 1e-3)) << " actions/s; "
        << clean << " clean restarts, " << killed << " killed; " << covered.size()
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

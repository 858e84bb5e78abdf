// Explorer — plays the game at random, as careless and impatient players do, and checks after
// every step that the screen flow holds.
//
// Index (src/app), one job a file:
//   Explorer.cpp            the runs: every seed with every profile, the summary, a failure's
//                           report; --explore-check; the checks' names
//   ExplorerSession.h/.cpp  Session: one run's game (started, ended, started again), its script
//                           lines, the checks in order after a step, a failure noted; what the
//                           steps read of the game
//   ExplorerLedger.cpp      the ledger, after every frame: progress earned, videos and what they
//                           paid, spends and what they bought, cash and stars
//   ExplorerBoard.cpp       the board: the win as the checks read it, a solution's plates, the
//                           board's liveness, every item in one place
//   ExplorerScreens.cpp     the screen: what is seen and touched where, the order checks, the
//                           counter, the locks and the weight labels, the states covered
//   ExplorerRestarts.cpp    across a restart: what was stored, offered and owed, checked once the
//                           next game is up
//   ExplorerDriver.h/.cpp   Driver: a step chosen from what a player can do now; the rescue
//   ExplorerShrink.h/.cpp   a failure replayed, shrunk to fewer steps and printed as a script
//   ExplorerSessionStore.h  SessionStore: the store the games of a session share, cut at a kill
//
// The checks:
//
//   order     the screen drawn on top is the one that takes a touch there and the one the back
//             key acts on; while an advert is on screen the back key changes nothing under it
//   liveness  pressing only what a player sees gets back to a playable level or the menu; a
//             level whose board is won ends; an item that rests can be picked up again
//   ledger    the level progress moves only by a level won or a skip paid for, a level ends
//             once, a video watched to the end on a screen that promised a reward pays, and
//             pays exactly the amount (or the skin) the screen showed as the video started, the
//             screen that promised is still there when the video ends, cash and stars are
//             spent only on a touch and never go below nothing
//   places    every item of the level is in exactly one place (held, a slot, a plate); the log
//             has no error line
//   screen    the cash counter, the shop's locks and the weight labels show what the profile
//             holds, which equips exactly one skin of each family
//   restart   a game ended (closed, or killed) and started again keeps what was stored, pays or
//             offers again what was offered and not taken, and wears the skins the profile equips
//
// Each step is a few script lines (ScriptRunner): a tap on any shown button (a prize offered for
// a video draws half the taps while it shows), a tap anywhere, a drag of an item to a plate, the
// row or off the screen (half the drags put an item where a solution of the level puts it, so
// that levels are won and the screens after a win are explored), the back key, time passing (also
// in the middle of an entrance, a payout or a flight), an outcome for the advert on screen
// (watched, closed early) or for the next one (fails to show, fails to load, none available),
// pausing and resuming the application, and now and then a rescue: only the buttons a player sees,
// until a level can be played. The steps are chosen from the seed, so the same seed and profile
// give the same run. A failure is shrunk to a shorter list of steps that still fails the same check
// and printed as a script (`equipoise --headless --seed N --date D --script FILE`), with the seed.
//
//   equipoise --explore 1-50 [--explore-steps N] [--explore-profile NAME[,NAME...]]
//             [--explore-seconds S] [--explore-skip CHECK[~TEXT]]...
//   equipoise --explore-check FILE [--seed N]   (a script with every check after every line)
#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "platform/Calendar.h"

namespace eq {

struct ExploreOptions {
    std::vector<std::uint64_t> seeds;
    std::vector<std::string> profiles;  // empty: every starting profile
    int steps = 300;                    // steps of one run (one seed, one profile)
    double seconds = 0;                 // stop starting runs after this much wall time; 0: never
    double shrinkSeconds = 60;          // wall time one failure may spend on shrinking
    // Known faults not yet mended, counted and shown but not failing the run: a check's name
    // ("order.back-under-advert") skips every failure of it; "CHECK~TEXT" only those whose
    // message holds TEXT.
    std::set<std::string> skip;
    LocalDate date{2026, 12, 23};
    bool quiet = false;
    bool developer = false;  // a developer's run: the developer panel's buttons are actions too
};

class Explorer {
public:
    static constexpr int kExitFound = 7;  // a check failed

    // The check names, for --explore-skip.
    static const std::vector<std::string>& Checks();

    // Runs every seed with every profile; prints each failure (seed, profile, check, what, the
    // shrunk script) and a summary with actions per second and the states covered. kExitFound
    // when a check outside skip failed.
    static int Run(const ExploreOptions& options, std::ostream& out);

    // Runs the script (it may start with `profile NAME`) on a fresh game with every check after
    // every line; 0 when none failed, kExitFound when one did (printed), 4 for a bad script.
    static int CheckScript(const std::string& path, std::uint64_t seed,
                           const ExploreOptions& options, std::ostream& out);

    // Parses "7", "1-50" or "1,4,9-12".
    static bool ParseSeeds(const std::string& text, std::vector<std::uint64_t>& seeds);
};

}  // namespace eq

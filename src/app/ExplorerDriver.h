// Driver — the explorer's hands: chooses a step from what a player can do now (a tap on a shown
// button, a drag, the back key, time passing, an advert's outcome, pausing, leaving the game), or
// a rescue that presses only what a player sees until a level can be played, and runs it on the
// session with its checks. The choices come from the run's random source, so a seed repeats its
// steps; a rescue chooses its presses anew each time it runs.
#pragma once

#include <string>
#include <vector>

#include "app/ExplorerSession.h"
#include "platform/Random.h"

namespace eq::explore {

class Driver {
public:
    explicit Driver(Session& s) : s_(s) {}

    // Runs a step and its checks; a rescue chooses its presses now.
    void Do(Action& action);

    // A step chosen from what a player can do now.
    Action Choose(RandomSource& rng);

private:
    static void Tap(Action& a, Vector2 p, int hold);
    void AddTapButton(Action& a, const std::string& name);
    void AddTapAnywhere(Action& a, RandomSource& rng);
    static void AddWait(Action& a, RandomSource& rng);
    void AddDrag(Action& a, RandomSource& rng, const std::vector<Item*>& items);
    static void DragLines(Action& a, RandomSource& rng, const Item& item, Vector2 from, Vector2 to,
                          const std::string& where);

    // A rescue's line: written into the step and run now.
    bool Run(Action& a, const std::string& line);

    // Presses only what a player sees until a level can be played (or the menu shows its way
    // into one): the advert watched and closed, the buttons that lead on, the back key.
    void Rescue(Action& a);
    static bool IsDevButton(const std::string& name);
    void TapNow(Action& a, const std::string& name, Vector2 p);

    Session& s_;
};

}  // namespace eq::explore

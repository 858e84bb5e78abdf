// AutoPlayer — the built-in player: plays levels from the current profile with pointer presses,
// moves and releases only, as a person would, solving each level with the level solver.
//
// For each level it first deals with what the menu opened over itself, as a player would: the
// chest tutorial leads to the chest ("ChestButton"), where every card the stars pay for is
// turned; the rating prompt that may follow is closed; the daily gift's current day is claimed
// and the gift closed; the one-time offer is declined once its "ClaimButton" shows. Then it taps
// the main menu's "TapToStart" (or, for a challenge, the event notice's "PlayButton"), then
// presses on an item's screen
// position, drags to the chosen plate's screen position (a drag the drop rules send to that
// plate) and releases, one item at a time in the solver's order, waiting for each to land. A
// won level is collected on the victory screen with its own buttons (declining a gift, then
// "GetCashButton"), a won challenge on its result screen ("ClaimButton"); both return to the
// menu with the next level loaded. An advert that opens on the way is watched to its end and
// closed with its "Close" button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eq {

class HeadlessBackend;
class Item;
class World;
struct GameProbe;

class AutoPlayer {
public:
    struct LevelReport {
        int level = 0;  // index; the player sees level + 1
        std::string mode;
        int items = 0;
        int moves = 0;  // drags made
        int taps = 0;   // buttons tapped on the way (start, collect, adverts)
        std::uint64_t frames = 0;
        bool won = false;
        std::string problem;  // why it was not won
        // The screens met on the way besides the menu, gameplay and result ("DailyGift",
        // "Chest", "Tutorial_1", "Event", ...), in the order they were met.
        std::vector<std::string> screens;
    };

    AutoPlayer(World& world, HeadlessBackend& backend) : world_(world), backend_(backend) {}

    // Plays up to count levels (fewer when the table runs out); false when the game scene never
    // came up, with error saying so.
    bool Play(int count, std::vector<LevelReport>& reports, std::string& error);
    static std::string SummaryJson(const std::vector<LevelReport>& reports);

    // The three steps of one level, for a caller that looks at the game between them; each
    // answers false with the reason in report.problem. report.level is the level's index.
    // From the menu (or the event notice over it) into the level, play under way.
    bool StartFromMenu(GameProbe& g, LevelReport& report);
    bool PlayLevel(GameProbe& g, LevelReport& report);
    // From the level's result back to the menu with the next level loaded.
    bool Collect(GameProbe& g, LevelReport& report);

private:
    template <class Condition>
    bool WaitFor(Condition done, double seconds);
    // Taps the button when a finger can; false (with the reason in report) when it cannot.
    bool Tap(const char* name, LevelReport& report);
    // Waits until a finger can tap the button (a pop-up's entrance, a control shown later).
    bool WaitForButton(const char* name, double seconds);
    // Waits out an advert on screen: its countdown, then its close button.
    void WatchAdverts(LevelReport& report);
    // Deals with the pop-ups the menu opened over itself, topmost first; false when one of them
    // could not be got past.
    bool ClearMenuPopups(GameProbe& g, LevelReport& report);
    bool OpenChestCards(LevelReport& report);
    bool ClaimDailyGift(LevelReport& report);
    void Met(LevelReport& report, const char* screen);
    // Press on the item, drag to target, release; false when the press did not pick it up.
    bool Drag(GameProbe& g, Item* item, float targetX, float targetY);

    World& world_;
    HeadlessBackend& backend_;
};

}  // namespace eq

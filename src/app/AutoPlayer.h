// AutoPlayer — the built-in player: plays levels from the current profile with pointer presses,
// moves and releases only, as a person would, solving each level with the level solver.
//
// For each level it presses on an item's screen position, drags to the chosen plate's screen
// position (a drag the drop rules send to that plate) and releases, one item at a time in the
// solver's order, waiting for each to land. Between levels it takes the level flow's own way on
// (GameCalls::NextLevel), since the result screens have no buttons yet.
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
        std::uint64_t frames = 0;
        bool won = false;
        std::string problem;  // why it was not won
    };

    AutoPlayer(World& world, HeadlessBackend& backend) : world_(world), backend_(backend) {}

    // Plays up to count levels (fewer when the table runs out); false when the game scene never
    // came up, with error saying so.
    bool Play(int count, std::vector<LevelReport>& reports, std::string& error);
    static std::string SummaryJson(const std::vector<LevelReport>& reports);

private:
    template <class Condition>
    bool WaitFor(Condition done, double seconds);
    bool PlayLevel(GameProbe& g, LevelReport& report);
    // Press on the item, drag to target, release; false when the press did not pick it up.
    bool Drag(GameProbe& g, Item* item, float targetX, float targetY);

    World& world_;
    HeadlessBackend& backend_;
};

}  // namespace eq

// Balance — weighs both plates whenever a plate's contents change, picks one of nine tilt states
// from the ratio of the rounded weights, decides the win, and every frame swings the beam toward
// its state: a direct approach, then a damped wobble around it that dies out.
//
//      Oscillate --arrived--> Balance --amplitude and speed spent--> Idle
//          ^                                                          |
//          +--------------- UpdateState / OnReset -------------------+
#pragma once

#include <functional>
#include <optional>

#include "core/GameUnit.h"
#include "gameplay/BalanceState.h"
#include "gameplay/Inclineds.h"
#include "platform/Engine.h"

namespace eq {

class LevelManager;
class Plate;

class Balance : public Component {
public:
    static constexpr float ARRIVE_DEGREES = 0.2f;

    // ---- Set up with the scene ----
    Transform* tf = nullptr;  // the beam; turns about its forward axis
    Plate* plateRight = nullptr;
    Plate* plateLeft = nullptr;
    LevelManager* levelManager = nullptr;  // the level in play: its mode, its row, its finish
    Inclineds Inc;
    TemplateRef<GameUnit> messUnit;  // the floating message shown when the win still needs items

    // ---- State ----
    ForceState forceState = ForceState::Slight;
    BalanceState state = BalanceState::Balance_0;
    BankState bankState = BankState::Idle;
    float shake = 0;                          // wobble angle added to the state's angle
    int force = 0;                            // the last jump: new state value minus old
    std::function<void()> UpdateActionEvent;  // run after every re-evaluation (the tutorial)
    float Time = 0;                           // turning speed, degrees per second

    // What the floating message says when the plates balance with items still in the row.
    static constexpr const char* kEveryItemMess = "PUT EVERY ITEM\nON A PLATE!";
    // Every item is on a plate and the plates do not weigh the same: the drop is answered with
    // this, a low "not yet" sound and the plate's refusal under the finger.
    static constexpr const char* kNotBalancedMess = "NOT BALANCED!";
    static constexpr float kMessAboveRow = 110;  // canvas units from the row's top anchors

    // Re-weighs both plates, picks the state, starts the swing and checks the win. In a normal
    // level the win needs every item on a plate: plates that balance with items still in the
    // row say so with the floating message over the row.
    void UpdateState();
    // The win rule alone, on the plates as they are (no re-weighing, no swing): play that
    // resumes after a pause asks it, as a landing during the pause was not allowed to win.
    void CheckWin();
    BalanceState GetState(double right, double left) const;
    void ChangeForceState(int jump);
    // Swings back to level, without a win check.
    void OnReset();

    // A plate's weight as the balance compares it: hundredths, ties to the even one.
    static double Rounded(float weight);

protected:
    void Start() override;
    void Update() override;

private:
    // Equal plates: the level is won in a challenge, and in a normal level once every item has
    // landed on a plate.
    void FinishIfWon();
    bool Arrived() const;
    // The floating message kEveryItemMess, just above the row's first line.
    void ShowEveryItemMess();
    // The floating message kNotBalancedMess at the same place, with its sound and pulse.
    void ShowNotBalanced();
    // A floating message just above the row's first line.
    void ShowAboveRow(const char* text);
    // The middle of the screen at the height of the row's highest item anchor, in pixels; none
    // without a camera or a row.
    std::optional<Vector3> RowTopOnScreen() const;
};

}  // namespace eq

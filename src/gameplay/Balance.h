// Balance — weighs both plates whenever a plate's contents change, picks one of nine tilt states
// from the ratio of the rounded weights, decides the win, and every frame swings the beam toward
// its state: a direct approach, then a damped wobble around it that dies out.
//
//      Oscillate --arrived--> Balance --amplitude and speed spent--> Idle
//          ^                                                          |
//          +--------------- UpdateState / OnReset -------------------+
#pragma once

#include <functional>

#include "gameplay/BalanceState.h"
#include "gameplay/Inclineds.h"
#include "platform/Engine.h"

namespace eq {

class Plate;

class Balance : public Component {
public:
    static constexpr float ARRIVE_DEGREES = 0.2f;

    // ---- Set up with the scene ----
    Transform* tf = nullptr;  // the beam; turns about its forward axis
    Plate* plateRight = nullptr;
    Plate* plateLeft = nullptr;
    Inclineds Inc;

    // ---- State ----
    ForceState forceState = ForceState::Slight;
    BalanceState state = BalanceState::Balance_0;
    BankState bankState = BankState::Idle;
    float shake = 0;                          // wobble angle added to the state's angle
    int force = 0;                            // the last jump: new state value minus old
    std::function<void()> UpdateActionEvent;  // run after every re-evaluation (the tutorial)
    float Time = 0;                           // turning speed, degrees per second

    // Re-weighs both plates, picks the state, starts the swing and checks the win.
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
};

}  // namespace eq

// BalanceState, ForceState, BankState — the beam's nine tilt states (each also its target angle
// in degrees), the size class of a state jump, and the beam's motion phase.
#pragma once

namespace eq {

enum class BalanceState {
    Right_4 = -30,
    Right_3 = -20,
    Right_2 = -10,
    Right_1 = -5,
    Balance_0 = 0,
    Left_1 = 5,
    Left_2 = 10,
    Left_3 = 20,
    Left_4 = 30,
};

enum class ForceState { Force = 0, Normal = 1, Slight = 2 };

enum class BankState { Idle = 0, Oscillate = 1, Balance = 2 };

}  // namespace eq

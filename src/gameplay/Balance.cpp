#include "gameplay/Balance.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/Cache.h"
#include "gameplay/FloatingMessages.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "gameplay/Slot.h"
#include "gameplay/SlotManager.h"
#include "gameplay/Weighing.h"
#include "gameplay/WinRule.h"
#include "services/GameManager.h"
#include "services/HapticFeedback.h"
#include "services/SoundManager.h"

namespace eq {

namespace {

struct Wobble {
    float approach, amplitude, startSpeed;
};

Wobble WobbleOf(ForceState s) {
    switch (s) {
        case ForceState::Force:
            return {100, 1.2f, 30};
        case ForceState::Normal:
            return {30, 1.7f, 20};
        case ForceState::Slight:
            break;
    }
    return {20, 1.2f, 10};
}

Quaternion TiltOf(float degrees) {
    return AngleAxis(degrees, Vector3(0, 0, 1));
}

}  // namespace

double Balance::Rounded(float weight) {
    return Weighing::Round(weight);
}

void Balance::Start() {
    levelManager->OnResetEvent.Add(*this, [this] { OnReset(); });
}

void Balance::UpdateState() {
    const double right = Rounded(plateRight->GetWeights());
    const double left = Rounded(plateLeft->GetWeights());
    const BalanceState next = GetState(right, left);
    force = static_cast<int>(next) - static_cast<int>(state);
    state = next;
    shake = 0;
    ChangeForceState(force);
    bankState = BankState::Oscillate;
    // Called through a copy: the action may empty the slot while it runs (the tutorial closing).
    if (UpdateActionEvent) {
        const std::function<void()> action = UpdateActionEvent;
        action();
    }
    if (right == left) {
        FinishIfWon();
    } else if (levelManager && levelManager->GetGameMode() == GameMode::Normal &&
               levelManager->slots->IsSlotsEmpty() &&
               levelManager->slots->Count() == plateLeft->Count() + plateRight->Count() &&
               GameManager::Instance()->IsState(GameState::GamePlay)) {
        ShowNotBalanced();
    }
}

void Balance::CheckWin() {
    if (Rounded(plateRight->GetWeights()) == Rounded(plateLeft->GetWeights())) FinishIfWon();
}

void Balance::FinishIfWon() {
    LevelManager& level = *levelManager;
    const WinRule::Board board{.mode = level.GetGameMode(),
                               .left = plateLeft->GetWeights(),
                               .right = plateRight->GetWeights(),
                               .onLeft = plateLeft->Count(),
                               .onRight = plateRight->Count(),
                               .slots = level.slots->Count(),
                               .rowEmpty = level.slots->IsSlotsEmpty()};
    if (WinRule::Won(board))
        level.FinishLevel(GameResult::Win);
    else if (board.mode == GameMode::Normal && !board.rowEmpty && board.onLeft + board.onRight > 0)
        ShowEveryItemMess();
}

void Balance::ShowEveryItemMess() {
    ShowAboveRow(kEveryItemMess);
}

void Balance::ShowNotBalanced() {
    ShowAboveRow(kNotBalancedMess);
    SoundManager::Instance()->PlayFx(SoundID::Nope);
    if (levelManager->userData)
        HapticFeedback::Play(HapticFeedback::Kind::Refused, *levelManager->userData);
}

void Balance::ShowAboveRow(const char* text) {
    if (!messUnit) return;
    // A little above the anchors, over the items standing on them.
    FloatingMessages::Asked(world()).Invoke(
        {.unit = messUnit, .text = text, .screenPoint = RowTopOnScreen(), .lift = kMessAboveRow});
}

std::optional<Vector3> Balance::RowTopOnScreen() const {
    Camera* camera = Cache::CameraMain();
    if (!camera) return std::nullopt;
    // The top of the row on the screen: the highest item anchor of its slots.
    const std::vector<Slot*>& row = levelManager->slots->slots;
    if (row.empty()) return std::nullopt;
    float top = -1e9f;
    for (const Slot* slot : row)
        top = std::max(top, camera->WorldToScreenPoint(slot->itemTF->position()).y);
    return Vector3{Screen::width() * 0.5f, top, 0};
}

BalanceState Balance::GetState(double right, double left) const {
    if (right == left) return BalanceState::Balance_0;
    // Equal weights, two empty plates included, have returned already, so 0/0 cannot occur; an
    // empty right plate gives infinity. A band excludes its lower bound and includes its upper,
    // and the first match wins.
    const double ratio = left / right;
    for (const Incline& band : Inc.inclines)
        if (ratio > static_cast<double>(band.ratio.x) && ratio <= static_cast<double>(band.ratio.y))
            return band.state;
    return BalanceState::Balance_0;
}

void Balance::ChangeForceState(int jump) {
    const int size = std::abs(jump);
    if (size <= 5)
        forceState = ForceState::Slight;
    else if (size > 15)
        forceState = ForceState::Force;
    else
        forceState = ForceState::Normal;
    Time = WobbleOf(forceState).approach;
}

void Balance::OnReset() {
    force = -static_cast<int>(state);
    state = BalanceState::Balance_0;
    shake = 0;
    ChangeForceState(force);
    bankState = BankState::Oscillate;
}

bool Balance::Arrived() const {
    const Quaternion target = TiltOf(shake + static_cast<float>(state));
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
    // keeps rounding from taking acos out of its domain.
    const float dot = std::min(1.0f, std::abs(glm::dot(tf->localRotation(), target)));
    return glm::degrees(2.0f * std::acos(dot)) < ARRIVE_DEGREES;
}

void Balance::Update() {
    if (bankState == BankState::Idle) return;
    if (bankState == BankState::Oscillate && Arrived()) {
        bankState = BankState::Balance;
        const Wobble w = WobbleOf(forceState);
        // The first swing carries on past the target in the direction of the jump; a jump of 0
        // swings to the positive side.
        shake = force < 0 ? -w.amplitude : w.amplitude;
        Time = w.startSpeed;
        if (static_cast<int>(state) > 0) plateRight->JumpItem();
        if (static_cast<int>(state) < 0) plateLeft->JumpItem();
    }
    if (Arrived()) {
        // Each arrival moves the target to the other side, closer in, and slows the beam: a Slight
        // start of 10 falls below 1 at the ninth division.
        shake = shake / -1.15f;
        Time = Time / 1.3f;
        if (shake < 0.01f && Time < 1) {
            bankState = BankState::Idle;
            return;
        }
    }
    // Turn toward the target by at most Time degrees per second.
    const Quaternion target = TiltOf(shake + static_cast<float>(state));
    const Quaternion from = tf->localRotation();
    const float dot = std::min(1.0f, std::abs(glm::dot(from, target)));
    const float angle = glm::degrees(2.0f * std::acos(dot));
    // The clock is written eq::Time because the member Time hides it. At 30 degrees per second a
    // 0.02 s frame allows 0.6 degrees, a tenth of a 6 degree gap.
    const float maxStep = eq::Time::deltaTime() * Time;
    if (angle <= maxStep || angle <= 0)
        tf->SetLocalRotation(target);
    else
        tf->SetLocalRotation(Slerp(from, target, maxStep / angle));
}

}  // namespace eq

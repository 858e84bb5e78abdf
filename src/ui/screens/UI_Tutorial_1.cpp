#include "ui/screens/UI_Tutorial_1.h"

#include <cmath>

#include "core/Cache.h"
#include "gameplay/Balance.h"
#include "gameplay/CameraMain.h"
#include "gameplay/Controller.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "gameplay/Slot.h"
#include "gameplay/SlotManager.h"
#include "services/GameManager.h"

namespace eq {

namespace {

// The guide's turn for a throw along a direction of the overlay's plane: forward along it, up
// within the plane on the upper side, so the arc bulges upward (sideways for a throw straight
// up or down, where "upper" means nothing).
Quaternion AimAlong(const Vector3& direction) {
    const Vector3 hint = std::fabs(direction.x) > 1e-4f ? Vector3(0, 1, 0) : Vector3(-1, 0, 0);
    return LookRotation(direction, hint);
}

}  // namespace

void UI_Tutorial_1::Awake() {
    items.reserve(kItemRoom);
    DefineMethod("Loop", [this] { Loop(); });
    DefineMethod("Resume", [this] { Resume(); });
}

// ==== The level as the overlay sees it ====

Item* UI_Tutorial_1::Item1() const {
    Item* item = items.size() > 0 ? items[0].get() : nullptr;
    return item && item->gameObject().activeInHierarchy() ? item : nullptr;
}

Item* UI_Tutorial_1::Item2() const {
    Item* item = items.size() > 1 ? items[1].get() : nullptr;
    return item && item->gameObject().activeInHierarchy() ? item : nullptr;
}

Vector3 UI_Tutorial_1::OverlayPointOf(const Vector3& worldPoint) const {
    const Vector3 screen = CameraMain::Instance()->camera->WorldToScreenPoint(worldPoint);
    Vector2 local{0, 0};
    RectTransform::Of(*contentGO).ScreenPointToLocal({screen.x, screen.y}, local);
    return {local.x, local.y, 0};
}

const Slot* UI_Tutorial_1::SlotOf(const Item* item) {
    for (const Slot* slot : LevelManager::Instance()->slots->slots)
        if (slot->item == item) return slot;
    return nullptr;
}

// NOTE: an item dropped from a plate back into the row is weighed again the moment it is let
// go: its slot already holds it, but it is marked as in the row only after the re-weighing, and
// it is still where the finger left it. So the row is what its slots hold, and an item in the
// row is where its slot holds it (where it is flying and will stand).
Area UI_Tutorial_1::PlaceOf(const Item& item) {
    return SlotOf(&item) ? Area::Inventory : item.state;
}

Vector3 UI_Tutorial_1::ItemPointOf(const Item* item) const {
    if (!item) return {0, 0, 0};
    if (const Slot* slot = SlotOf(item)) return OverlayPointOf(slot->itemTF->position());
    return OverlayPointOf(item->tf->position());
}

Vector3 UI_Tutorial_1::ItemPoint1() const {
    return ItemPointOf(Item1());
}

Vector3 UI_Tutorial_1::ItemPoint2() const {
    return ItemPointOf(Item2());
}

Vector3 UI_Tutorial_1::PlateEnd(bool left) const {
    const Controller& controller = *LevelManager::Instance()->controller;
    const Plate& plate = left ? *controller.stackLeft : *controller.stackRight;
    return OverlayPointOf(plate.tf->position()) - Vector3(0, kPlateDrop, 0);
}

Vector3 UI_Tutorial_1::endL_TF() const {
    return PlateEnd(true);
}

Vector3 UI_Tutorial_1::endR_TF() const {
    return PlateEnd(false);
}

// ==== Screen steps ====

void UI_Tutorial_1::Setup() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    // A second opening starts over.
    StopAllCoroutines();
    CancelInvoke();
    held_ = false;

    // Walked rather than searched, so no list is made: the items' room is reserved at Awake.
    items.clear();
    world().ForEachActiveObject([this](GameObject& go) {
        if (Item* item = go.GetComponent<Item>()) items.emplace_back(item);
    });

    LevelManager& levels = *LevelManager::Instance();
    balance_ = levels.balance;
    // NOTE: the slot holds only `this`, so when UpdateState closes the overlay from inside the
    // balance's call, emptying the slot ends a callable that touches nothing afterwards.
    balance_->UpdateActionEvent = [this] { UpdateState(); };
    // The board cleared (a skip, the settings' home button) takes the items away: the tutorial
    // has nothing left to point at.
    StopListening();
    levels_ = &levels;
    resetListener_ = levels.OnResetEvent.Add(*this, [this] { Close(); });

    contentGO->SetActive(true);
    start = beginR_TF->localPosition();
    finish = endL_TF();
    handTF->SetLocalPosition(start);
    handTF->SetLocalRotation(QuatIdentity());
    handTF->SetLocalScale(Vector3(1));
    Invoke("Loop", kFirstThrowDelay);
}

void UI_Tutorial_1::Close() {
    if (Balance* balance = balance_.get()) balance->UpdateActionEvent = nullptr;
    balance_.reset();
    StopListening();
    StopAllCoroutines();
    // The first throw or the hand's return, still pending, must not start on a closed overlay.
    CancelInvoke();
    UI_Canvas::Close();
}

void UI_Tutorial_1::OnDestroy() {
    if (Balance* balance = balance_.get()) balance->UpdateActionEvent = nullptr;
    StopListening();
}

void UI_Tutorial_1::StopListening() {
    if (resetListener_ != 0)
        if (LevelManager* levels = levels_.get()) levels->OnResetEvent.Remove(resetListener_);
    resetListener_ = 0;
    levels_.reset();
}

// ==== Throws ====

void UI_Tutorial_1::Loop() {
    StartThrow();
}

void UI_Tutorial_1::UpdateState() {
    // A throw chosen from the items' places replaces the opening one and the hand's return.
    CancelInvoke("Loop");
    CancelInvoke("Resume");
    const Item* one = Item1();
    const Item* two = Item2();
    // Fewer than two items in the level: there is no throw to show.
    if (!one || !two) {
        Close();
        return;
    }
    const Area s1 = PlaceOf(*one), s2 = PlaceOf(*two);
    const bool in1 = s1 == Area::Inventory, in2 = s2 == Area::Inventory;
    if (in1 && in2) {
        start = ItemPoint1();
        finish = endL_TF();
    } else if (in1) {
        start = ItemPoint1();
        finish = s2 == Area::StackLeft ? endR_TF() : endL_TF();
    } else if (in2) {
        start = ItemPoint2();
        finish = s1 == Area::StackLeft ? endR_TF() : endL_TF();
    } else if (s1 != s2) {
        // One on each plate: the player has it.
        Close();
        return;
    } else {
        start = ItemPoint1();
        finish = s1 == Area::StackLeft ? endR_TF() : endL_TF();
    }
    StartThrow();
}

void UI_Tutorial_1::StartThrow() {
    // A re-weighing while a throw is in the air starts over from the new places; two throws
    // would fight over the hand. (Stopping the routine that is running now, when its own landing
    // chose this throw, ends it as soon as it returns.)
    StopAllCoroutines();
    StartCoroutine(IEThrow(start, finish));
}

Routine UI_Tutorial_1::IEThrow(Vector3 from, Vector3 to) {
    // 1. The hand appears at the start, pressed down hard.
    contentGO->SetActive(true);
    if (!pointTF) pointTF = &contentGO->CreateChild("Point").transform();
    pointTF->SetLocalPosition(from);
    pointTF->SetLocalRotation(QuatIdentity());
    handTF->SetLocalPosition(pointTF->localPosition());
    handTF->SetLocalRotation(QuatIdentity());
    handTF->SetLocalScale(Vector3(kPressScale));

    // 2. The press: the hand settles to its size, a step a frame, then rests.
    // Like every fixed-step motion, the hand stands still while the game clock does (an advert on
    // screen).
    for (int i = 1; i <= kPressFrames; ++i) {
        co_await NextFrame();
        while (Time::timeScale() <= 0) co_await NextFrame();
        handTF->SetLocalScale(Vector3(kPressScale - kPressStep * static_cast<float>(i)));
    }
    co_await Cache::GetWFSCache(kRest);

    // 3. The aim: a 40-degree launch that lands on the finish.
    const float dt = GameManager::dt();
    const float distance = glm::length(to - handTF->localPosition());
    if (distance > 0 && dt > 0) {
        const Item::FlightPlan plan = Item::PlanFlight(distance, dt, FIRINGANGLE, GRAVITY);
        const float vx = plan.vx, vy = plan.vy, flightTime = plan.duration;
        pointTF->SetLocalRotation(AimAlong(to - from));

        // 4. The flight: the hand trails the guide by one step; the guide moves in its own axes
        // (forward toward the finish, up within the overlay's plane).
        float elapsed = 0;
        while (elapsed < flightTime) {
            while (Time::timeScale() <= 0) co_await NextFrame();
            handTF->SetLocalPosition(pointTF->localPosition());
            const Vector3 step{0, (vy - GRAVITY * elapsed) * dt, vx * dt};
            pointTF->SetLocalPosition(pointTF->localPosition() + pointTF->localRotation() * step);
            elapsed += dt;
            co_await NextFrame();
        }
    }

    // 5. The landing, a rest, and the next throw (or the end).
    handTF->SetLocalPosition(to);
    co_await Cache::GetWFSCache(kRest);
    UpdateState();
}

// ==== The pointer ====

void UI_Tutorial_1::Update() {
    if (Input::GetMouseButton()) {
        // The player is at it: the hand gets out of the way until the board changes.
        StopAllCoroutines();
        CancelInvoke("Resume");
        contentGO->SetActive(false);
        held_ = true;
    } else if (held_) {
        held_ = false;
        // A drop onto a plate re-weighs and throws again well before this; a tap or a drop
        // that changed nothing would otherwise leave the hand away for good.
        Invoke("Resume", kResumeDelay);
    }
}

void UI_Tutorial_1::Resume() {
    if (!contentGO->activeSelf() && !throwing()) UpdateState();
}

}  // namespace eq

// UI_Tutorial_1 — the first tutorial: over the first level a hand flies, again and again, from an
// item to the plate where that item should go, and the overlay closes itself as soon as the two
// items lie on different plates.
//
// The level flow opens it on a fresh profile's first play. It lies over the gameplay screen but
// takes no touch (the items are dragged through it), hides nothing of the balance, and never
// joins the back stack, so the back key still reaches the gameplay screen below.
//
//   Setup        the items of the level; the balance's update slot runs UpdateState; the hand
//                at beginR_TF; the first throw (Loop) 1 s later, from there to the left plate
//   UpdateState  the next throw from where the two items are (table below), or the end
//   Close        the update slot emptied, the throw stopped; also when the board is cleared
//                (the level skipped, the settings' home button): its items are gone
//
//   Item1 / Item2 in       next throw
//   inventory / inventory  Item1 -> left plate
//   inventory / left       Item1 -> right plate      inventory / right  Item1 -> left plate
//   left / inventory       Item2 -> right plate      right / inventory  Item2 -> left plate
//   left / left            Item1 -> right plate      right / right      Item1 -> left plate
//   left / right, right / left: the tutorial is over
//
// A throw (one step of GameManager::dt() a frame, so its speed follows the frame rate):
//
//          . - ~ - .        the guide (pointTF) flies a 40-degree arc in the overlay's units;
//       .             .     the hand trails it by one step, after a press (its scale 1.3 ->
//     .                 .   1.0 over 30 frames) and a half-second rest; it rests 0.5 s on the
//   start -------------> finish    finish, then the next throw is chosen
//
// Holding the pointer down stops the throw and hides the hand; the next re-weighing of the
// balance starts a new throw. A press that changes no plate (a tap, a short drag) re-weighs
// nothing, so the hand also comes back 1.5 s after the pointer is let go.
//
// Positions: the items and plates are projected by the main camera into screen pixels, then
// taken into the overlay's own space (canvas units of the 720 x 1280 reference), where the hand,
// the guide, `start` and `finish` live, so the throw looks the same on every screen.
#pragma once

#include <vector>

#include "core/Enums.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"

namespace eq {

class Balance;
class Item;
class LevelManager;
class Slot;

class UI_Tutorial_1 : public UI_Canvas {
public:
    static constexpr float FIRINGANGLE = 40.0f;  // degrees
    static constexpr float GRAVITY = 250.0f;     // overlay units per second squared
    // How far below a plate's screen position a throw ends (overlay units).
    static constexpr float kPlateDrop = 100;
    // The first throw waits this long after Setup (seconds of game time).
    static constexpr float kFirstThrowDelay = 1;
    // The press: the hand's scale from kPressScale down by kPressStep each frame to 1.
    static constexpr float kPressScale = 1.30f;
    static constexpr float kPressStep = 0.01f;
    static constexpr int kPressFrames = 30;
    // The rests after the press and on the finish point (seconds of game time).
    static constexpr float kRest = 0.5f;
    // The hand comes back this long after the pointer is let go when nothing re-weighed.
    static constexpr float kResumeDelay = 1.5f;

    // ---- Set up with the template ----
    GameObject* contentGO = nullptr;  // the hand and the hint; hidden while the pointer is down
    Transform* pointTF = nullptr;     // the guide flying the arc; a throw makes one if unset
    Transform* handTF = nullptr;      // the hand picture (its pivot at the fingertip's pad)
    Transform* beginR_TF = nullptr;   // where the first throw starts

    // ---- State ----
    std::vector<Ref<Item>> items;            // the level's items as the scene holds them, at Setup
    static constexpr size_t kItemRoom = 12;  // a level has at most 12 items (more still fit)
    Vector3 start{0, 0, 0};                  // the next throw, in the overlay's space
    Vector3 finish{0, 0, 0};

    // The first and second items of the level (nullptr when missing or gone back to the pool).
    Item* Item1() const;
    Item* Item2() const;
    // Where each of them is seen, in the overlay's space (an item in the row: at its slot).
    Vector3 ItemPoint1() const;
    Vector3 ItemPoint2() const;
    // Where a throw to the left or right plate ends: the plate as seen, kPlateDrop lower.
    Vector3 endL_TF() const;
    Vector3 endR_TF() const;

    // Not the base Setup: the overlay stays off the back stack (see above).
    void Setup() override;
    // Empties the balance's update slot and stops the throw, then the base Close.
    void Close() override;

    // The first throw: from start to finish.
    void Loop();
    // Chooses the next throw from the items' places and starts it, or closes the overlay.
    void UpdateState();

    // Whether a throw is under way (tests).
    bool throwing() const { return runningRoutines() > 0; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Starts the throw from start to finish, in place of one under way.
    void StartThrow();
    Routine IEThrow(Vector3 from, Vector3 to);
    // The hand is back after a press that re-weighed nothing.
    void Resume();
    // The slot holding an item, or nullptr when the item is on a plate.
    static const Slot* SlotOf(const Item* item);
    // Where an item is: in the row when a slot holds it, else on the plate it is marked for.
    static Area PlaceOf(const Item& item);
    // Where an item is seen, in the overlay's space: in the row, where its slot holds it.
    Vector3 ItemPointOf(const Item* item) const;
    // A world point as the main camera sees it, in the overlay's space.
    Vector3 OverlayPointOf(const Vector3& worldPoint) const;
    Vector3 PlateEnd(bool left) const;
    void StopListening();

    Ref<Balance> balance_;      // whose update slot runs UpdateState
    Ref<LevelManager> levels_;  // whose reset ends the tutorial
    int resetListener_ = 0;     // 0 when not listening
    bool held_ = false;         // the pointer was down in the last frame
};

}  // namespace eq

// Controller — the player's hand. A press on an item picks it up, the item follows the finger
// over the drag surfaces, and the release decides from where the item came and how the finger
// moved which area receives it: the right plate, the left plate or the inventory.
//
// A press that hits no item's collider picks the item of the row whose outline on the screen
// (its collider's box, projected) lies nearest the finger, if it is within a finger's reach:
// REACH_PIXELS on the 720 x 1280 reference screen, scaled with the screen like the canvas.
//
// Drop rules for a drag D (pointer minus the item's start, screen pixels, y up):
//   from a plate:  over the water zone -> inventory; |D| < 100 -> back; within 45 deg of down
//                  -> inventory; within 60 deg of the other plate's side -> the other plate
//   from the inventory: |D| < 100 -> back; under 75 deg from down -> inventory; otherwise the
//                  plate nearer on screen (finger level with or above a plate) or the plate
//                  whose direction is closer to D (finger below both)
#pragma once

#include <vector>

#include "core/Enums.h"
#include "platform/Engine.h"

namespace eq {

class Balance;
class Item;
class Plate;
class SlotManager;

class Controller : public Component {
public:
    static constexpr float REACH_PIXELS = 40.0f;  // a finger's reach at 720 x 1280
    // The drop rules' thresholds (see above): a shorter drag puts the item back; from a plate,
    // a drag within kPlateDownAngle of straight down goes to the inventory and one within
    // kPlateAcrossAngle of the other plate's side to that plate; from the inventory, a drag
    // under kInventoryDownAngle of straight down stays in the inventory. Angles in degrees.
    static constexpr float MIN_DRAG_PIXELS = 100.0f;
    static constexpr float kPlateDownAngle = 45;
    static constexpr float kPlateAcrossAngle = 60;
    static constexpr float kInventoryDownAngle = 75;

    // ---- Set up with the scene ----
    int ITEM_LAYER = 0, GROUND_LAYER = 0, WATER_LAYER = 0;  // layer masks
    Transform* sphereTF_1 = nullptr;
    Transform* sphereTF_2 = nullptr;
    Transform* edgeTF_1 = nullptr;
    Transform* edgeTF_2 = nullptr;
    Transform* planeThrowOut = nullptr;
    SlotManager* slots = nullptr;
    Plate* stackRight = nullptr;
    Plate* stackLeft = nullptr;
    Balance* balance = nullptr;
    Camera* camera = nullptr;  // the main camera: the pointer's rays, the drag on screen
    bool isBlockMove = false;  // no item can be picked while set

    // Puts an item into an area (or back where it belongs when that area is full or locked)
    // and starts its flight there.
    void NewItemState(Item* target, Area area);
    // Sends every landed item of both plates back to the inventory. The balance is weighed
    // once, with every item off: a board weighed item by item on the way would pass through
    // balances nobody made (a challenge over its weight would win as it empties).
    void OnRetry();

    // The item being held, or nullptr.
    Item* heldItem() const { return item_; }
    // Which area a release at the pointer's position would choose for an item from s.
    Area GetAreaRayPoint(Area s) const;

protected:
    void Start() override;
    void Update() override;

private:
    // Whether the ray from the camera through the pointer hits something on the layers of mask
    // (the nearest hit in hit); never without a camera.
    bool PointerRay(int mask, RaycastHit& hit) const;
    Item* GetItemRayPoint() const;
    // The row's pickable item whose outline on the screen is nearest the pointer and within a
    // finger's reach, or nullptr.
    Item* NearestRowItem(const Camera& camera, Vector2 pointer) const;
    Vector3 RayPoint() const;
    void RemoveItemState(Item* target);
    void CaculateSphere(Item* target, Transform* edgeTF, Transform* sphereTF);
    void CaculatePlane(Item* target, Transform* plane);
    void ClearEdge();
    // The board is cleared: both plates, and the hand lets go of what it holds and stops its
    // flights (their items go back to the pools and may be handed to the next level at once).
    void OnReset();
    Routine IEFlight(Item* target, Vector3 start, Vector3 finish);
    // A guide object for a flight back to the row: a spare one (kGuidesAhead are made at Start,
    // one for each item of the fullest level in flight at once), or a new one past them. A
    // flight that lands hands its guide back, as an item keeps its own for the throw, so play
    // makes none.
    static constexpr int kGuidesAhead = 12;
    GameObject& TakeGuide();
    void ReturnGuide(GameObject& guide);

    Item* item_ = nullptr;
    std::vector<Ref<GameObject>> guides_;  // the guide objects of the flights under way
    std::vector<Ref<GameObject>> spareGuides_;
    Vector3 startPoint_{0, 0, 0};
    bool retrying_ = false;  // OnRetry is emptying the plates: the balance waits for its end
};

}  // namespace eq

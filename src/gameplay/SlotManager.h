// SlotManager — the inventory row: up to three lines of slots in front of the balance. It lays
// out the slots for a level's item count from two editor tables, fills them, raises and lowers
// the row with a stagger, and answers which empty slot is nearest. Slots are pooled.
//
//   points[n - 1]      = slots in lines 1, 2, 3 for n items (each 0 or at least 2)
//   slotPoints[k - 2]  = the x of each slot of a line of k slots
//   index              = the depth (z) of lines 1, 2, 3
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "data/Data.h"
#include "gameplay/Slot.h"
#include "platform/Engine.h"

namespace eq {

class Item;

class SlotManager : public Component {
public:
    static constexpr float Y_SLOT_SHOW = 0;
    static constexpr float Y_SLOT_HIDE = -3;
    static constexpr float SHOW_TIME = 1;

    struct ListSlot {
        std::vector<Transform*> slots;  // only the world x of each is used
    };

    // ---- Set up with the scene ----
    Data* data = nullptr;
    int SLOT_LAYER = 0;  // layer mask of the slot colliders
    TemplateRef<Slot> slotProto;
    std::vector<ListSlot> slotPoints;
    Vector3 index{0, 0, 0};
    std::vector<glm::ivec3> points;

    // ---- State ----
    std::deque<Slot*> slotPools;
    std::vector<Slot*> slots;
    const eq::RootData* rootData = nullptr;

    int Count() const { return static_cast<int>(slots.size()); }
    int CountItem() const;
    // The stand model of the root skin in use (the equipped one until ChangeRoot says else).
    const Prefab* RootData();
    // Whether the layout tables place that many items (InitSlotAmount would not refuse it).
    bool HasLayout(int amount) const;

    // Builds the hidden slots for a level of amount items; a layout the tables do not cover is
    // a content error.
    void InitSlotAmount(int amount);
    // Item i of the level onto slot i.
    void InitializeItem(const std::vector<std::string>& items);
    void ShowAll();
    void HideAll();
    // The empty slot nearest to point (the earlier on a tie), or nullptr.
    Slot* GetSlotNearest(const Vector3& point) const;
    // The empty slot nearest to where the touch ray meets the slot layer.
    Slot* GetSlotEmptyNearest() const;
    void RemoveItem(Item* item);
    bool IsSlotsEmpty() const;
    void ChangeRoot(const eq::RootData* newRoot);

protected:
    void Start() override;

private:
    Vector3 GetSlotRayPoint() const;
    Slot* NewSlot(const Vector3& position);
    void ReplaceModel(Slot& slot);
    void OnReset();
};

}  // namespace eq

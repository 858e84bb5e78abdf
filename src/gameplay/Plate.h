// Plate — one of the two plates hanging from the beam's ends: a fixed set of stacks filled in
// order, a base weight of 0.3, and, in a challenge level, a lock with one special item on it.
//
//   stacks: 6 7      stack j + 2 rests on stack j; a gap below an item is filled by
//           4 5      letting the item drop two positions (Sort)
//           2 3
//           0 1
#pragma once

#include <string>
#include <vector>

#include "core/GameUnit.h"
#include "gameplay/PlateStack.h"
#include "gameplay/Weighing.h"
#include "platform/Engine.h"

namespace eq {

class Controller;
class Item;

class Plate : public Component {
public:
    static constexpr float INIT_WEIGHT = Weighing::INIT_WEIGHT;

    // ---- Set up with the scene ----
    Transform* targetPivotTF = nullptr;  // the beam end the plate hangs from
    Transform* tf = nullptr;             // items on the plate are its children
    float distance = 0;                  // how far below the beam end
    std::vector<PlateStack*> stacks;     // in filling order
    TemplateRef<GameUnit> messUnit;      // the "LOCKED!!!" message

    // ---- State ----
    bool isBlock = false;

    // The base plus every landed item, added in stack order in single precision.
    float GetWeights() const;
    // Landed items; 0 while locked.
    int Count() const;
    // The first free stack, or nullptr; a locked plate says "LOCKED!!!" and answers nullptr.
    PlateStack* GetStackEmpty();
    // The stack the item has landed on, or nullptr (flying to a stack is not landed).
    PlateStack* StackOf(const Item* item) const;
    // Takes a landed item off (the player picked it) and lets the items above drop.
    void RemoveItem(Item* item);
    void Sort();
    // Sends every landed item back to the inventory through the controller (not when locked).
    void RetryItem(Controller& controller);
    void SetBlock(bool block);
    // The challenge set-up: the special item on stack 0, unpickable, then a re-weigh.
    void NewItemForMode(const std::string& itemName);
    // Re-aims the items still flying toward this plate (not when locked).
    void JumpItem();
    void OnReset();

protected:
    void Update() override;
};

}  // namespace eq

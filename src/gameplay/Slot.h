// Slot — one place in the inventory row: a stand (the root skin's model) with an anchor where
// its item stands. It rises and sinks with a move routine; its item rides along meanwhile.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace eq {

class Item;

class Slot : public Component {
public:
    // ---- Set up with the template ----
    Transform* tf = nullptr;
    Transform* itemTF = nullptr;  // the anchor where the item stands

    // ---- State ----
    Item* item = nullptr;  // the item that belongs here; none when the slot is empty
    GameObject* modelGO = nullptr;

    // Takes an item of that kind from the item pool onto this slot.
    void NewItem(const std::string& itemName);
    // Moves to world height y after delay seconds; while a move runs, only the target changes.
    void Move(float y, float delay);
    bool running() const { return run_; }
    float targetY() const { return target_Y_; }

private:
    Routine IEMove(float delay);

    float target_Y_ = 0;
    bool run_ = false;
};

}  // namespace eq

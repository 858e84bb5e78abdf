#include "gameplay/Plate.h"

#include "gameplay/Balance.h"
#include "gameplay/Controller.h"
#include "gameplay/FloatingMessages.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Pool.h"

namespace eq {

float Plate::GetWeights() const {
    float w = INIT_WEIGHT;
    for (const PlateStack* s : stacks)
        if (s->item) w = Weighing::Add(w, s->item->weight);
    return w;
}

int Plate::Count() const {
    if (isBlock) return 0;
    int n = 0;
    for (const PlateStack* s : stacks)
        if (s->item) ++n;
    return n;
}

PlateStack* Plate::GetStackEmpty() {
    if (isBlock) {
        FloatingMessages::Show(world(), messUnit, "LOCKED!!!");
        return nullptr;
    }
    for (PlateStack* s : stacks)
        if (!s->item && !s->cacheItem) return s;
    return nullptr;
}

// The item must not be null, because an empty slot would match it.
PlateStack* Plate::StackOf(const Item* item) const {
    for (PlateStack* s : stacks)
        if (s->item == item) return s;
    return nullptr;
}

void Plate::RemoveItem(Item* item) {
    PlateStack* s = StackOf(item);
    if (!s) return;
    s->RemoveItem();
    item->transform().SetParent(nullptr, true);
    Sort();
}

// One pass from low to high is enough: with slot 0 empty and 2 and 4 filled, 2 moves to 0 first,
// which frees 2 for the item of 4. A low slot with a cacheItem counts as taken.
void Plate::Sort() {
    for (size_t j = 0; j + 2 < stacks.size(); ++j) {
        PlateStack& low = *stacks[j];
        PlateStack& high = *stacks[j + 2];
        if (low.item || low.cacheItem || !high.item) continue;
        Item* moved = high.item;
        low.item = moved;
        high.StopGlide();
        high.cacheItem = nullptr;
        high.item = nullptr;
        high.UnPacked();
        moved->Block(true);
        low.LocalMove();
    }
}

void Plate::RetryItem(Controller& controller) {
    if (isBlock) return;
    for (PlateStack* s : stacks) {
        Item* item = s->item;
        if (!item) continue;
        s->RemoveItem();
        item->transform().SetParent(nullptr, true);
        controller.NewItemState(item, Area::Inventory);
    }
}

void Plate::SetBlock(bool block) {
    if (isBlock == block) return;
    isBlock = block;
    for (PlateStack* s : stacks) {
        s->Block(block);
        s->Packed();
    }
}

void Plate::NewItemForMode(const std::string& itemName) {
    EQ_EXPECT(!stacks.empty() && stacks.front(), "a plate is set up with its stacks");
    PlateStack& first = *stacks.front();
    Item* item = Pool::Spawn(itemName, first.tf->position(), QuatIdentity());
    item->transform().SetParent(tf, true);
    item->Block(true);
    first.item = item;
    LevelManager::Instance()->balance->UpdateState();
}

void Plate::JumpItem() {
    if (isBlock) return;
    for (PlateStack* s : stacks) s->JumpItem();
}

// Unlike RetryItem, this flies nothing to the inventory: the slots just let go of their items.
void Plate::OnReset() {
    SetBlock(false);
    for (PlateStack* s : stacks) s->RemoveItem();
}

void Plate::Update() {
    tf->SetPosition(targetPivotTF->position() - Vector3(0, distance, 0));
}

}  // namespace eq

#include "gameplay/SlotManager.h"

#include "core/Cache.h"
#include "gameplay/LevelManager.h"
#include "platform/Physics.h"
#include "services/GameManager.h"

namespace eq {

namespace {

ContentError LayoutError(const std::string& what) {
    return ContentError("Game/SlotManager", 0, 0, "slot layout: " + what);
}

}  // namespace

void SlotManager::Start() {
    LevelManager::Instance()->OnResetEvent.Add(*this, [this] { OnReset(); });
}

int SlotManager::CountItem() const {
    int n = 0;
    for (const Slot* s : slots)
        if (s->item) ++n;
    return n;
}

// The equipped skin is looked up once and kept, so a later change reaches the row only through
// ChangeRoot. While none is found the lookup is repeated on the next call, and the result is null.
const Prefab* SlotManager::RootData() {
    if (!rootData) rootData = data->GetCurrentRoot();
    return rootData ? rootData->rootGO : nullptr;
}

bool SlotManager::HasLayout(int amount) const {
    if (amount < 1 || amount > static_cast<int>(points.size())) return false;
    const glm::ivec3 c = points[static_cast<size_t>(amount - 1)];
    int total = 0;
    for (int line = 0; line < 3; ++line) {
        const int n = c[line];
        if (n == 0) continue;
        // A line of n slots reads entry n - 2, so 1 has no entry. With four entries, lines of 2 to
        // 5 slots are possible.
        if (n < 2 || n > static_cast<int>(slotPoints.size()) + 1) return false;
        if (static_cast<int>(slotPoints[static_cast<size_t>(n - 2)].slots.size()) < n) return false;
        total += n;
    }
    // InitSlotAmount does not compare this sum; too few slots would be refused only later, by
    // InitializeItem.
    return total >= amount;
}

void SlotManager::InitSlotAmount(int amount) {
    if (amount < 1 || amount > static_cast<int>(points.size()))
        throw LayoutError("no line counts for " + std::to_string(amount) + " items");
    const glm::ivec3 c = points[static_cast<size_t>(amount - 1)];
    for (int line = 0; line < 3; ++line) {
        const int n = c[line];
        if (n == 0) continue;
        if (n < 2 || n > static_cast<int>(slotPoints.size()) + 1)
            throw LayoutError("no line of " + std::to_string(n) + " slots");
        const ListSlot& xs = slotPoints[static_cast<size_t>(n - 2)];
        if (static_cast<int>(xs.slots.size()) < n)
            throw LayoutError("the line of " + std::to_string(n) + " slots is short");
        for (int i = 0; i < n; ++i)
            NewSlot({xs.slots[static_cast<size_t>(i)]->position().x, Y_SLOT_HIDE, index[line]});
    }
}

Slot* SlotManager::NewSlot(const Vector3& position) {
    Slot* slot;
    if (slotPools.empty()) {
        slot = world().Instantiate(slotProto, position, QuatIdentity(), nullptr);
        EQ_EXPECT(slot, "the slot template's root carries a Slot");
        slot->modelGO = nullptr;
        ReplaceModel(*slot);
        slot->transform().SetParent(&transform(), true);
    } else {
        slot = slotPools.front();
        slotPools.pop_front();
        slot->transform().SetPosition(position);
    }
    slots.push_back(slot);
    return slot;
}

// With no root model available the slot is left bare, its modelGO null.
void SlotManager::ReplaceModel(Slot& slot) {
    if (slot.modelGO) world().Destroy(*slot.modelGO);
    slot.modelGO = nullptr;
    if (const Prefab* model = RootData()) slot.modelGO = &world().Instantiate(*model, slot.tf);
}

void SlotManager::InitializeItem(const std::vector<std::string>& items) {
    // Checked before the first spawn, so a refused list takes nothing from the pools. Spare slots
    // are allowed and stay empty.
    if (items.size() > slots.size())
        throw LayoutError(std::to_string(items.size()) + " items for " +
                          std::to_string(slots.size()) + " slots");
    for (size_t i = 0; i < items.size(); ++i) slots[i]->NewItem(items[i]);
}

void SlotManager::ShowAll() {
    const int n = Count();
    // The delays spread over SHOW_TIME: four slots start at 0, 0.25, 0.5 and 0.75 seconds.
    for (int i = 0; i < n; ++i) slots[static_cast<size_t>(i)]->Move(Y_SLOT_SHOW, i * SHOW_TIME / n);
}

void SlotManager::HideAll() {
    const int n = Count();
    // Runs backwards, so the last slot sinks first and the first slot waits longest.
    for (int i = n - 1; i >= 0; --i)
        slots[static_cast<size_t>(i)]->Move(Y_SLOT_HIDE, (n - 1 - i) * SHOW_TIME / n);
}

// The slot stays in the row and counts as empty from now on. An item that no slot holds changes
// nothing.
void SlotManager::RemoveItem(Item* item) {
    for (Slot* s : slots)
        if (s->item == item) {
            s->item = nullptr;
            return;
        }
}

bool SlotManager::IsSlotsEmpty() const {
    for (const Slot* s : slots)
        if (s->item) return false;
    return true;
}

Slot* SlotManager::GetSlotNearest(const Vector3& point) const {
    Slot* best = nullptr;
    float bestDistance = 0;
    for (Slot* s : slots) {
        if (s->item) continue;
        const Vector3 d = s->tf->position() - point;
        // Squared distance gives the same order as true distance and needs no root.
        const float sq = glm::dot(d, d);
        if (!best || sq < bestDistance) {
            best = s;
            bestDistance = sq;
        }
    }
    return best;
}

// Outside play, without a camera or when the ray misses, the answer is the world origin, so
// GetSlotEmptyNearest then picks the empty slot closest to that.
Vector3 SlotManager::GetSlotRayPoint() const {
    if (!GameManager::Instance()->IsState(GameState::GamePlay)) return {0, 0, 0};
    Camera* camera = Cache::CameraMain();
    if (!camera) return {0, 0, 0};
    RaycastHit hit;
    if (Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, Physics::Infinity,
                         SLOT_LAYER))
        return hit.point;
    return {0, 0, 0};
}

Slot* SlotManager::GetSlotEmptyNearest() const {
    return GetSlotNearest(GetSlotRayPoint());
}

void SlotManager::OnReset() {
    // Comes first because it walks slots, which is emptied below.
    HideAll();
    // The items go back to their pools at this same reset. A queued slot still sinking with its
    // old item would drag that object along once the pool hands it to a slot of the next level.
    for (Slot* s : slots) {
        s->item = nullptr;
        slotPools.push_back(s);
    }
    slots.clear();
}

void SlotManager::ChangeRoot(const eq::RootData* newRoot) {
    rootData = newRoot;
    // Queued slots are changed too, since NewSlot reuses them without looking at their model.
    for (Slot* s : slotPools) ReplaceModel(*s);
    for (Slot* s : slots) ReplaceModel(*s);
}

}  // namespace eq

#include "gameplay/PlateStack.h"

#include "gameplay/Balance.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "services/HapticFeedback.h"

namespace eq {

void PlateStack::SetCacheItem(Item* flying) {
    cacheItem = flying;
    flying->MoveJump(tf->position(), [this] { OnLanded(); });
}

void PlateStack::OnLanded() {
    GetItem();
    if (UserData* profile = LevelManager::Instance()->userData)
        HapticFeedback::Play(HapticFeedback::Kind::Landed, *profile);
    LevelManager::Instance()->balance->UpdateState();
    LocalMove();
    plate->Sort();
}

void PlateStack::JumpItem() {
    if (cacheItem && !item) cacheItem->MoveJump(tf->position(), [this] { OnLanded(); });
}

void PlateStack::GetItem() {
    if (cacheItem) {
        item = cacheItem;
        cacheItem = nullptr;
    }
}

void PlateStack::RemoveItem() {
    StopGlide();
    cacheItem = nullptr;
    item = nullptr;
    UnPacked();
}

void PlateStack::StopGlide() {
    if (glide_) StopCoroutine(glide_);
    glide_ = {};
}

void PlateStack::LocalMove() {
    StopGlide();
    if (item) glide_ = StartCoroutine(IEGlide(item, tf->localPosition()));
}

Routine PlateStack::IEGlide(Item* moving, Vector3 target) {
    Ref<Item> alive(moving);
    // The step is fixed from the first frame the clock runs in: a glide that starts while it
    // stands still (an advert on screen) waits for it, rather than creeping at 0 for ever with
    // the item's collider off.
    float step = Time::deltaTime() * 4;
    while (alive && step <= 0) {
        co_await NextFrame();
        step = Time::deltaTime() * 4;
    }
    while (alive && glm::dot(moving->tf->localPosition() - target,
                             moving->tf->localPosition() - target) > 0.004f) {
        moving->tf->SetLocalPosition(MoveTowards(moving->tf->localPosition(), target, step));
        co_await NextFrame();
    }
    Packed();
    if (alive)
        moving->Block(false);
    else
        UnPacked();
    glide_ = {};
}

void PlateStack::Packed() {
    if (meshRenderer) meshRenderer->SetEnabled(true);
}
void PlateStack::UnPacked() {
    if (meshRenderer) meshRenderer->SetEnabled(false);
}
void PlateStack::Block(bool block) {
    if (meshRenderer) meshRenderer->material = block ? block_Mat : free_Mat;
}

}  // namespace eq

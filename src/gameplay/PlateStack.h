// PlateStack — one stacking position of a plate, holding at most one item. Free, reserved (an
// item is flying to it: cacheItem) or occupied (item). Only an occupied stack's item weighs.
#pragma once

#include "platform/Engine.h"

namespace eq {

class Item;
class Plate;

class PlateStack : public Component {
public:
    // ---- Set up with the scene ----
    Plate* plate = nullptr;
    Transform* tf = nullptr;  // where a resting item sits, relative to the plate
    Material free_Mat;        // marker on a free plate
    Material block_Mat;       // marker on a locked plate
    MeshRenderer* meshRenderer = nullptr;

    // ---- State ----
    Item* cacheItem = nullptr;  // flying toward this stack
    Item* item = nullptr;       // landed here

    // Reserves the stack and makes the item jump to it; on landing the balance re-weighs.
    void SetCacheItem(Item* flying);
    // Re-aims a reserved item at where the stack is now.
    void JumpItem();
    void GetItem();
    void SetItem(Item* landed) { item = landed; }
    void RemoveItem();
    // Glides the item into its exact place, then shows the marker.
    void LocalMove();
    void StopGlide();
    void Packed();
    void UnPacked();
    void Block(bool block);

private:
    void OnLanded();
    Routine IEGlide(Item* moving, Vector3 target);

    Coroutine glide_;
};

}  // namespace eq

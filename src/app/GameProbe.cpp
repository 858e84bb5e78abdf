/*
 * Finds the scene's managers once, on construction, and turns the middle of an item's collider
 * into a world point and then into screen pixels.
 */
#include "app/GameProbe.h"

#include "gameplay/CameraMain.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "ui/UI_Game.h"

namespace eq {

GameProbe::GameProbe(World& world) {
    level = world.FindObjectOfType<LevelManager>();
    ui = world.FindObjectOfType<UI_Game>();
    if (auto* cm = world.FindObjectOfType<CameraMain>()) camera = cm->camera;
}

// The box's center is in the item's local space, so TransformPoint carries it into the world.
Vector3 GameProbe::GrabPoint(const Item& item) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(item.box))
        return item.tf->TransformPoint(box->center);
    return item.tf->position();
}

// Needs camera to be set, so check inGame() first.
Vector2 GameProbe::ScreenPoint(const Item& item) const {
    const Vector3 s = camera->WorldToScreenPoint(GrabPoint(item));
    return {s.x, s.y};
}

}  // namespace eq

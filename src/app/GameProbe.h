// GameProbe — what the automation reads of a running game scene without creating anything:
// the managers if the scene has them, the camera the screen positions are taken with, and the
// point on an item a finger should press.
#pragma once

#include "platform/World.h"

namespace eq {

class Camera;
class Item;
class LevelManager;
class UI_Game;

struct GameProbe {
    explicit GameProbe(World& world);

    LevelManager* level = nullptr;
    UI_Game* ui = nullptr;
    Camera* camera = nullptr;  // the camera of CameraMain

    bool inGame() const { return level && ui && camera; }
    // The middle of the item's collider, in the world.
    static Vector3 GrabPoint(const Item& item);
    // Where that point is on the screen (pixels).
    Vector2 ScreenPoint(const Item& item) const;
};

}  // namespace eq

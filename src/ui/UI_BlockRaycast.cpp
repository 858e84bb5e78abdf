#include "ui/UI_BlockRaycast.h"

#include "ui/UI_Static.h"

namespace eq {

namespace {

// The HUD of the running scene, if it has one; none is made for the asking.
UI_Static* Hud(World& world) {
    return world.FindObjectOfType<UI_Static>();
}

}  // namespace

void UI_BlockRaycast::OnEnable() {
    UI_Canvas::OnEnable();
    if (UI_Static* hud = Hud(world())) hud->SetTouchable(false);
}

void UI_BlockRaycast::OnDisable() {
    UI_Canvas::OnDisable();
    if (gameObject().destroyed()) return;
    if (UI_Static* hud = Hud(world())) hud->SetTouchable(true);
}

}  // namespace eq

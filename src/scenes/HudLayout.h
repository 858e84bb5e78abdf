// HudLayout — the HUD as an editor would hold it: the flying coin and star templates, the HUD
// layer with its top bar (settings button at the top left, cash counter at the top right), and
// builders of the small widgets the screens carry (the level strip, the on/off switch).
//
//   +--------------------------------------------+  the HUD layer: the canvas's last child,
//   | (gear)                       [$$ 1250  (+)] |  drawn over every screen; coins and
//   |                                            |  stars fly in its canvas units and land
//   |                                            |  on the counter's icon (stars on the
//   | *  chest (where stars land until the menu   |  menu's chest)
//   |    says where its chest is)                |
//   +--------------------------------------------+
#pragma once

#include "data/UserData.h"
#include "platform/World.h"

namespace eq {

class UI_LevelProgress;
class UI_Static;
class UI_Switch;

namespace templates {
inline constexpr const char* kCashFly = "Prefab/CashFly";
inline constexpr const char* kStarFly = "Prefab/StarFly";
}  // namespace templates

namespace layout {
// The HUD layer's units: two to a canvas unit (the layer is 1440 x 2560 of them, drawn at half
// scale). The coins' and stars' flight is tuned for these: its step and its turn grow at fixed
// rates per frame, and in canvas units a flight that starts within about 600 units of its
// target would mostly circle it before landing; in HUD units only flights shorter than about
// 300 canvas units do.
inline constexpr float kHudUnits = 2;
// Units made at start-up: the largest payout flies 20 coins; more are made if payouts overlap.
inline constexpr int kCashFlyPool = 20;
inline constexpr int kStarFlyPool = 3;
}  // namespace layout

// The coin and star templates.
void RegisterHudTemplates(World& world);

// The HUD layer as the last child of canvas (so it draws over the screens before it), with its
// UI_Static set up; its transform is where the coins and stars live.
UI_Static& BuildHud(World& world, GameObject& canvas, UserData& userData);

// A strip of `cells` level cells, centred in parent, filled the first time it is active.
UI_LevelProgress& BuildLevelProgress(GameObject& parent, UserData& userData, int cells);

// An on/off switch, centred in parent: a track and a knob that slides and changes picture.
UI_Switch& BuildSwitch(GameObject& parent);

}  // namespace eq

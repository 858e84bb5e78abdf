// SkinModels — the skin catalogue and the looks it sells: the balance (beam, pans, stand) and the
// stand under every inventory slot, each built from primitive shapes.
//
// NOTE: the measures below are what the balance is laid out around. The beam's pivot is 7 units
// above the stand's origin; each pan hangs with its hook 3.6 below the beam end, so the pan's
// origin (its top surface) sits 3.6 under the end of the beam.
#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace eq::content {

inline constexpr int kScaleSkins = 7, kRootSkins = 7;

struct SkinInfo {
    std::string name;
    std::string avatar;  // the shop icon's picture name, e.g. "Skin/Scale_2"
    int cost;            // price in cash
    int ads;             // rewarded videos that unlock it instead
};

// Index 0 is owned from the start (free). Scale skins: Wood, Silver, Gold, then four more.
const std::vector<SkinInfo>& ScaleSkins();
// Root skins: Wood, Woody, then five more.
const std::vector<SkinInfo>& RootSkins();

// Each builder puts the parts under root and throws ContentError for a skin out of range.
// The beam: a bar along x from -3.2 to +3.2 through the pivot (the origin), a hub at the pivot,
// end caps at x = +-3.0. It turns about z.
void BuildScaleBeam(GameObject& root, int skin);
// One pan: a dish about 2.6 wide whose top surface is at y = 0, strings from its rim up to a
// hook whose top is at (0, 3.6, 0).
void BuildScalePan(GameObject& root, int skin);
// The stand: a foot on the ground (y = 0) and a post rising to the pivot at (0, 7, 0), set back
// to z = +0.3 so it shows behind the beam's hub.
void BuildScaleLine(GameObject& root, int skin);
// The stand under one slot: about 1.3 x 1.3, top surface at y = 0, hanging down to about -0.35.
void BuildRootStand(GameObject& root, int skin);

}  // namespace eq::content

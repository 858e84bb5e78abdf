// ItemModels — the look of every item kind, built from primitive shapes.
//
// Each item template holds one "Model" object with all the shapes under it. The parts are laid
// out by hand at a natural size, then the whole model is fitted into the slot's box: centred on
// the root in x and z, its lowest point on y = 0, no side longer than kItemFit. The collider box
// reported back is that fitted box with a little margin, so a touch near the edge still picks
// the item up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/MathUtil.h"

namespace eq::content {

// The longest side a fitted model may have.
inline constexpr float kItemFit = 0.85f;

struct ItemModelInfo {
    Vector3 boxCenter;  // the collider box around the model, in the item root's space
    Vector3 boxSize;
    bool idle = false;     // the model carries an idle Animation
    bool fixAnim = false;  // the animated part should snap back to rest when the item leaves the
                           // inventory (its animation moves it, not only turns it)
};

// The item kinds that have a model, in a fixed order.
const std::vector<std::string>& ItemModelNames();

// Builds the named item's model under root: one child "Model" at the root's origin holding all
// the parts, with an Animation on it for the idle ones. The model faces -z, toward the camera.
// Throws ContentError ("Item/<name>") for a name without a model.
ItemModelInfo BuildItemModel(GameObject& root, std::string_view name);

}  // namespace eq::content

// ModelPortrait — paints a model built of primitive shapes (a skin's balance, a slot stand) as a
// picture: softly lit, outlined, seen from a little above and to one side, on a soft shadow.
// The shop's icons are painted from the very models the skins put on the balance, so a model
// that changes changes its icon with it.
//
// NOTES
//   The painter is a small z-buffered rasteriser of the primitives' triangles (the shapes of
//   MeshRenderer.h, tessellated here), drawn at a few samples per pixel and filtered down. Lines
//   are drawn where a part meets the background or stands clearly in front of another part.
//   Translucent materials are drawn opaque; an icon is too small for that to matter.
#pragma once

#include "platform/GameObject.h"
#include "platform/Picture.h"

namespace eq::content {

struct PortraitView {
    float yawDeg = -20;     // turns the model about its upright axis
    float pitchDeg = 20;    // how far the view looks down on it
    float margin = 0.06f;   // share of the picture's size kept clear on each side
    int supersample = 2;    // samples per pixel along each axis
    bool shadow = true;     // a soft shadow on the ground under the model
    float shadowWidth = 1;  // the shadow's width as a share of the model's
};

// Paints every active MeshRenderer under root (root's own transform is the origin) over the
// picture, scaled to fit it.
void PaintModelPortrait(const GameObject& root, const PortraitView& view, Picture& picture);

}  // namespace eq::content

// Canvas — the root of a user-interface tree: it maps canvas units to screen pixels.
//
// The game is laid out on a portrait reference canvas of 720 x 1280 units. The canvas object
// sits at the middle of the screen with a uniform scale of scaleFactor(), the largest that keeps
// the whole reference rectangle visible, and its rect is the whole screen in those units: the
// reference size one way and more the other way on a screen of another shape. World positions
// below a canvas are therefore pixels (y up), local ones canvas units.
//
//   screen 1080 x 2400 (taller than 9:16)       scale = min(1080 / 720, 2400 / 1280) = 1.5
//   +-----------+ - - the canvas rect: 720 x 1600 units, the whole screen, so a layer that
//   |           |     fills it covers the screen and a widget anchored at the top edge sits at
//   |+---------+|     the screen's top edge
//   || 720 x   ||  the reference rect, 1080 x 1920 pixels, centred: what a 9:16 screen shows
//   || 1280    ||
//   |+---------+|
//   |           |
//   +-----------+
//
// The canvas carries a RectTransform (added on Awake when missing). It fits itself on Awake,
// before the pointer is routed and in every LateUpdate, so a resized window keeps it centred
// and scaled; when its rect changes size, its children keep their anchored positions
// (RectTransform::Reanchor). The SafeArea and CoverScreen components of the tree are fitted
// after it.
//
// NOTE: only a root canvas (one with no canvas above it) fits and sorts; a canvas inside
// another canvas's tree is drawn as part of that tree.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/MathUtil.h"

namespace eq {

class World;

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    // Canvases draw in increasing order, ties in creation order; higher ones are on top and
    // take touches first.
    int sortingOrder = 0;

    // Pixels per canvas unit on the running World's screen.
    float scaleFactor() const;
    // The scale factor for a screen of that size (0 for a screen with no area).
    static float ScaleFactorFor(int screenWidth, int screenHeight);
    // Centres and scales the canvas on the screen and makes its rect the screen's; a screen with
    // no area (a minimised window) keeps the last fit.
    void Fit();
    // Whether no canvas lies above this one in the object tree.
    bool isRootCanvas() const;

    // The World's enabled canvases on active objects, sorted in place by sortingOrder, then
    // creation; nested canvases are listed too. Allocates nothing once the list has grown.
    static const std::vector<Canvas*>& Sorted(World& world);
    // The canvas rect's size on a screen of that size (the reference size on no screen).
    static Vector2 SizeFor(int screenWidth, int screenHeight);
    // Fits every root canvas of the World, then its safe areas and full-screen layers.
    static void FitAll(World& world);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace eq

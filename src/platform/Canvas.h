// Canvas — the root of a user-interface tree: it maps canvas units to screen pixels.
//
// The game is laid out on a portrait reference canvas of 720 x 1280 units. The canvas object
// sits at the middle of the screen with a uniform scale of scaleFactor(), the largest that keeps
// the whole reference rectangle visible; a screen of another shape shows extra room outside it.
// World positions below a canvas are therefore pixels (y up), local ones canvas units.
//
//   screen 1080 x 2400 (taller than 9:16)       scale = min(1080 / 720, 2400 / 1280) = 1.5
//   +-----------+
//   |   extra   |
//   |+---------+|  the reference rect, 1080 x 1920 pixels, centred
//   ||  720 x  ||
//   ||  1280   ||
//   |+---------+|
//   |   extra   |
//   +-----------+
//
// The canvas carries a RectTransform of the reference size (added on Awake when missing), so
// children anchor to the reference rectangle. It fits itself on Awake, before the pointer is
// routed and in every LateUpdate, so a resized window keeps it centred and scaled.
//
// NOTE: only a root canvas (one with no canvas above it) fits and sorts; a canvas inside
// another canvas's tree is drawn as part of that tree.
#pragma once

#include <vector>

#include "platform/Component.h"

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
    // Centres and scales the canvas on the screen; a screen with no area (a minimised window)
    // keeps the last fit.
    void Fit();
    // Whether no canvas lies above this one in the object tree.
    bool isRootCanvas() const;

    // The World's enabled canvases on active objects, sorted in place by sortingOrder, then
    // creation; nested canvases are listed too. Allocates nothing once the list has grown.
    static const std::vector<Canvas*>& Sorted(World& world);
    // Fits every root canvas of the World.
    static void FitAll(World& world);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace eq

// CoverScreen — keeps its object's rect over the whole screen, a little beyond every edge,
// whatever its parent's rect, scale or motion: the dark layer behind a pop-up, a catcher that
// takes every touch. A pop-up's root that pops in from a smaller size, or a screen laid out in
// the safe area, still has a dimmer that covers the screen edge to edge from the first frame.
//
// It is fitted with the canvas (Canvas::FitAll, before the pointer is routed) and in its own
// LateUpdate, after the motions of the frame.
//
// NOTE: the parent is taken to be unrotated, as every layer of the game is.
#pragma once

#include "platform/ScreenFitted.h"

namespace eq {

class CoverScreen : public ScreenFitted<CoverScreen> {
public:
    // How far beyond each edge of the screen the rect reaches, as a share of the screen's size.
    static constexpr float kMargin = 0.01f;

    void Fit();
};

}  // namespace eq

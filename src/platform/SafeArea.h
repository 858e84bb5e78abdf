// SafeArea — keeps its object's rect on the screen's safe area, the screen less its insets
// (Screen::safeArea), so whatever is laid out inside it stays clear of a notch, rounded corners
// and the home bar on every screen shape.
//
// The game puts one on each layer that holds controls (the screens and the HUD); what must
// cover the whole screen behind them (a pop-up's dimmer, a touch catcher) uses CoverScreen.
//
//   +--------------+ screen (the canvas rect)
//   |##############| top inset
//   |+------------+|
//   ||  SafeArea  || the object's rect, in its parent's space, over its own scale
//   |+------------+|
//   |##############| bottom inset
//   +--------------+
//
// It is fitted with the canvas (Canvas::FitAll, before the pointer is routed) and in its own
// LateUpdate; when its rect changes, its children keep their anchored positions.
//
// NOTE: the parent is taken to be unrotated, as every layer of the game is.
#pragma once

#include "platform/ScreenFitted.h"

namespace eq {

class SafeArea : public ScreenFitted<SafeArea> {
public:
    void Fit();
};

}  // namespace eq

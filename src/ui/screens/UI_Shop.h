// UI_Shop — the skin shop.
//
// NOTE: so far the screen is its class with the base steps only; its layout and behaviour come
// with the screens' own work. The operations other code already calls are here.
#pragma once

#include "ui/UI_Canvas.h"

namespace eq {

class UI_Shop : public UI_Canvas {};

}  // namespace eq

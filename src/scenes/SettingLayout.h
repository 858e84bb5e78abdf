// SettingLayout — the templates of the settings pop-up (sound switch, version, home and try again) and the rating pop-up.
#pragma once

#include "platform/World.h"

namespace eq {

class UI_Setting;
class UI_RateUs;

// Each fills its pop-up's template root (already stretched over the screen, with its Animator
// and CanvasGroup) and binds its buttons.
void LayoutSetting(World& world, GameObject& root, UI_Setting& screen);
void LayoutRateUs(World& world, GameObject& root, UI_RateUs& screen);

}  // namespace eq

// SettingLayout — the templates of the settings pop-up (sound switch, version, home and try again
// or the save code), the save code pop-up and the rating pop-up.
#pragma once

#include "platform/World.h"

namespace eq {

class UI_Setting;
class UI_RateUs;
class UI_SaveCode;

// Each fills its pop-up's template root (already stretched over the screen, with its Animator
// and CanvasGroup) and binds its buttons.
void LayoutSetting(World& world, GameObject& root, UI_Setting& screen);
void LayoutRateUs(World& world, GameObject& root, UI_RateUs& screen);
void LayoutSaveCode(World& world, GameObject& root, UI_SaveCode& screen);

}  // namespace eq

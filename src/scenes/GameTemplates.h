// GameTemplates — every template the game scene copies, registered under its resource path:
//   "Item/<kind>"            one per item kind: the model, its collider, its magnifier
//   "Prefab/Slot"            one inventory slot (its stand comes from the root skin)
//   "Prefab/Magnifier"       the weight label            "Prefab/Mess"  a floating message
//   "Prefab/Confetti"        the win effect
//   "Skin/Scale_<i>/Beam|Pan|Line", "Skin/Root_<i>"   the skins' models
//   "UI/<template name>"     one per screen that a flow opens
#pragma once

#include "platform/World.h"

namespace eq {

void RegisterGameTemplates(World& world);

namespace templates {
inline constexpr const char* kSlot = "Prefab/Slot";
inline constexpr const char* kMagnifier = "Prefab/Magnifier";
inline constexpr const char* kMess = "Prefab/Mess";
inline constexpr const char* kConfetti = "Prefab/Confetti";
}  // namespace templates

}  // namespace eq

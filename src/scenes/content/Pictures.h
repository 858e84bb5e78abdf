// Pictures — every picture the game shows, painted by its own code: the sky, the eighteen
// landscapes, the cloud sets, the skins' shop icons, the weight label's badge and the kit of
// panels, buttons and icons the screens are built from.
//
// Painting is lazy: registering costs nothing, and each picture is painted the first time it is
// loaded (Resources::LoadPicture), so headless runs never paint.
//
// Sizes:
//   "BG/<Landscape>"  640 x 256, the proportions of the 60 x 24 quad behind the balance; the top
//                     rows are transparent so the tinted sky shows through
//   "BG/Sky"          16 x 256, opaque, white at the horizon to grey-white at the top
//   "Cloud/<Set>_<n>" 256 x 144, about the proportions of a cloud quad (1.8 : 1)
//   "Skin/..."        160 x 160, the skin's model
//   "UI/..."          128 x 128 icons and panels (a few differ: see the entries in KitPictures.cpp)
//   "Loading/Balance" the loading screen's balance, 256 x 256
#pragma once

#include <string>
#include <vector>

#include "platform/Resources.h"
#include "scenes/content/PicturePainter.h"

namespace eq::content {

// Registers a painter for every picture name the game uses.
void RegisterPictures(Resources& resources);

// The balance as the game's emblem: a beam on its post over two level plates, in a 128-unit box
// (over the painter's whole width), shrunk about its middle by inset. The loading screen and the
// home-screen icons draw it.
void PaintBalanceEmblem(PicturePainter& painter, float inset = 1);

// The user-interface kit, in the order of the table: panels, buttons, bars, icons, rewards.
const std::vector<std::string>& KitPictureNames();

}  // namespace eq::content

// Themes — the background of the game scene, one theme for every ten levels: the sky's colour,
// the background picture and where it stands, the pictures of the four cloud groups and the
// colour of the ground.
//
// Pictures are names only; the renderer draws each one from its name. PictureNames() is the
// list of every name the themes and the skin icons use, for the renderer to know them all.
#pragma once

#include <string>
#include <vector>

#include "data/BGData.h"
#include "platform/Color.h"
#include "platform/MathUtil.h"

namespace eq::content {

// A background theme (bgPoint: where the picture stands, behind the balance) and its ground.
struct ThemeInfo : BGData {
    // The ground in front of the picture: the colour of the picture's foreground, so the two
    // meet without a seam.
    Color ground;
};

// The theme that shows the background picture of that name, or nullptr.
const ThemeInfo* ThemeOfPicture(const std::string& bgSpr);

// Theme i is shown from level 10 * i; the last one stays on after it. Theme 0 is the one the
// scene is built showing.
const std::vector<ThemeInfo>& Themes();

// Every picture name the themes and the skin icons refer to, each once, in first-use order.
const std::vector<std::string>& PictureNames();

}  // namespace eq::content

// SpriteRenderer — draws a picture on a quad in the scene (the sky, the background, clouds).
//
// Pictures are named ("BG/Hills"); the game draws them itself, so a name is all the scene holds.
// The quad lies in the object's x-y plane facing -z, size units wide and high at scale 1.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/MathUtil.h"

namespace eq {

class SpriteRenderer : public Component {
public:
    std::string sprite;  // the picture's name; empty draws a plain quad in color
    Color color;         // tint
    Vector2 size{1, 1};
    int sortingOrder = 0;  // higher draws over lower
};

}  // namespace eq

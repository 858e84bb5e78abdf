// Text — a label on a canvas: the magnifier's weight, the floating messages, every caption of
// the screens.
//
// Without a RectTransform the text is drawn at its object's origin, vertically centred there and
// starting at it (Left), centred on it (Center) or ending at it (Right). With one it is aligned
// inside the rect the same three ways, centred vertically, and with wrap it is broken into lines
// at the rect's width.
// An outline of outlineWidth canvas units in outlineColor keeps a label readable over the
// scene.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace eq {

class Text : public Component {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    Color color;
    float fontSize = 36;  // canvas units (pixels of the reference canvas)
    Alignment alignment = Alignment::Center;
    bool wrap = false;
    // A text takes touches over its rect only when asked; most labels let them through.
    bool raycastTarget = false;
    Color outlineColor = Color::clear();
    float outlineWidth = 0;  // canvas units
};

}  // namespace eq

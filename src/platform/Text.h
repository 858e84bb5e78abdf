// Text — a label drawn in screen space at its object's position (pixels, y up).
//
// The user-interface layer builds its widgets on this; the magnifier's weight label and the
// floating messages are Text objects under a canvas.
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
    float fontSize = 36;  // pixels of the reference canvas
    Alignment alignment = Alignment::Center;
};

}  // namespace eq

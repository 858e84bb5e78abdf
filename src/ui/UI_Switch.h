// UI_Switch — an on/off switch (the settings pop-up's sound switch): its knob slides to one end
// of the track and shows the picture of its state. It holds no state of its own.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace eq {

class UI_Switch : public Component {
public:
    enum class SwitchState { On = 0, Off = 1 };

    // ---- Set up with the template ----
    Vector2 switchPosition{0, 0};   // the knob's x: off, on
    Transform* buttonTF = nullptr;  // the knob
    Image* buttonImage = nullptr;
    std::string onSpr;
    std::string offSpr;

    // Shows state; a value that is neither On nor Off changes nothing.
    void SetState(SwitchState state);
};

}  // namespace eq

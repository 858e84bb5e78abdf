/*
 * Chooses the knob's x and picture together from the requested state, then applies each to the
 * part that is set.
 */
#include "ui/UI_Switch.h"

namespace eq {

void UI_Switch::SetState(SwitchState state) {
    float x;
    const std::string* picture;
    switch (state) {
        case SwitchState::Off:
            x = switchPosition.x;
            picture = &offSpr;
            break;
        case SwitchState::On:
            x = switchPosition.y;
            picture = &onSpr;
            break;
        default:
            // Leaves before x and picture are read, since neither has a value here.
            return;
    }
    if (buttonImage) buttonImage->sprite = *picture;
    if (buttonTF) buttonTF->SetLocalPosition({x, 0, 0});
}

}  // namespace eq

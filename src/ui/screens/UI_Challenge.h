// UI_Challenge — the list of challenge levels, opened from the main menu's challenge button: one
// entry (UI_ChallengeItem) per challenge level of the level table, each locked, open or done.
// Tapping an open entry announces that challenge on the event notice, where the player plays
// it again or skips it.
//
// Every opening shows each entry's state as it is now (a challenge reached or won since the
// last opening shows so at once). The close button and the back key close the list.
#pragma once

#include <vector>

#include "data/UserData.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"

namespace eq {

class UI_ChallengeItem;

class UI_Challenge : public UI_Canvas {
public:
    // ---- Set up with the template ----
    UserData* userData = nullptr;

    // Brings every entry up to the profile, then the base registration.
    void Setup() override;
    void BackKey() override { Close(); }

    // The entries placed in the template, in their order.
    std::vector<UI_ChallengeItem*> Items() const;
};

}  // namespace eq

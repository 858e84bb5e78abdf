// UI_Challenge — the list of challenge levels, opened from the main menu's challenge button: one
// entry (UI_ChallengeItem) per challenge level of the level table, each locked, open or done.
// Tapping an open entry announces that challenge on the event notice, where the player plays
// it again or skips it.
//
// Every opening shows each entry's state as it is now (a challenge reached or won since the
// last opening shows so at once). The close button and the back key close the list.
#pragma once

#include <string>
#include <vector>

#include "core/GameUnit.h"
#include "data/UserData.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"

namespace eq {

class UI_ChallengeItem;

class UI_Challenge : public UI_Canvas {
public:
    // ---- Set up with the template ----
    UserData* userData = nullptr;
    TemplateRef<GameUnit> messUnit;  // the floating message (UI_Mess)

    // Brings every entry up to the profile, then the base registration.
    void Setup() override;
    void BackKey() override { Close(); }

    // A locked entry's answer to a tap: the floating message names the level that opens it.
    void ShowLocked(int level);
    // "UNLOCKS AT\nLEVEL 31": the list opens a challenge once the level after it is reached.
    static std::string LockedMess(int level);

    // The entries placed in the template, in their order.
    const std::vector<UI_ChallengeItem*>& Items() const { return items; }

    std::vector<UI_ChallengeItem*> items;  // the entries, set with the template
};

}  // namespace eq

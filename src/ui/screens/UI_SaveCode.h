// UI_SaveCode — the save code pop-up, opened from the settings over the main menu: it shows the
// profile as a save code, copies it or keeps it as a file, and loads a profile from a code on the
// clipboard or in a file.
//
// A code read is checked whole first and only said back ("This code holds LEVEL 25 ..."): the
// profile changes when the player confirms with LOAD, and a refused code changes nothing. LOAD
// replaces the stored profile in one write and brings the game back to the main menu at the
// new profile's level, with its skins, cash and stars. It is offered only while nothing but the
// main menu lies under the settings (no level, no payout screen, no shop): the one place where
// nothing of the old profile is still being played or paid.
#pragma once

#include <string>

#include "data/Data.h"
#include "data/SaveCode.h"
#include "data/UserData.h"
#include "platform/SaveTransfer.h"
#include "ui/UI_Canvas.h"

namespace eq {

class UI_SaveCode : public UI_Canvas {
public:
    // ---- Set up with the template ----
    UserData* userData = nullptr;
    Data* data = nullptr;
    Text* codeTxt = nullptr;       // the profile's code, a few groups a line
    Text* messageTxt = nullptr;    // what the last action did, or why a code was refused
    GameObject* loadGO = nullptr;  // LOAD: shown while a checked code waits for the player's yes
    // Groups of the code on one line of codeTxt.
    int groupsPerLine = 3;

    void Setup() override;
    void BackKey() override { Close(); }
    void Close() override;

    // ---- Button handlers ----
    void CopyButton();
    void SaveFileButton();
    void PasteButton();
    void OpenFileButton();
    // Replaces the profile with the checked code and goes back to the main menu.
    void LoadButton();

    // The code shown (the profile's as of the last action) and the one waiting for LOAD.
    const std::string& shownCode() const { return code_; }
    const std::string& pendingCode() const { return pending_; }
    // Whether only the main menu lies under the settings and this pop-up (a load is safe).
    bool OverMenuOnly() const;

protected:
    void Update() override;

private:
    void Received(const SaveTransfer::Received& answer);
    // The profile's code as it is now, shown.
    void ShowCode();
    void Say(const std::string& message);
    SaveCode::Shape Shape() const;

    std::string code_;
    std::string pending_;
};

}  // namespace eq

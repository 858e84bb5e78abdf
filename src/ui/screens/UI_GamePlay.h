// UI_GamePlay — the screen shown while a level is played: the level number, and the two bonuses,
// skipping the level and the magnifier that shows every item's weight for the rest of the level.
//
// A magnifier the player owns pays for the magnifier; otherwise, and always for the skip, an
// advert does (ShowRewardedVideo), which pays only while the level that asked is still shown.
//
// The screen stays (IsDestroyOnClose false) and is prepared again for every level, so Setup puts
// the magnifier button back where the template placed it and starts its idle pulse again after
// a level on which it slid away.
//
// NOTE: the root takes no touches; only the two buttons do, so the items below can be dragged
// while the screen is open.
#pragma once

#include "data/UserData.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"

namespace eq {

class UI_GamePlay : public UI_Canvas {
public:
    // ---- Set up with the template ----
    UserData* userData = nullptr;
    Text* levelTxt = nullptr;
    GameObject* magnifierVideoGO = nullptr;  // the advert badge: an advert pays for the magnifier
    Text* magnifierAmountTxt = nullptr;      // magnifiers owned
    RectTransform* magRTF = nullptr;         // the magnifier button's rect; slid aside after use
    GameObject* skipGO = nullptr;
    GameObject* magGO = nullptr;
    Animator* anim = nullptr;  // the magnifier button's idle animation

    // ---- State ----
    bool magnifier = false;  // the magnifier has been used on this level

    // Shows the level number and which bonuses this level offers; the magnifier button is back
    // in place with its idle animation.
    void Setup() override;
    // Opens the settings pop-up.
    void BackKey() override;
    // Shows and hides the screen without the click sound.
    void Open() override;
    void Close() override;
    // The level's screen is a base screen: opening it closes the pop-ups left open under it.
    bool IsBase() const override { return true; }

    // ---- Button handlers ----
    // Skips the level once an advert has been watched.
    void SkipButton();
    // Shows every item's weight, paid by an owned magnifier or by an advert; once per level.
    void MagnifierButton();

private:
    // What the adverts pay, while the opening of this screen that asked for them is shown (a
    // level later, or after Home, they pay nothing).
    void MagnifierPaid();
    void SkipPaid();
    // Slides the magnifier button 200 units to the right over 20 frames.
    Routine IEActionMagnifier();

    // Shows the weights and sends the used button away.
    void UseMagnifier();

    bool haveMagHome_ = false;
    Vector2 magHome_{0, 0};  // the magnifier button's anchored position in the template
};

}  // namespace eq

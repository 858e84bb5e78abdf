// UI_Canvas — the base of every screen: the four steps each screen goes through.
//
//   Setup   prepare the contents (base: join the back stack, register the back action once)
//   BackKey what the back key does while this screen is on top (base: nothing)
//   Open    show (base: click sound, activate, guard its taps)
//   Close   hide (base: click sound, leave the back stack, deactivate, destroy if so set, guard
//           the taps of the screens it uncovers)
//
// The tap guard: a screen that has just appeared, or that a closing screen has just uncovered,
// takes no tap for kTapGuard seconds, so the second tap of a quick double tap (COLLECT, then the
// menu's TAP TO START under the same finger) is not taken by a screen the player has not seen.
//
// Where a screen stands among the others (UI_Game): a base screen (IsBase: the main menu, the
// gameplay screen) closes, when it opens, whatever is left open under it, but for the screens
// that say they ride over it (RidesOver), which are raised over it.
//
// A bonus paid by a rewarded video goes through ShowRewardedVideo: the reward is a member of the
// screen, run only while the opening that asked for it is still shown.
#pragma once

#include "core/Cache.h"
#include "platform/Engine.h"
#include "services/AdsManager.h"

namespace eq {

class UI_Canvas : public Component {
public:
    bool IsDestroyOnClose = false;  // set per template

    // Real seconds a screen takes no tap after it appears or is uncovered.
    static constexpr float kTapGuard = 0.3f;

    virtual void Setup();
    virtual void BackKey() {}
    virtual void Open();
    virtual void Close();

    // A base screen: one of the places of the game (the menu, the level) rather than a pop-up
    // over one. Base: no.
    virtual bool IsBase() const { return false; }
    // Whether this open screen stays, raised, over a base screen that opens (rather than being
    // closed). Base: no.
    virtual bool RidesOver(const UI_Canvas& /*base*/) const { return false; }

    // How many times the screen has been prepared. An advert continuation runs later, on the
    // advert manager: it remembers the opening that asked for it and acts only while that same
    // opening is still on screen (a video closed early leaves its continuation pending, and a
    // later advert may start it long after the player went on).
    int opening() const { return opening_; }
    bool IsStillOpen(int opening) const;
    // Its buttons take no tap for kTapGuard seconds.
    void GuardTaps();

protected:
    // The rewarded-video pattern for a bonus of this screen: a rewarded video, else an
    // interstitial, else nothing (false). In the frame the advert pays, `reward` runs on this
    // screen, only if the opening that asked is still shown: a video closed early leaves its
    // continuation pending, and a later advert may start it long after the player went on;
    // then it pays nothing. What the video earned is in the profile in the frame it is earned,
    // so nothing comes between the video and its pay: no close, no second bonus, no reset, no
    // game ended (the coins only show it). The screen must be kept after it closes.
    //
    //     ShowRewardedVideo(&UI_Shop::PayVideo);
    template <class Screen>
    bool ShowRewardedVideo(void (Screen::*reward)()) {
        Screen* self = static_cast<Screen*>(this);
        const Ref<Screen> screen(self);
        const int asked = opening();
        return AdsManager::Instance()->ShowRewarded(
            [screen, asked, reward] { return IERewarded(screen, asked, reward); });
    }

    void OnEnable() override;

    Animator* anim_ = nullptr;  // the screen's animation, found on its first activation

private:
    // The continuation ShowRewardedVideo hands to the advert manager.
    template <class Screen>
    static Routine IERewarded(Ref<Screen> screen, int asked, void (Screen::*reward)()) {
        Screen* self = screen.get();
        if (self && self->IsStillOpen(asked)) (self->*reward)();
        co_return;
    }

    bool looked_ = false;
    int opening_ = 0;
};

}  // namespace eq

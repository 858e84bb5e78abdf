// UI_Canvas — the base of every screen: the four steps each screen goes through.
//
//   Setup   prepare the contents (base: join the back stack, register the back action once)
//   BackKey what the back key does while this screen is on top (base: nothing)
//   Open    show (base: click sound, activate)
//   Close   hide (base: click sound, leave the back stack, deactivate, destroy if so set)
#pragma once

#include "platform/Engine.h"

namespace eq {

class UI_Canvas : public Component {
public:
    bool IsDestroyOnClose = false;  // set per template

    virtual void Setup();
    virtual void BackKey() {}
    virtual void Open();
    virtual void Close();

    // How many times the screen has been prepared. An advert continuation runs later, on the
    // advert manager: it remembers the opening that asked for it and acts only while that same
    // opening is still on screen (a video closed early leaves its continuation pending, and a
    // later advert may start it long after the player went on).
    int opening() const { return opening_; }
    bool IsStillOpen(int opening) const;

protected:
    void OnEnable() override;

    Animator* anim_ = nullptr;  // the screen's animation, found on its first activation

private:
    bool looked_ = false;
    int opening_ = 0;
};

}  // namespace eq

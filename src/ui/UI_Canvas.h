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

protected:
    void OnEnable() override;

    Animator* anim_ = nullptr;  // the screen's animation, found on its first activation

private:
    bool looked_ = false;
};

}  // namespace eq

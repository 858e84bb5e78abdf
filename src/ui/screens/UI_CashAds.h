// UI_CashAds — the cash-for-video offer: each rewarded video pays 2000 cash, in 4 coins that fly
// from the offer's cash picture to the counter. The HUD's cash counter and the shop (when a skin
// costs more than the player has) open it.
//
// The offer stays open after paying and can be used again for as many videos as the service
// provides; the close button and the back key close it. The last coin of each payout raises the
// cash-changed event, so an open shop or menu brings its notices up to date.
//
// NOTE: the video's continuation runs on AdsManager, after the advert, and acts on this screen;
// the screen is kept between openings (never destroyed on close) so it is still there. A
// continuation from an earlier showing (a video closed early and started later by some other
// advert) finds the screen closed or prepared again and pays nothing.
#pragma once

#include "data/UserData.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"

namespace eq {

class UI_CashAds : public UI_Canvas {
public:
    static constexpr int kCash = 2000;  // a video's pay
    static constexpr int kCashCoins = 4;

    // ---- Set up with the template ----
    UserData* userData = nullptr;
    Transform* cashTF = nullptr;  // the coins fly from here

    void Setup() override;
    void BackKey() override { UI_Canvas::Close(); }

    // ---- Button handlers ----
    // After a rewarded video (or, failing that, an interstitial): 2000 cash in 4 coins. Without
    // any advert it does nothing.
    void AdsButton();

private:
    // What a watched video pays, while the opening that asked for it is shown.
    void VideoPaid();
};

}  // namespace eq

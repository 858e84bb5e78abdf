// UI_GetNowOnlyChance — the one-time skin offer: a preview of the next skin the player would
// get, granted at once for a rewarded video; a way to decline shows 4 s after the offer opens.
//
// The main menu opens it on level index 7, 12, 17 ..., once per index. The preview is the skin
// the reward pick would grant next (the same unlock order as every other door), so the skin the
// video grants is the one the player saw. With every skin owned the preview shows the
// "nothing left" picture and the video pays 1500 cash instead.
//
//   Setup         the preview; the decline control hidden, shown 4 s later
//   GetNowButton  after the video: the skin is granted and equipped at once, the prize plays
//                 its "open" animation and shows after 0.7 s; a cash prize pays 0.3 s later
//   ClaimButton   closes (also the back key); closing stops a reveal still under way
//
// The offer is taken once per opening: after the video its button goes, so a second video
// cannot grant a second skin.
//
// NOTE: the video's continuation runs on AdsManager, after the advert, and acts on this screen;
// the screen is kept between openings (never destroyed on close) so it is still there. A
// continuation from an earlier showing (a video closed early and started later by some other
// advert) finds the screen closed or prepared again and grants nothing.
#pragma once

#include <string>

#include "data/ItemData.h"
#include "data/UserData.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"

namespace eq {

class UI_GetNowOnlyChance : public UI_Canvas {
public:
    static constexpr const char* ANIM = "open";           // the prize's opening
    static constexpr const char* Anim_Idle = "idle";      // the prize at rest, before any opening
    static constexpr const char* Anim_Reveal = "reveal";  // the prize pops in once shown
    static constexpr float kLostItDelay = 4.0f;           // until the decline control shows
    static constexpr float kRevealDelay = 0.7f;           // from "open" to the prize shown
    static constexpr float kPayDelay = 0.3f;              // then until a cash prize pays
    static constexpr int kCash = 1500;                    // the prize when no skin is left
    static constexpr int kCashCoins = 4;

    // ---- Fields: the template sets the references and pictures; (code) marks the rest ----
    UserData* userData = nullptr;
    Animator* anim = nullptr;        // plays the prize's opening
    Image* itemImg = nullptr;        // the prize: the preview, then what was granted
    std::string sprite;              // the picture of the prize actually granted (code)
    std::string cashSpr;             // the cash prize
    std::string nothingSpr;          // the preview when no skin is left to offer
    GameObject* lostItGO = nullptr;  // the decline control, shown 4 s after opening
    GameObject* getNowGO = nullptr;  // the offer's own button; gone once the offer is taken

    // Shows the skin on offer (without granting it) and starts the wait for the decline.
    void Setup() override;
    void Open() override;
    void BackKey() override { Close(); }
    // Stops the pending steps (the decline's wait, a reveal), then closes.
    void Close() override;

    // ---- Button handlers ----
    // After a rewarded video (or, failing that, an interstitial): the skin on offer is granted
    // and revealed, or 1500 cash when none is left. Without any advert it does nothing.
    void GetNowButton();
    // Declines the offer, or leaves once it is taken.
    void ClaimButton() { Close(); }

private:
    Routine IEShowLostIt();
    // The prize shown, then the cash paid when it is cash.
    Routine IEActive();
    // Shows the cash prize and pays it, once: the video was watched for it, so closing during
    // the reveal pays at once rather than not at all.
    void PayCash();

    bool cashPending_ = false;  // a cash prize granted and not yet paid
    // What the video grants, once, while the offer that asked for it is shown.
    void VideoPaid();
};

}  // namespace eq

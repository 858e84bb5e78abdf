// UI_ChestItem — one face-down card of the chest. A tap, while the player holds the 10 stars a
// card costs, opens it: the chest grants the prize and the card turns to show it.
//
//   tap        the chest's OpenCard grants a skin (or, with every skin owned, nothing: the card
//              becomes a cash card); the button is disabled and "active" turns the card
//   + 0.7 s    the prize's picture shows on the card
//   + 1.0 s    a cash card's 1500 cash, in the profile since the tap, fly from the card in 4 coins
//
// The card stays opened until the chest opens again (OnInit turns it face down). The chest
// stops the card's routine when it closes; a cash card still turning then shows its coins at
// once.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace eq {

class UI_Chest;

class UI_ChestItem : public Component {
public:
    static constexpr const char* ANIM = "active";  // the trigger that turns the card
    static constexpr int kCashPrize = 1500;        // what a cash card pays
    static constexpr int kCashCoins = 4;           // in this many coins
    static constexpr float kTurnTime = 0.7f;       // seconds until the prize shows
    static constexpr float kPayTime = 0.3f;        // then seconds until a cash card pays

    // ---- Fields: the template sets the references and the cash picture; (code) marks the rest
    UI_Chest* chest = nullptr;
    Animator* anim = nullptr;
    Image* itemImg = nullptr;            // shows the prize once the card has turned
    Button* button = nullptr;            // the card's button
    CanvasGroup* canvasGroup = nullptr;  // the card's opacity, set by the chest
    std::string sprite;                  // the prize's picture (code)
    std::string cashSpr;                 // the picture of a cash prize
    std::string backSpr;                 // the picture of a face-down card

    // ---- Button handler ----
    // Opens the card when the player has 10 stars; with fewer the tap does nothing.
    void OnClick();

    // Whether the card has been opened (its button no longer takes taps).
    bool opened() const { return button && !button->interactable; }
    // Face down again: the button takes taps, the face-down picture, full opacity. The card's
    // turn goes back with the card's activation (its Animator's entry state).
    void OnInit();
    // Stops the card's reveal; a cash card still turning pays at once, since its stars are
    // already spent.
    void OnClose();

private:
    Routine IEOpen();
    // Shows the cash prize and flies its coins, once.
    void PayCash();

    bool cashPending_ = false;  // a cash card opened whose coins have not flown
};

}  // namespace eq

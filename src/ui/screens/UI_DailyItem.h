// UI_DailyItem — one day slot of the daily gift, and DailyItem, the prize a claim hands it.
//
// A slot is claimed (its prize shown), current (highlighted, its button the only one that takes
// a tap) or still to come (as the template lays it out). Claiming the current slot:
//
//   tap        the gift screen grants the prize (GetNewItem); the button is disabled and
//              "active" turns the slot
//   + 0.7 s    the slot shows the prize's picture and amount, and its claimed mark
//   + 1.1 s    the prize's payout, if it has one (cash flying from the slot)
//
// If the gift screen closes before the payout, the slot pays at once (Settle): a claimed day is
// never lost.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/Engine.h"

namespace eq {

class UI_DailyGift;

// The prize of a claimed day: its picture, the cash shown (0 for a skin) and what pays it once
// the slot has shown it (none for a skin, which is granted at once).
struct DailyItem {
    std::function<void()> actionDone;
    std::string sprite;
    int amount = 0;

    DailyItem() = default;
    DailyItem(std::string sprite, int amount, std::function<void()> actionDone = {})
        : actionDone(std::move(actionDone)), sprite(std::move(sprite)), amount(amount) {}
};

class UI_DailyItem : public Component {
public:
    static constexpr const char* Anim_Name = "active";           // the slot turns
    static constexpr const char* Anim_Highlight = "hightlight";  // the current slot pulses
    static constexpr float kTurnTime = 0.7f;                     // seconds until the prize shows
    static constexpr float kPayTime = 0.4f;                      // then seconds until it pays

    // ---- Fields: the template sets the references; (code) marks the rest ----
    UI_DailyGift* dailyGift = nullptr;
    Animator* anim = nullptr;
    Image* image = nullptr;              // the slot's picture
    Text* amountTxt = nullptr;           // the cash amount
    CanvasGroup* canvasGroup = nullptr;  // the amount's group: hidden for an amount of 0
    Button* button = nullptr;
    DailyItem buffer;  // the prize claimed (code)
    int id = 0;        // the slot's index (code)
    // The claimed mark, shown with the prize (a look of the template, not of the profile).
    GameObject* checkGO = nullptr;
    // The slot's title ("DAY 3"), and the green "CLAIM" pill that takes its place while the slot
    // waits for its tap, so that the one slot to tap says so.
    Text* titleTxt = nullptr;
    GameObject* claimGO = nullptr;

    // Stores the index; with a picture, the slot also shows it with the amount (hidden when 0)
    // and the claimed mark.
    void Init(int index, const std::string& picture = {}, int amount = 0);
    // The button takes taps or not; the slot enabled is highlighted and labelled "CLAIM".
    void Enable(bool flag);

    // ---- Button handler ----
    // Claims the slot's prize from the gift screen and turns the slot to show it.
    void OnClick();

    // Finishes a claim still turning: the prize shows and pays now. The gift screen calls it
    // when it closes.
    void Settle();

private:
    Routine IEReveal();
    // The prize has been shown and paid (or there is no claim in progress).
    void Finish();

    bool revealing_ = false;  // a claim is turning and has not paid yet
};

}  // namespace eq

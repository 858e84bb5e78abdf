// UI_DailyGift — the daily gift calendar: a row of day slots (UI_DailyItem), one prize a day.
//
//   slot index   0      1     2     3      4     5       6
//   prize        2000   skin  skin  5000   skin  10000   skin
//   coins        4                  10           20
// A skin day grants and equips the next locked skin of the reward pick at once and remembers it
// for the slot ("DailyItem_" + index, its catalogue ID); with every skin owned it pays 5000 in
// 10 coins instead and remembers nothing. The coins fly from the slot.
//
// The slot to claim is the profile's daily count; claiming moves it on, and after the last slot
// it starts again at the first. Slots before it show their prizes as claimed. The close control
// shows 1 s after a claim; the back key does nothing here.
//
// NOTE: the calendar is made afresh on every opening (destroyed on close), so the slots still to
// come show the template's look again once the count has wrapped to the first slot.
#pragma once

#include <string>
#include <vector>

#include "data/Data.h"
#include "data/UserData.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"
#include "ui/screens/UI_DailyItem.h"

namespace eq {

class UI_DailyGift : public UI_Canvas {
public:
    static constexpr float kCloseDelay = 1.0f;  // seconds from a claim to the close control

    // ---- Fields: the template sets them ----
    UserData* userData = nullptr;
    Data* data = nullptr;              // the skin catalogue
    std::vector<UI_DailyItem*> items;  // the day slots, in day order
    std::string cashSpr;               // the picture of a cash prize
    GameObject* closeGO = nullptr;     // the close control

    // Shows the claimed slots and the current one; the close control waits for a claim.
    void Setup() override;
    // Finishes a claim still turning (its prize is paid), stops the close control's wait and
    // closes.
    void Close() override;

    // Shows the slots before the current one as claimed and makes the current one the only
    // slot that takes a tap.
    void InitData();
    // Grants the prize of slot id, moves the daily count on to the next slot and shows the
    // close control a second later. Called by the slot being claimed.
    DailyItem GetNewItem(int id);

    // The slot the count points at: the stored count, or 0 when that is not a slot.
    int CurrentSlot() const;
    // The cash of a cash day (2000, 5000, 10000), 0 on a skin day.
    static int CashOfSlot(int id);
    // How many coins carry a payout of that much cash.
    static int CoinsFor(int cash);

private:
    Routine IEShowClose();
    // A cash prize of that much, paid from the slot's position.
    DailyItem CashPrize(int cash, const UI_DailyItem& slot) const;
};

}  // namespace eq

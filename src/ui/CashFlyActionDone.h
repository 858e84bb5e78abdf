// CashFlyActionDone — the counter of one payout: it runs its first action at the first coin's
// arrival and its done action once every coin of the payout has arrived. The HUD hands counters
// out again (Reset) once no coin of theirs is in flight.
#pragma once

#include <functional>

namespace eq {

class CashFlyActionDone {
public:
    explicit CashFlyActionDone(int amount, std::function<void()> firstAction = {},
                               std::function<void()> doneAction = {});

    int amount;       // arrivals expected
    int count = 0;    // arrivals so far
    int perCoin = 0;  // what each arrival shows on the counter
    std::function<void()> OnFirstActionEvent;
    std::function<void()> OnDoneActionEvent;

    // One arrival. A call after the done action has run runs it again.
    void ActionDone();
    // The counter of a new payout, in place.
    void Reset(int arrivals, int each, std::function<void()> firstAction,
               std::function<void()> doneAction);
};

}  // namespace eq

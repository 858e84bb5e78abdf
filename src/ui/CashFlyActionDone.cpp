#include "ui/CashFlyActionDone.h"

#include <utility>

namespace eq {

CashFlyActionDone::CashFlyActionDone(int amount, std::function<void()> firstAction,
                                     std::function<void()> doneAction)
    : amount(amount),
      OnFirstActionEvent(std::move(firstAction)),
      OnDoneActionEvent(std::move(doneAction)) {}

void CashFlyActionDone::Reset(int arrivals, int each, std::function<void()> firstAction,
                              std::function<void()> doneAction) {
    amount = arrivals;
    count = 0;
    perCoin = each;
    OnFirstActionEvent = std::move(firstAction);
    OnDoneActionEvent = std::move(doneAction);
}

void CashFlyActionDone::ActionDone() {
    if (count == 0 && OnFirstActionEvent) OnFirstActionEvent();
    ++count;
    if (count >= amount && OnDoneActionEvent) OnDoneActionEvent();
}

}  // namespace eq

#include "platform/CanvasGroup.h"

#include <algorithm>

#include "platform/World.h"

namespace eq {

void CanvasGroup::GuardTaps(float seconds) {
    guardUntil_ = std::max(guardUntil_, world().clock().unscaledTime + seconds);
}

bool CanvasGroup::GuardsTaps() const {
    return world().clock().unscaledTime < guardUntil_;
}

}  // namespace eq

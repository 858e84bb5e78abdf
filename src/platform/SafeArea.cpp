#include "platform/SafeArea.h"

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

namespace eq {

void SafeArea::Fit() {
    const Rect safe = Screen::SafeAreaOf(world().device());
    if (safe.width <= 0 || safe.height <= 0) return;  // a minimised window keeps the last fit
    RectTransform::Of(gameObject()).FitToScreenRect(safe);
}

}  // namespace eq

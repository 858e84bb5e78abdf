#include "platform/CoverScreen.h"

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

namespace eq {

void CoverScreen::Fit() {
    const DeviceSettings& d = world().device();
    if (d.screenWidth <= 0 || d.screenHeight <= 0) return;
    const float w = static_cast<float>(d.screenWidth), h = static_cast<float>(d.screenHeight);
    RectTransform::Of(gameObject())
        .FitToScreenRect(
            {-w * kMargin, -h * kMargin, w * (1 + 2 * kMargin), h * (1 + 2 * kMargin)});
}

}  // namespace eq

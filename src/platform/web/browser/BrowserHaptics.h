// BrowserHaptics — the phone's vibration through the page: navigator.vibrate where the browser
// has it (most Android browsers), nothing where it has not (Safari on iOS, a desktop browser).
#pragma once

#include "platform/Haptics.h"

namespace eq::web {

class BrowserHaptics final : public Haptics {
public:
    BrowserHaptics();
    bool supported() const override { return supported_; }
    void Vibrate(std::span<const int> pattern) override;

private:
    bool supported_ = false;
};

}  // namespace eq::web

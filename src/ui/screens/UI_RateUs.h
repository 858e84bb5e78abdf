// UI_RateUs — the rating prompt: asks the player to rate the game and opens its page in the
// store. The chest records that the question was asked before opening it; the prompt itself
// records nothing.
#pragma once

#include "ui/UI_Canvas.h"

namespace eq {

class UI_RateUs : public UI_Canvas {
public:
    static constexpr const char* kStorePrefix = "market://details?id=";

    // The back key does nothing more than close the prompt.
    void BackKey() override;

    // ---- Button handlers ----
    // Opens "market://details?id=" + the package identifier with the platform's URL opener, or
    // the game's own web page where the platform has one (the browser); the prompt stays open.
    void ClickRate();
};

}  // namespace eq

// UiProbe — what the automation sees of the user interface: the button a `button NAME` line
// presses, and the texts the open screens show (the `state` line lists them).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/MathUtil.h"

namespace eq {

class Button;
class HeadlessBackend;
class World;

struct UiProbe {
    // A button as a finger would find it.
    struct ButtonSpot {
        Button* button = nullptr;
        Vector2 center;        // screen pixels, y up: the middle of its rect
        bool covered = false;  // something else takes a touch at the centre
        std::string coveredBy;
    };
    // The topmost shown, interactable button whose object is called name (the last one the
    // draw walk meets), or nothing.
    static std::optional<ButtonSpot> FindButton(World& world, std::string_view name);
    // Taps that button as a finger does: down, a frame, up, a frame; a button whose screen has
    // just appeared is tapped once its tap guard is over (UI_Canvas::kTapGuard). False, with
    // why, when there is no such button or something else would take the touch at its middle.
    static bool Tap(World& world, HeadlessBackend& backend, std::string_view name,
                    std::string& why);

    // Every visible, non-empty text in draw order, with where it is shown: the open screen it
    // belongs to ("MainMenu", by screen identifier), else the canvas layer it sits in ("Hud",
    // "Messages", ...).
    static std::vector<std::pair<std::string, std::string>> VisibleTexts(World& world);
};

}  // namespace eq

// HapticFeedback — what the game says under the finger, through the device's vibration
// (World::haptics): a short pulse when an item lands on a plate, two firmer ones when a plate
// refuses it, and a pattern of its own on a win. Nothing while the profile's vibration switch
// is off or where the device cannot vibrate.
#pragma once

#include <span>

#include "data/UserData.h"

namespace eq {

class HapticFeedback {
public:
    enum class Kind { Landed, Refused, Won };

    // Milliseconds on, off, on ... of each kind.
    static std::span<const int> PatternOf(Kind kind);
    // Plays the kind's pattern when the profile's switch is on and the device can vibrate.
    static void Play(Kind kind, const UserData& profile);
};

}  // namespace eq

#include "services/HapticFeedback.h"

#include <array>

#include "platform/World.h"

namespace eq {

namespace {

// A tap's worth: the item has come to rest.
constexpr std::array kLanded{15};
// Two knocks: no.
constexpr std::array kRefused{40, 60, 40};
// A little flourish that swells at its end.
constexpr std::array kWon{50, 60, 50, 60, 160};

}  // namespace

std::span<const int> HapticFeedback::PatternOf(Kind kind) {
    switch (kind) {
        case Kind::Landed:
            return kLanded;
        case Kind::Refused:
            return kRefused;
        case Kind::Won:
            return kWon;
    }
    return {};
}

void HapticFeedback::Play(Kind kind, const UserData& profile) {
    if (!profile.hapticsIsOn) return;
    Haptics& haptics = World::Current().haptics();
    if (!haptics.supported()) return;
    haptics.Vibrate(PatternOf(kind));
}

}  // namespace eq

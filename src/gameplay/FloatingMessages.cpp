#include "gameplay/FloatingMessages.h"

namespace eq {

namespace {
struct Channel {
    EventOf<const FloatingMessage&> asked;
};
}  // namespace

EventOf<const FloatingMessage&>& FloatingMessages::Asked(World& world) {
    return world.Statics<Channel>().asked;
}

void FloatingMessages::Show(World& world, const TemplateRef<GameUnit>& unit, const char* text) {
    Asked(world).Invoke({.unit = unit, .text = text, .screenPoint = std::nullopt});
}

}  // namespace eq

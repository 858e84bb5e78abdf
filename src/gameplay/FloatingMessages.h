// FloatingMessages — how the level's parts ask for a short floating message ("LOCKED!!!",
// "COMMING SOON!", the win still needing items): gameplay raises Asked and the screens' side
// shows it with the message's pooled template (UI_Flow, UI_Mess). One channel a World, so a
// plate asks without knowing who shows it.
#pragma once

#include <optional>

#include "core/Event.h"
#include "core/GameUnit.h"
#include "platform/Engine.h"

namespace eq {

// One message asked for.
struct FloatingMessage {
    const TemplateRef<GameUnit>& unit;  // the message's pooled template
    const char* text;
    // Where it starts: a point on the screen (pixels) taken into the message's parent, put on
    // its vertical centre line and lifted by `lift` units; none: the parent's origin.
    std::optional<Vector3> screenPoint;
    float lift = 0;
};

class FloatingMessages {
public:
    // The World's channel; the screens listen to it.
    static EventOf<const FloatingMessage&>& Asked(World& world);
    // Asks for text from the message's parent's origin.
    static void Show(World& world, const TemplateRef<GameUnit>& unit, const char* text);
};

}  // namespace eq

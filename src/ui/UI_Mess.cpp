#include "ui/UI_Mess.h"

#include "core/SimplePool.h"

namespace eq {

void UI_Mess::SetMess(const std::string& mess, Vector3 from) {
    if (messTxt) messTxt->text = mess;
    from_ = from;
    transform().SetLocalPosition(from_);
    time = TIME_ALIVE;
    if (canvasGroup) canvasGroup->alpha = 1;
    active = true;
}

UI_Mess* UI_Mess::Show(const TemplateRef<GameUnit>& unit, const std::string& mess, Vector3 from) {
    auto* shown = SimplePool::SpawnAs<UI_Mess>(unit, {0, 0, 0}, QuatIdentity());
    if (shown) shown->SetMess(mess, from);
    return shown;
}

void UI_Mess::Despawn() {
    // Cleared first, so Update ignores the message until SetMess arms it again.
    active = false;
    SimplePool::Despawn(this);
}

void UI_Mess::Update() {
    if (!active) return;
    if (time <= 0) {
        Despawn();
        return;
    }
    if (canvasGroup) canvasGroup->alpha = time / TIME_ALIVE;
    // With 1.5 seconds left the rise is 0.5 * 250 = 125 units.
    transform().SetLocalPosition(from_ + Vector3(0, (TIME_ALIVE - time) * SPEED, 0));
    time -= Time::deltaTime();
}

}  // namespace eq

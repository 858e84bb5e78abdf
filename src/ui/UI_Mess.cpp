#include "ui/UI_Mess.h"

#include "core/SimplePool.h"

namespace eq {

void UI_Mess::SetMess(const std::string& mess) {
    if (messTxt) messTxt->text = mess;
    transform().SetLocalPosition({0, 0, 0});
    time = TIME_ALIVE;
    if (canvasGroup) canvasGroup->alpha = 1;
    active = true;
}

void UI_Mess::Despawn() {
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
    transform().SetLocalPosition({0, (TIME_ALIVE - time) * SPEED, 0});
    time -= Time::deltaTime();
}

}  // namespace eq

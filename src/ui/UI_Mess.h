// UI_Mess — a short floating text message ("LOCKED!!!"): it rises 250 units a second from where
// it starts and fades out over 2 seconds, then goes back to its pool.
#pragma once

#include <string>

#include "core/GameUnit.h"
#include "platform/Engine.h"

namespace eq {

class UI_Mess : public GameUnit {
public:
    static constexpr float TIME_ALIVE = 2.0f;
    static constexpr float SPEED = 250.0f;

    // ---- Set up with the template ----
    CanvasGroup* canvasGroup = nullptr;
    Text* messTxt = nullptr;

    // ---- State ----
    bool active = false;
    float time = 0;  // seconds left

    void SetMess(const std::string& mess);
    void Despawn();

protected:
    void Update() override;
};

}  // namespace eq

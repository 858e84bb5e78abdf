// UI_Mess — a short floating text message ("LOCKED!!!"): it rises 250 units a second from where
// it starts (its parent's origin unless the caller says where) and fades out over 2 seconds,
// then goes back to its pool.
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

    // Shows mess from `from` (local units in the message's parent; its origin by default).
    void SetMess(const std::string& mess, Vector3 from = {0, 0, 0});
    void Despawn();

    // Spawns a message of that template through its pool and shows mess from `from`.
    static UI_Mess* Show(const TemplateRef<GameUnit>& unit, const std::string& mess,
                         Vector3 from = {0, 0, 0});

protected:
    void Update() override;

private:
    Vector3 from_{0, 0, 0};  // where the message started
};

}  // namespace eq

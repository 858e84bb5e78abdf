// CameraMain — holds the scene camera and tilts it smoothly between three pitches: normal play,
// a higher view for the scale shop and a lower one for the root shop.
#pragma once

#include "core/Singleton.h"
#include "platform/Engine.h"

namespace eq {

class CameraMain : public Singleton<CameraMain> {
public:
    static constexpr const char* TypeName = "CameraMain";
    enum class CameraState { Normal = 0, High = 1, Low = 2 };

    static constexpr Vector3 NORMAL_ROTATE{18.8f, 0, 0};
    static constexpr Vector3 HIGH_ROTATE{24, 0, 0};
    static constexpr Vector3 LOW_ROTATE{40, 0, 0};

    // ---- Set up with the scene ----
    Camera* camera = nullptr;
    Transform* tf = nullptr;

    // Turns toward the pitch of state; the same state again does nothing.
    void ChangeState(CameraState newState);
    CameraState state() const { return state_; }
    bool turning() const { return active_; }

private:
    Routine IERotate();

    CameraState state_ = CameraState::Normal;
    Vector3 target_ = NORMAL_ROTATE;
    bool active_ = false;
};

}  // namespace eq

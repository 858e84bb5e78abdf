// Input — the single pointer (a touch or the left mouse button) and the device's back key.
//
// Positions are screen pixels with x to the right and y up, (0, 0) at the bottom-left corner.
// A backend feeds events before each frame; the "down" and "up" flags hold for that one frame.
#pragma once

#include "platform/MathUtil.h"

namespace eq {

class InputState {
public:
    // Backend side: called before a frame is stepped.
    void BeginFrame();
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void PressBack() { backDown_ = true; }

    // Game side.
    bool GetMouseButtonDown() const { return down_; }
    bool GetMouseButton() const { return held_; }
    bool GetMouseButtonUp() const { return up_; }
    // Last known pointer position, in pixels (z is always 0).
    Vector3 mousePosition() const { return {position_.x, position_.y, 0}; }
    bool GetBackKeyDown() const { return backDown_; }

    // Only one touch point is reported either way; the setting is kept for the device.
    bool multiTouchEnabled = true;

private:
    bool down_ = false, held_ = false, up_ = false, backDown_ = false;
    Vector2 position_{0, 0};
};

// Static access to the running World's input.
class Input {
public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector3 mousePosition();
    // The back key (Escape on a keyboard).
    static bool GetBackKeyDown();
    static void SetMultiTouchEnabled(bool enabled);
    static bool multiTouchEnabled();
};

}  // namespace eq

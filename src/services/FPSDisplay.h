// FPSDisplay — the developer's frame-time label at the top-left corner of the screen: the real
// frame time, smoothed, in milliseconds and frames per second ("16.7 ms (60 fps)").
//
// White with a dark outline, as the game's other white captions, so it reads over the sky, the
// clouds and the HUD's buttons alike; set inside the corner by a third of its height.
//
// The smoothing closes a tenth of the gap to the latest frame time each frame, so a sudden
// change shows over a few dozen frames; it reads the real frame time, so an advert that stops
// the game clock does not stop the label.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace eq {

class FPSDisplay : public Component {
public:
    static constexpr float kSmoothing = 0.1f;
    static constexpr float kInset = 1.0f / 3;  // of the line's height, from the screen's edges

    // ---- Set up with the scene ----
    Text* label = nullptr;  // on an object directly under the canvas

    // ---- State ----
    float deltaTime = 0;  // smoothed real frame time, seconds

    // "{0:0.0} ms ({1:0.} fps)" of a frame time in seconds; no frame time shows 0 fps.
    static std::string Format(float deltaTime);

protected:
    void Update() override;
    // Lays the label out over the screen's top edge and writes the text.
    void LateUpdate() override;
};

}  // namespace eq

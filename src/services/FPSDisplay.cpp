#include "services/FPSDisplay.h"

#include "platform/NumberText.h"

namespace eq {

std::string FPSDisplay::Format(float deltaTime) {
    const float fps = deltaTime > 0 ? 1 / deltaTime : 0;
    return NumberText::Format(deltaTime * 1000, 1) + " ms (" + NumberText::Format(fps, 0) + " fps)";
}

void FPSDisplay::Update() {
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
}

void FPSDisplay::LateUpdate() {
    if (!label) return;
    // The label is sized in screen pixels: as wide as the screen, (height × 2) / 100 high
    // (integer division), the font as tall. The canvas is centred on the screen at its scale,
    // so pixels become canvas units by that scale and the screen's corner lies half a screen
    // from the canvas's middle.
    const Canvas* canvas = label->gameObject().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    if (scale <= 0) return;
    const int width = Screen::width(), height = Screen::height();
    const float lineHeight = static_cast<float>((height * 2) / 100) / scale;
    RectTransform& rt = RectTransform::Of(label->gameObject());
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.pivot = {0, 1};
    rt.sizeDelta = {width / scale, lineHeight};
    rt.SetAnchoredPosition({-width * 0.5f / scale, height * 0.5f / scale});
    label->fontSize = lineHeight;
    label->text = Format(deltaTime);
}

}  // namespace eq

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
    // The label is sized in screen pixels: (height × 2) / 100 high (integer division), the font
    // as tall, as wide as the screen less an inset on each side. The inset (a third of the line)
    // keeps the glyphs, which stand a little taller than the font size, and their outline off
    // the screen's edges, where they were cut. The canvas is centred on the screen at its scale,
    // so pixels become canvas units by that scale and the screen's corner lies half a screen
    // from the canvas's middle.
    const Canvas* canvas = label->gameObject().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    if (scale <= 0) return;
    const int width = Screen::width(), height = Screen::height();
    const float line = static_cast<float>((height * 2) / 100);
    const float inset = line * kInset;
    RectTransform& rt = RectTransform::Of(label->gameObject());
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.pivot = {0, 1};
    rt.sizeDelta = {(width - 2 * inset) / scale, line / scale};
    rt.SetAnchoredPosition({(inset - width * 0.5f) / scale, (height * 0.5f - inset) / scale});
    label->fontSize = line / scale;
    label->text = Format(deltaTime);
}

}  // namespace eq

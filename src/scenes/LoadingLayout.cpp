#include "scenes/LoadingLayout.h"

#include "platform/Engine.h"
#include "scenes/WidgetKit.h"

namespace eq {

namespace {

// The sky of the home-screen icon, halfway down its gradient.
constexpr Color kLoadingSky = Color::Bytes(120, 188, 242);

}  // namespace

void BuildLoadingLayout(World& world) {
    GameObject& canvas = world.CreateObject("LoadingCanvas");
    canvas.AddComponent<Canvas>();
    RectTransform::Of(canvas).sizeDelta = {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    // The sky is what the screen is cleared to, whatever its shape: a picture over the whole
    // screen would cost a software renderer (a browser without a GPU) a third of the frame rate
    // for the whole wait.
    GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.AddComponent<Camera>().backgroundColor = kLoadingSky;
    // The name and the balance keep to the safe area, a little above the middle, where the eye
    // falls; the name in the game's white captions, outlined thickly against the sky.
    GameObject& safe = canvas.CreateChild("Safe");
    RectTransform::Of(safe).Stretch();
    safe.AddComponent<SafeArea>();
    Text& title = kit::AddLabel(safe, "Title", kLoadingTitle, 112, {0.5f, 0.5f}, {640, 150},
                                {0, 290});
    title.outlineColor = kit::Ink;
    title.outlineWidth = 7;
    kit::AddIcon(safe, "Balance", "Loading/Balance", {0.5f, 0.5f}, {360, 360}, {0, -20});
}

}  // namespace eq

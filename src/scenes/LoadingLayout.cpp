#include "scenes/LoadingLayout.h"

#include "platform/Engine.h"
#include "scenes/WidgetKit.h"

namespace eq {

void BuildLoadingLayout(World& world) {
    GameObject& canvas = world.CreateObject("LoadingCanvas");
    canvas.AddComponent<Canvas>();
    RectTransform::Of(canvas).sizeDelta = {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    // The sky fills the whole screen, whatever its shape.
    GameObject& sky = canvas.CreateChild("Sky");
    RectTransform::Of(sky).Stretch();
    sky.AddComponent<CoverScreen>();
    kit::AddImage(sky, "Loading/Sky");
    // The name and the balance keep to the safe area, a little above the middle, where the eye
    // falls; the name in the game's white captions, outlined thickly against the sky.
    GameObject& safe = canvas.CreateChild("Safe");
    RectTransform::Of(safe).Stretch();
    safe.AddComponent<SafeArea>();
    Text& title = kit::AddLabel(safe, "Title", kLoadingTitle, 120, {0.5f, 0.5f}, {660, 160},
                                {0, 290});
    title.outlineColor = kit::Ink;
    title.outlineWidth = 7;
    kit::AddIcon(safe, "Balance", "Loading/Balance", {0.5f, 0.5f}, {420, 420}, {0, -40});
}

}  // namespace eq

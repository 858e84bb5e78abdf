#include "scenes/DevTools.h"

#include <functional>
#include <string>

#include "data/UserData.h"
#include "scenes/WidgetKit.h"
#include "services/FPSDisplay.h"
#include "ui/ToolCheat.h"
#include "ui/UI_Static.h"

namespace eq {

namespace {

// The panel's buttons: three rows of two, each a caption on a purple face.
struct DevButton {
    const char* name;
    const char* caption;
    std::function<void()> onClick;
};

}  // namespace

//   16.7 ms (60 fps)                               the frame-time label, in the top corner
//   | (gear)        [DEV]         [$$ 1250  (+)] |  the toggle, small, between the HUD's
//   |       +-------------------------+          |  buttons; it stays shown
//   |       | [RESET]     [LEVEL +]   |          |  the panel below the HUD bar, narrow enough
//   |       | [LEVEL -]   [STAR +]    |          |  to leave the screens' side buttons free;
//   |       | [LOSE]      [HUD RESET] |          |  hidden (and touch-transparent) until
//   |       +-------------------------+          |  toggled
void BuildDevTools(World& world, GameObject& canvas, UserData& userData) {
    GameObject& root = canvas.CreateChild("DevTools");
    RectTransform::Of(root).Stretch();
    ToolCheat& cheat = root.AddComponent<ToolCheat>();
    cheat.userData = &userData;

    GameObject& toggle = kit::AddButton(root, "CheatOnOff", {0.5f, 1}, {104, 56}, {0, -40},
                                        kit::Purple, [&cheat] { cheat.CheatOnOff(); });
    kit::AddCaption(toggle, "DEV", 28);

    GameObject& panel =
        kit::AddPanel(root, "CheatPanel", {0.5f, 1}, {470, 300}, {0, -290}, "UI/Panel_Dark");
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    // Hidden at start; CheatOnOff keeps the touches in step with the opacity.
    group.alpha = 0;
    group.blocksRaycasts = false;
    cheat.canvasGroup = &group;

    const DevButton buttons[] = {
        {"ResetButton", "RESET", [&cheat] { cheat.OnReset(); }},
        {"UpLevel", "LEVEL +", [&cheat] { cheat.UpLevel(); }},
        {"DownLevel", "LEVEL -", [&cheat] { cheat.DownLevel(); }},
        {"AddStar", "STAR +", [&cheat] { cheat.AddStar(); }},
        // The HUD's own developer buttons: losing the level is the only way to the fail screen.
        {"TestButton", "LOSE", [] { UI_Static::Instance()->TestButton(0); }},
        {"HudResetButton", "HUD RESET", [] { UI_Static::Instance()->OnReset(); }},
    };
    for (int i = 0; i < 6; ++i) {
        const float x = (i % 2 == 0 ? -1 : 1) * 110.0f, y = (1 - i / 2) * 90.0f;
        GameObject& button = kit::AddButton(panel, buttons[i].name, {0.5f, 0.5f}, {206, 80}, {x, y},
                                            kit::Purple, buttons[i].onClick);
        kit::AddCaption(button, buttons[i].caption, 30);
    }

    GameObject& label = canvas.CreateChild("FPSDisplay");
    Text& text = label.AddComponent<Text>();
    text.color = Color::white();
    text.outlineColor = kit::Shade;  // white alone is lost on a cloud
    text.outlineWidth = 3;
    text.alignment = Text::Alignment::Left;
    label.AddComponent<FPSDisplay>().label = &text;

    // Both are part of every game scene, but only a developer's run shows them.
    if (!world.developer()) {
        root.SetActive(false);
        label.SetActive(false);
    }
}

}  // namespace eq

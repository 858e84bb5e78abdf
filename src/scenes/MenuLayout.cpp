#include "scenes/MenuLayout.h"

#include "scenes/WidgetKit.h"
#include "ui/screens/UI_MainMenu.h"

namespace eq {

void LayoutMainMenu(World&, GameObject& root, UI_MainMenu& menu) {
    // A tap anywhere on the menu starts the level.
    GameObject& tap = root.CreateChild("TapToStart");
    RectTransform::Of(tap).Stretch();
    kit::AddImage(tap, "", Color::clear(), true);
    tap.AddComponent<Button>().onClick = [&menu] { menu.TapToStartButton(); };
}

}  // namespace eq

#include "scenes/MenuLayout.h"

#include <functional>
#include <string>

#include "scenes/CatalogueAsset.h"
#include "scenes/GameTemplates.h"
#include "scenes/HudLayout.h"
#include "scenes/ProfileAsset.h"
#include "scenes/WidgetKit.h"
#include "ui/UI_LevelProgress.h"
#include "ui/screens/UI_MainMenu.h"

namespace eq {

namespace {

// Cells in the level strip: the current level sits in the eighth from level 9 on, so ten show
// it with two coming levels after it.
constexpr int kStripCells = 10;

// One button of the right-hand column: a round face with its icon, a notice badge when asked
// for, and a caption under it. Answers the badge (or nullptr).
GameObject* AddSideButton(GameObject& root, const std::string& name, float y, Color face,
                          const std::string& icon, const std::string& caption,
                          const std::string& notice, std::function<void()> onClick) {
    GameObject& button =
        kit::AddRoundButton(root, name, {1, 0}, 120, {-90, y}, face, icon, std::move(onClick));
    kit::AddLabel(button, "Label", caption, 26, {0.5f, 0}, {180, 36}, {0, -16});
    return notice.empty() ? nullptr : &kit::AddNotice(button, notice);
}

}  // namespace

//   +--------------------------------------------+
//   | (gear)                       [$$ 1250  (+)] |  the HUD's bar, over the menu
//   |                                            |
//   |                 LEVEL 12                   |  levelTxt
//   |       [ ][ ][ ][ ][ ][ ][ ][#][ ][ ]       |  levelProgressGO: ten cells, clear above
//   |                   _/\_                     |  the balance's beam and pivot
//   |          (plate)   ||   (plate)            |  the balance, in the scene behind
//   |                    ||               (shop)*|  ShopButton, shopNoticeGO
//   |               TAP TO START          (cup)* |  pulsing; AchieveButton, challenNoticeGO
//   |  [chest]*                                  |  ChestButton at (110, 250): chestTF,
//   |   7/10                                     |  chestNoticeGO, chestTxt
//   +--------------------------------------------+
// Behind everything, the whole screen is the TapToStart button: a tap that no other button
// takes starts the level.
void LayoutMainMenu(World& world, GameObject& root, UI_MainMenu& menu) {
    UserData& profile = ProfileAsset(world);
    menu.userData = &profile;
    menu.data = &CatalogueAsset(world);
    menu.messUnit = TemplateRef<GameUnit>(Resources::Template(templates::kMess));
    // "show" fades the whole menu in on each opening, "hide" (HideButton) fades it out.
    kit::LayerMotions(*root.GetComponent<Animator>());

    // First child, so it lies behind the other buttons and only gets the taps they leave.
    GameObject& tap = root.CreateChild("TapToStart");
    RectTransform::Of(tap).Stretch();
    tap.AddComponent<CoverScreen>();  // the whole screen, its safe edges too
    kit::AddImage(tap, "", Color::clear(), true);
    tap.AddComponent<Button>().onClick = [&menu] { menu.TapToStartButton(); };

    // ---- The level: its number, and the strip under it, both clear above the beam ----
    menu.levelTxt =
        &kit::AddLabel(root, "LevelText", "LEVEL 1", 76, {0.5f, 1}, {560, 90}, {0, -148});
    GameObject& stripSlot =
        RectTransform::CreateChildAt(root, "LevelStrip", {0.5f, 1}, {400, 160}, {0, -282});
    menu.levelProgressGO = &BuildLevelProgress(stripSlot, profile, kStripCells).gameObject();

    // ---- The column at the lower right, clear of the balance's right plate ----
    menu.shopNoticeGO = AddSideButton(root, "ShopButton", 390, kit::Orange, "UI/Shop", "SHOP",
                                      "ShopNotice", [&menu] { menu.ShopButton(); });
    menu.challenNoticeGO =
        AddSideButton(root, "AchieveButton", 240, kit::Purple, "UI/Trophy", "CHALLENGE",
                      "ChallengeNotice", [&menu] { menu.AchieveButton(); });
    // No event button: the notice it would open announces the level it was last handed, and
    // from the menu no level has been chosen (the level flow and the challenge list open it for
    // their own challenge). EventButton stays for a template that shows one.

    // ---- The hint, breathing while the menu is shown (a little left, clear of the column) ----
    Text& hint =
        kit::AddLabel(root, "TapToStartHint", "TAP TO START", 50, {0.5f, 0}, {420, 70}, {-40, 380});
    Animator& pulse = hint.gameObject().AddComponent<Animator>();
    pulse.AddClip(Animator::Clip::Pulse("pulse", 1.08f, 0.8f));
    pulse.entryState = "pulse";

    // ---- The chest, where the stars land: the icon's middle at (110, 250) ----
    GameObject& chest =
        RectTransform::CreateChildAt(root, "ChestButton", {0, 0}, {170, 170}, {110, 250});
    kit::AddImage(chest, "", Color::clear(), true);
    chest.AddComponent<Button>().onClick = [&menu] { menu.ChestButton(); };
    menu.chestTF =
        &kit::AddIcon(chest, "ChestIcon", "UI/Chest", {0.5f, 0.5f}, {150, 150}).transform();
    menu.chestTxt = &kit::AddLabel(chest, "ChestText", "0/10", 40, {0.5f, 0}, {170, 50}, {0, -14});
    menu.chestNoticeGO = &kit::AddNotice(chest, "ChestNotice");
}

}  // namespace eq

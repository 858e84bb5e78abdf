#include "scenes/SettingLayout.h"

#include <cstring>
#include <functional>
#include <utility>

#include "scenes/CatalogueAsset.h"
#include "scenes/HudLayout.h"
#include "scenes/ProfileAsset.h"
#include "scenes/WidgetKit.h"
#include "ui/UI_Switch.h"
#include "ui/screens/UI_RateUs.h"
#include "ui/screens/UI_SaveCode.h"
#include "ui/screens/UI_Setting.h"

namespace eq {

namespace {

// A white glyph drawn dark, so it reads on the white panel.
void Ink(GameObject& icon) {
    icon.GetComponent<Image>()->color = kit::Ink;
}

}  // namespace

//   +------------------------------+ (x)   the panel, centred below the HUD bar
//   |           SETTINGS           |
//   |   (speaker)        [o    ]   |       the sound row: icon and switch
//   |   (phone)          [o    ]   |       the vibration row
//   |                              |
//   |     (home)      (retry)      |       buttonGO: shown only over a level
//   |        [ SAVE CODE ]         |       saveCodeGO, in the same place: over the menu alone
//   |        version: 0.1.0        |
//   +------------------------------+
void LayoutSetting(World& world, GameObject& root, UI_Setting& screen) {
    screen.userData = &ProfileAsset(world);
    kit::MakePopup(root);

    GameObject& panel = kit::AddPanel(root, "Panel", {0.5f, 0.5f}, {560, 760}, {0, -20});
    kit::AddLabel(panel, "Title", "SETTINGS", 60, {0.5f, 1}, {420, 90}, {0, -80}, kit::Ink);
    kit::AddCloseButton(panel, [&screen] { screen.Close(); });

    // ---- The switches: sound, then vibration ----
    auto switchRow = [&panel](const char* name, float y, const char* icon, const char* button,
                              std::function<void()> onClick) -> std::pair<UI_Switch*, Image*> {
        GameObject& row = RectTransform::CreateChildAt(panel, name, {0.5f, 1}, {440, 110}, {0, y});
        GameObject& glyph = kit::AddIcon(row, "Icon", icon, {0, 0.5f}, {100, 100}, {70, 0});
        Ink(glyph);
        GameObject& slot =
            RectTransform::CreateChildAt(row, "SwitchSlot", {1, 0.5f}, {150, 66}, {-100, 0});
        UI_Switch& sw = BuildSwitch(slot);
        // The whole switch is the button: its track takes the touch.
        sw.gameObject().SetName(button);
        sw.gameObject().AddComponent<Button>().onClick = std::move(onClick);
        kit::EnsureTouchSize(sw.gameObject());
        return {&sw, glyph.GetComponent<Image>()};
    };
    auto [sound, speaker] = switchRow("SoundRow", -210, "UI/Sound_On", "SwitchSoundButton",
                                      [&screen] { screen.SwitchSoundButton(); });
    screen.Switch = sound;
    screen.soundImg = speaker;
    screen.soundOnSpr = "UI/Sound_On";
    screen.soundOffSpr = "UI/Sound_Off";
    screen.HapticsSwitch =
        switchRow("VibrationRow", -330, "UI/Vibrate", "SwitchHapticsButton", [&screen] {
            screen.SwitchHapticsButton();
        }).first;

    GameObject& buttons =
        RectTransform::CreateChildAt(panel, "Buttons", {0.5f, 0}, {440, 160}, {0, 210});
    kit::AddRoundButton(buttons, "HomeButton", {0.25f, 0.5f}, 140, {0, 0}, kit::Blue, "UI/Home",
                        [&screen] { screen.HomeButton(); });
    kit::AddRoundButton(buttons, "TryAgainButton", {0.75f, 0.5f}, 140, {0, 0}, kit::Orange,
                        "UI/Retry", [&screen] { screen.TryAgainButton(); });
    screen.buttonGO = &buttons;

    // Over the menu the home and try-again buttons are hidden; the save code takes their place.
    GameObject& saveCode = kit::AddButton(panel, "SaveCodeButton", {0.5f, 0}, {340, 110}, {0, 210},
                                          kit::Purple, [&screen] { screen.SaveCodeButton(); });
    kit::AddCaption(saveCode, "SAVE CODE", 44);
    screen.saveCodeGO = &saveCode;

    screen.versionTxt =
        &kit::AddLabel(panel, "Version", "", 26, {0.5f, 0}, {480, 40}, {0, 56}, kit::Ink);
}

//   +------------------------------+ (x)
//   |          SAVE CODE           |
//   |  Your progress, as a code    |       the hint
//   |  EQ-04DR1-57BVG-             |       codeTxt, three groups a line
//   |  1JM02-G0MG1-M2G30-  ...     |
//   |  [  COPY  ]  [ SAVE FILE ]   |
//   |  Load a profile from a code: |
//   |  [ PASTE  ]  [ OPEN FILE ]   |
//   |  (what happened, or why a    |       messageTxt
//   |   code was refused)          |
//   |          [ LOAD ]            |       loadGO: once a code is read and checked
//   +------------------------------+
void LayoutSaveCode(World& world, GameObject& root, UI_SaveCode& screen) {
    screen.userData = &ProfileAsset(world);
    screen.data = &CatalogueAsset(world);
    kit::MakePopup(root);

    GameObject& panel = kit::AddPanel(root, "Panel", {0.5f, 0.5f}, {620, 1010}, {0, -30});
    kit::AddLabel(panel, "Title", "SAVE CODE", 60, {0.5f, 1}, {440, 90}, {0, -80}, kit::Ink);
    kit::AddCloseButton(panel, [&screen] { screen.Close(); });
    Text& hint = kit::AddLabel(panel, "Hint", "Your progress, as a code to keep:", 28, {0.5f, 1},
                               {540, 44}, {0, -150}, kit::Ink);
    hint.wrap = true;

    GameObject& box = kit::AddPanel(panel, "CodeBox", {0.5f, 1}, {540, 250}, {0, -305}, "UI/Panel");
    box.GetComponent<Image>()->color = Color::Bytes(236, 232, 246);
    screen.codeTxt =
        &kit::AddLabel(box, "Code", "", 36, {0.5f, 0.5f}, {500, 230}, {0, 0}, kit::Ink);
    screen.groupsPerLine = 3;

    auto button = [&panel](const char* name, const char* caption, float x, float y, Color face,
                           std::function<void()> onClick) {
        GameObject& b =
            kit::AddButton(panel, name, {0.5f, 1}, {250, 100}, {x, y}, face, std::move(onClick));
        kit::AddCaption(b, caption, std::strlen(caption) > 5 ? 36 : 40);
    };
    button("CopyButton", "COPY", -135, -500, kit::Blue, [&screen] { screen.CopyButton(); });
    button("SaveFileButton", "SAVE FILE", 135, -500, kit::Blue,
           [&screen] { screen.SaveFileButton(); });
    kit::AddLabel(panel, "LoadHint", "Load a profile from a code:", 28, {0.5f, 1}, {540, 44},
                  {0, -590}, kit::Ink);
    button("PasteButton", "PASTE", -135, -670, kit::Orange, [&screen] { screen.PasteButton(); });
    button("OpenFileButton", "OPEN FILE", 135, -670, kit::Orange,
           [&screen] { screen.OpenFileButton(); });

    Text& message =
        kit::AddLabel(panel, "Message", "", 28, {0.5f, 1}, {540, 120}, {0, -790}, kit::Ink);
    message.wrap = true;
    screen.messageTxt = &message;

    GameObject& load = kit::AddButton(panel, "LoadButton", {0.5f, 0}, {300, 100}, {0, 80},
                                      kit::Green, [&screen] { screen.LoadButton(); });
    kit::AddCaption(load, "LOAD", 44);
    load.SetActive(false);
    screen.loadGO = &load;
}

//   +------------------------------+ (x)
//   |         RATE US              |
//   |   Do you enjoy the game? ... |
//   |      *   *   *   *   *       |
//   |         [ RATE ]             |
//   +------------------------------+
void LayoutRateUs(World&, GameObject& root, UI_RateUs& screen) {
    kit::MakePopup(root);

    GameObject& panel = kit::AddPanel(root, "Panel", {0.5f, 0.5f}, {580, 600}, {0, -20});
    kit::AddLabel(panel, "Title", "RATE US", 60, {0.5f, 1}, {440, 90}, {0, -80}, kit::Ink);
    Text& ask = kit::AddLabel(panel, "Question", "Enjoying the game?\nTell us with five stars!", 34,
                              {0.5f, 1}, {480, 110}, {0, -190}, kit::Ink);
    ask.wrap = true;
    kit::AddCloseButton(panel, [&screen] { screen.Close(); });

    GameObject& stars =
        RectTransform::CreateChildAt(panel, "Stars", {0.5f, 0.5f}, {480, 90}, {0, -20});
    for (int i = 0; i < 5; ++i)
        kit::AddIcon(stars, "Star_" + std::to_string(i + 1), "UI/Star", {0.5f, 0.5f}, {84, 84},
                     {(i - 2) * 94.0f, 0});

    GameObject& rate = kit::AddButton(panel, "RateButton", {0.5f, 0}, {300, 110}, {0, 110},
                                      kit::Green, [&screen] { screen.ClickRate(); });
    kit::AddCaption(rate, "RATE", 50);
}

}  // namespace eq

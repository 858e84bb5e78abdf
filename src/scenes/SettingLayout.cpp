#include "scenes/SettingLayout.h"

#include "scenes/HudLayout.h"
#include "scenes/ProfileAsset.h"
#include "scenes/WidgetKit.h"
#include "ui/UI_Switch.h"
#include "ui/screens/UI_RateUs.h"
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
//   |                              |
//   |     (home)      (retry)      |       buttonGO: shown only over a level
//   |        version: 0.1.0        |
//   +------------------------------+
void LayoutSetting(World& world, GameObject& root, UI_Setting& screen) {
    screen.IsDestroyOnClose = false;  // opened often; kept for the run
    screen.userData = &ProfileAsset(world);
    kit::MakePopup(root);

    GameObject& panel = kit::AddPanel(root, "Panel", {0.5f, 0.5f}, {560, 660}, {0, -20});
    kit::AddLabel(panel, "Title", "SETTINGS", 60, {0.5f, 1}, {420, 90}, {0, -80}, kit::Ink);
    kit::AddCloseButton(panel, [&screen] { screen.Close(); });

    GameObject& row =
        RectTransform::CreateChildAt(panel, "SoundRow", {0.5f, 1}, {440, 120}, {0, -220});
    GameObject& speaker =
        kit::AddIcon(row, "SoundIcon", "UI/Sound_On", {0, 0.5f}, {100, 100}, {70, 0});
    Ink(speaker);
    screen.soundImg = speaker.GetComponent<Image>();
    screen.soundOnSpr = "UI/Sound_On";
    screen.soundOffSpr = "UI/Sound_Off";
    GameObject& slot =
        RectTransform::CreateChildAt(row, "SwitchSlot", {1, 0.5f}, {150, 66}, {-100, 0});
    UI_Switch& sw = BuildSwitch(slot);
    // The whole switch is the button: its track takes the touch.
    sw.gameObject().SetName("SwitchSoundButton");
    sw.gameObject().AddComponent<Button>().onClick = [&screen] { screen.SwitchSoundButton(); };
    kit::EnsureTouchSize(sw.gameObject());
    screen.Switch = &sw;

    GameObject& buttons =
        RectTransform::CreateChildAt(panel, "Buttons", {0.5f, 0}, {440, 160}, {0, 210});
    kit::AddRoundButton(buttons, "HomeButton", {0.25f, 0.5f}, 140, {0, 0}, kit::Blue, "UI/Home",
                        [&screen] { screen.HomeButton(); });
    kit::AddRoundButton(buttons, "TryAgainButton", {0.75f, 0.5f}, 140, {0, 0}, kit::Orange,
                        "UI/Retry", [&screen] { screen.TryAgainButton(); });
    screen.buttonGO = &buttons;

    screen.versionTxt =
        &kit::AddLabel(panel, "Version", "", 26, {0.5f, 0}, {480, 40}, {0, 56}, kit::Ink);
}

//   +------------------------------+ (x)
//   |         RATE US              |
//   |   Do you enjoy the game? ... |
//   |      *   *   *   *   *       |
//   |         [ RATE ]             |
//   +------------------------------+
void LayoutRateUs(World&, GameObject& root, UI_RateUs& screen) {
    screen.IsDestroyOnClose = false;  // shown once per profile, kept like the other pop-ups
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

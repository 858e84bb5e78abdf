#include "scenes/PlayLayout.h"

#include "scenes/ProfileAsset.h"
#include "scenes/WidgetKit.h"
#include "ui/UI_BlockRaycast.h"
#include "ui/screens/UI_Fail.h"
#include "ui/screens/UI_GamePlay.h"

namespace eq {

namespace {

// ---- The gameplay screen (canvas units, 720 x 1280) ----
// The level number sits under the HUD bar (130 units); the two bonus buttons stand at the right
// edge in the upper half, above the beam's right arm and far from the item row at the bottom.
constexpr float kLevelY = -178;      // the level number's middle, from the top
constexpr float kBonusSize = 112;    // both bonus buttons
constexpr float kBonusX = -78;       // their middles, from the right edge
constexpr float kSkipY = -205;       // from the top: above the beam's raised right end
constexpr float kMagnifierY = -335;  // above the right plate at its highest, items on it

// A small disc at the top-right of a bonus button (the count, the video badge).
GameObject& AddBadge(GameObject& button, const char* name, Color face) {
    GameObject& badge = RectTransform::CreateChildAt(button, name, {1, 1}, {58, 58}, {-10, -10});
    kit::AddImage(badge, "UI/Button_Round", face);
    return badge;
}

// The video badge: skipping and, without a magnifier left, the magnifier are paid by an advert.
GameObject& AddVideoBadge(GameObject& button) {
    GameObject& badge = AddBadge(button, "Video", kit::Red);
    kit::AddIcon(badge, "Icon", "UI/Video", {0.5f, 0.5f}, {38, 38}, {0, 2});
    return badge;
}

}  // namespace

void LayoutGamePlay(World& world, GameObject& root, UI_GamePlay& screen) {
    screen.userData = &ProfileAsset(world);
    kit::LayerMotions(*root.GetComponent<Animator>());
    // NOTE: nothing on the root takes touches, only the two buttons: the items are dragged
    // while this screen is open.

    screen.levelTxt =
        &kit::AddLabel(root, "LevelText", "LEVEL 1", 64, {0.5f, 1}, {420, 84}, {0, kLevelY});

    GameObject& skip =
        kit::AddRoundButton(root, "SkipButton", {1, 1}, kBonusSize, {kBonusX, kSkipY}, kit::Orange,
                            "UI/Skip", [&screen] { screen.SkipButton(); });
    AddVideoBadge(skip);
    screen.skipGO = &skip;

    GameObject& mag =
        kit::AddRoundButton(root, "MagnifierButton", {1, 1}, kBonusSize, {kBonusX, kMagnifierY},
                            kit::Blue, "UI/Magnifier", [&screen] { screen.MagnifierButton(); });
    screen.magGO = &mag;
    screen.magRTF = &RectTransform::Of(mag);
    // The idle pulse moves the icon only: the button's own rect is what slides away after use,
    // and an animator there would hold it at its rest pose.
    Transform* icon = mag.transform().Find("Icon");
    EQ_EXPECT(icon, "a round button carries its Icon");
    Animator& pulse = icon->gameObject().AddComponent<Animator>();
    pulse.AddClip(Animator::Clip::Pulse("idle", 1.12f, 0.9f));
    pulse.entryState = "idle";
    screen.anim = &pulse;

    GameObject& amount = AddBadge(mag, "Amount", kit::Green);
    Text& count = amount.AddComponent<Text>();
    count.fontSize = 36;
    count.color = Color::white();
    count.outlineColor = kit::Shade;
    count.outlineWidth = 3;
    screen.magnifierAmountTxt = &count;
    screen.magnifierVideoGO = &AddVideoBadge(mag);
}

void LayoutBlockRaycast(World&, GameObject& root, UI_BlockRaycast&) {
    // An invisible catcher over the whole screen, safe edges and all.
    GameObject& catcher = root.CreateChild("Catcher");
    catcher.AddComponent<CoverScreen>();
    kit::AddImage(catcher, "", Color::clear(), true);
}

void LayoutFail(World&, GameObject& root, UI_Fail& screen) {
    kit::MakePopup(root);

    GameObject& panel = kit::AddPanel(root, "Panel", {0.5f, 0.5f}, {600, 520}, {0, 40});
    kit::AddLabel(panel, "Title", "LEVEL FAILED", 66, {0.5f, 1}, {540, 100}, {0, -90}, kit::Ink);
    // The retry glyph is white: it sits on a coloured disc.
    GameObject& disc =
        RectTransform::CreateChildAt(panel, "RetryDisc", {0.5f, 0.5f}, {150, 150}, {0, 30});
    kit::AddImage(disc, "UI/Button_Round", kit::Orange);
    kit::AddIcon(disc, "Icon", "UI/Retry", {0.5f, 0.5f}, {96, 96}, {0, 5});
    GameObject& again = kit::AddButton(panel, "TryAgainButton", {0.5f, 0}, {360, 120}, {0, 100},
                                       kit::Green, [&screen] { screen.TryAgainButton(); });
    kit::AddCaption(again, "TRY AGAIN", 50);
}

}  // namespace eq

#include "scenes/ChallengeLayout.h"

#include "scenes/ProfileAsset.h"
#include "scenes/WidgetKit.h"
#include "ui/screens/UI_Challenge.h"
#include "ui/screens/UI_ChallengeGame.h"
#include "ui/screens/UI_Event.h"

namespace eq {

namespace {

using kit::AddButton;
using kit::AddCaption;
using kit::AddIcon;
using kit::AddLabel;

// The pop-ups' panel: in the middle, a little low, so it stays clear of the HUD's bar.
constexpr Vector2 kPanelSize{620, 840};
constexpr Vector2 kPanelAt{0, -50};

}  // namespace

void LayoutChallenge(World&, GameObject&, UI_Challenge&) {}

void LayoutEvent(World& world, GameObject& root, UI_Event& screen) {
    // Kept between openings: the level flow hands its level to the screen OpenUI returns.
    screen.IsDestroyOnClose = false;
    screen.userData = &ProfileAsset(world);
    kit::MakePopup(root);

    GameObject& panel = kit::AddPanel(root, "Panel", {0.5f, 0.5f}, kPanelSize, kPanelAt);
    kit::AddRibbonTitle(panel, "CHALLENGE");
    AddIcon(panel, "Trophy", "UI/Trophy", {0.5f, 1}, {200, 200}, {0, -240});
    screen.levelTxt =
        &AddLabel(panel, "LevelText", "LEVEL 10", 64, {0.5f, 1}, {560, 84}, {0, -390}, kit::Ink);
    screen.rewardTxt = &kit::AddCoinAmount(panel, "Reward", {0, -490});

    GameObject& play = AddButton(panel, "PlayButton", {0.5f, 0}, {380, 130}, {0, 200}, kit::Green,
                                 [&screen] { screen.PlayButton(); });
    AddCaption(play, "PLAY", 60);

    // The skip control shows a moment after the notice, under the play button.
    GameObject& skip = RectTransform::CreateChildAt(panel, "Skip", {0.5f, 0}, {260, 90}, {0, 70});
    GameObject& next = AddButton(skip, "NextButton", {0.5f, 0.5f}, {260, 90}, {0, 0}, kit::Blue,
                                 [&screen] { screen.NextButton(); });
    AddCaption(next, "Skip", 44);
    screen.skipGO = &skip;
}

void LayoutChallengeGame(World& world, GameObject& root, UI_ChallengeGame& screen) {
    // Kept between openings: the video claim's continuation runs on AdsManager after the
    // advert and acts on this screen, so the screen must outlive its close.
    screen.IsDestroyOnClose = false;
    screen.userData = &ProfileAsset(world);
    kit::MakePopup(root);

    // ---- First view: the headline, large, over a glow and a crown on a win ----
    GameObject& pre = RectTransform::CreateChildAt(root, "PreUI", {0.5f, 0.5f}, {700, 700});
    screen.preUIGO = &pre;
    GameObject& smile = RectTransform::CreateChildAt(pre, "Smile", {0.5f, 0.5f}, {700, 700});
    AddIcon(smile, "Glow", "UI/Glow", {0.5f, 0.5f}, {700, 700});
    AddIcon(smile, "Crown", "UI/Crown", {0.5f, 0.5f}, {240, 240}, {0, 190});
    screen.smileGO = &smile;
    Text& state = AddLabel(pre, "StateText", "BALANCE", 110, {0.5f, 0.5f}, {700, 280}, {0, -40});
    state.outlineWidth = 6;
    screen.stateTxt = &state;

    // ---- Second view: the level and its reward, and the result's buttons ----
    GameObject& main = kit::AddPanel(root, "Main", {0.5f, 0.5f}, kPanelSize, kPanelAt);
    screen.mainGO = &main;
    kit::AddRibbonTitle(main, "CHALLENGE");
    screen.levelTxt =
        &AddLabel(main, "LevelText", "LEVEL 10", 64, {0.5f, 1}, {560, 84}, {0, -170}, kit::Ink);
    AddIcon(main, "CashIcon", "UI/Cash", {0.5f, 1}, {170, 170}, {0, -300});
    screen.cashTxt = &kit::AddCoinAmount(main, "Reward", {0, -430});

    // A win: the video claim at once, the plain claim below it a little later. The plain
    // claim lies inside the win's group, so a loss never offers it.
    GameObject& victory =
        RectTransform::CreateChildAt(main, "TapVictory", {0.5f, 0}, {560, 280}, {0, 150});
    screen.tapVictoryGO = &victory;
    GameObject& video = AddButton(victory, "ClaimButtonX3", {0.5f, 1}, {400, 130}, {0, -65},
                                  kit::Orange, [&screen] { screen.ClaimButtonX3(); });
    AddIcon(video, "Video", "UI/Video", {0, 0.5f}, {84, 84}, {70, 6});
    Text& times = AddCaption(video, "CLAIM x5", 52);
    RectTransform::Of(times.gameObject()).SetOffsetMin({110, 10});
    GameObject& claim =
        RectTransform::CreateChildAt(victory, "Claim", {0.5f, 0}, {300, 100}, {0, 50});
    GameObject& plain = AddButton(claim, "ClaimButton", {0.5f, 0.5f}, {300, 100}, {0, 0},
                                  kit::Green, [&screen] { screen.ClaimButton(); });
    AddCaption(plain, "CLAIM", 48);
    screen.claimGO = &claim;

    // A loss: on to the next level, or the same challenge again.
    GameObject& fail =
        RectTransform::CreateChildAt(main, "TapFail", {0.5f, 0}, {560, 280}, {0, 150});
    screen.tapFailGO = &fail;
    GameObject& again = AddButton(fail, "TryAgainButton", {0.5f, 1}, {400, 130}, {0, -65},
                                  kit::Green, [&screen] { screen.TryAgainButton(); });
    AddCaption(again, "TRY AGAIN", 52);
    GameObject& next = AddButton(fail, "NextButton", {0.5f, 0}, {300, 100}, {0, 50}, kit::Blue,
                                 [&screen] { screen.NextButton(); });
    AddCaption(next, "NEXT", 48);

    // Until the level flow sets the result: the headline alone.
    main.SetActive(false);
    fail.SetActive(false);
    claim.SetActive(false);
}

}  // namespace eq

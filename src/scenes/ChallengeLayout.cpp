#include "scenes/ChallengeLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gameplay/LevelManager.h"
#include "scenes/GameTemplates.h"
#include "scenes/ProfileAsset.h"
#include "scenes/WidgetKit.h"
#include "ui/screens/UI_Challenge.h"
#include "ui/screens/UI_ChallengeGame.h"
#include "ui/screens/UI_ChallengeItem.h"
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

// ---- The challenge list: a taller panel holding a grid of entries ----
constexpr Vector2 kListSize{660, 960};
constexpr Vector2 kListAt{0, -70};
constexpr float kGridTop = 100;  // below the ribbon
constexpr float kGridBottom = 50;
constexpr float kGridWidth = 600;
constexpr Vector2 kCell{150, 200};   // one entry's room at full size
constexpr Vector2 kEntry{140, 180};  // the entry's card inside it

// The grid that shows n entries largest inside the area: its columns and the size factor of a
// cell (1 at most; below 1 when even the best grid needs smaller cells).
struct Grid {
    int columns = 1;
    float scale = 1;
};
Grid FitGrid(int n, float width, float height) {
    Grid best{1, 0};
    for (int columns = 3; columns <= std::max(3, n); ++columns) {
        const int rows = (n + columns - 1) / columns;
        const float scale =
            std::min({1.0f, width / (columns * kCell.x), height / (rows * kCell.y)});
        if (scale > best.scale + 1e-4f) best = {columns, scale};
        if (rows == 1) break;
    }
    return best;
}

// The one-based numbers of the challenge levels in the table the level flow loaded.
std::vector<int> ChallengeLevels(World& world) {
    std::vector<int> levels;
    const auto* manager = world.FindObjectOfType<LevelManager>(true);
    if (!manager) return levels;
    for (const LevelData& data : manager->levelDatas)
        if (data.GameMode == GameMode::Challenge) levels.push_back(data.Level + 1);
    return levels;
}

// One entry: the card is the entry's button, with the picture, the title under it and the done
// marker at the corner.
void BuildEntry(GameObject& grid, UI_Challenge& list, int level, Vector2 middleAt, float s) {
    GameObject& card = AddButton(grid, "Challenge_" + std::to_string(level), {0.5f, 1}, kEntry * s,
                                 middleAt, kit::Purple, {});
    auto& entry = card.AddComponent<UI_ChallengeItem>();
    card.GetComponent<Button>()->onClick = [&entry] { entry.OnClick(); };
    entry.challenge = &list;
    entry.level = level;
    entry.lockSpr = "UI/Lock";
    entry.unlockSpr = "UI/Trophy";
    GameObject& picture =
        AddIcon(card, "Picture", entry.lockSpr, {0.5f, 1}, Vector2(96 * s), {0, -68 * s});
    entry.portraintImg = picture.GetComponent<Image>();
    entry.levelTxt = &AddLabel(card, "LevelText", "LEVEL " + std::to_string(level), 20 * s,
                               {0.5f, 0}, {(kEntry.x - 24) * s, 40 * s}, {0, 34 * s});
    GameObject& done =
        AddIcon(card, "Done", "UI/Check", {1, 1}, Vector2(58 * s), {-12 * s, -12 * s});
    entry.doneGO = &done;
    done.SetActive(false);
    list.items.push_back(&entry);
}

}  // namespace

//   +------------------------------+ (x)
//   |         CHALLENGES           |
//   |   [10]  [20]  [30]  [40]     |   one entry per challenge level, row by row: a trophy
//   |   [50]  [60]  [70]  [80]     |   when open (a check at its corner once won), a lock
//   |   ...                        |   while beyond the furthest level reached
//   +------------------------------+
// The entries come from the level table the level flow loaded; with more than the panel holds
// at full size, the grid takes more columns and smaller cells (the list does not scroll).
void LayoutChallenge(World& world, GameObject& root, UI_Challenge& screen) {
    screen.userData = &ProfileAsset(world);
    screen.messUnit = TemplateRef<GameUnit>(Resources::Template(templates::kMess));
    kit::MakePopup(root);

    GameObject& panel = kit::AddPanel(root, "Panel", {0.5f, 0.5f}, kListSize, kListAt);
    kit::AddRibbonTitle(panel, "CHALLENGES");
    kit::AddCloseButton(panel, [&screen] { screen.Close(); });

    const std::vector<int> levels = ChallengeLevels(world);
    const float height = kListSize.y - kGridTop - kGridBottom;
    GameObject& grid = RectTransform::CreateChildAt(panel, "Grid", {0.5f, 1}, {kGridWidth, height},
                                                    {0, -kGridTop - height / 2});
    if (levels.empty()) {
        AddLabel(grid, "Empty", "No challenges yet", 40, {0.5f, 0.5f}, {kGridWidth, 80}, {0, 0},
                 kit::Ink);
        return;
    }
    screen.items.reserve(levels.size());
    const Grid fit = FitGrid(static_cast<int>(levels.size()), kGridWidth, height);
    const Vector2 cell = kCell * fit.scale;
    for (size_t i = 0; i < levels.size(); ++i) {
        const int column = static_cast<int>(i) % fit.columns;
        const int row = static_cast<int>(i) / fit.columns;
        // Rows fill from the top, each centred across the grid.
        const int inRow =
            std::min(fit.columns, static_cast<int>(levels.size()) - row * fit.columns);
        const float x = (column - (inRow - 1) / 2.0f) * cell.x;
        const float y = -(row + 0.5f) * cell.y;
        BuildEntry(grid, screen, levels[i], {x, y}, fit.scale);
    }
}

void LayoutEvent(World& world, GameObject& root, UI_Event& screen) {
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
    AddIcon(main, "CashIcon", "UI/Coin", {0.5f, 1}, {170, 170}, {0, -300});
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

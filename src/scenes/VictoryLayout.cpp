#include "scenes/VictoryLayout.h"

#include "scenes/ProfileAsset.h"
#include "scenes/WidgetKit.h"
#include "ui/screens/UI_Victory.h"

namespace eq {

namespace {

using kit::AddButton;
using kit::AddCaption;
using kit::AddIcon;
using kit::AddLabel;

// ---- The victory pop-up (canvas units, 720 x 1280) ----
// The main panel stands in the middle, its top well under the HUD's bar (130 units). The gift
// panel lies over the panel's lower part, below the gift bar: while a skin is offered it hides
// the reward and the collect buttons, so the player takes or declines it first (the back key
// still collects). The main panel reaches 20 units below the gift card, so the card lies
// wholly on it.
constexpr Vector2 kPanelSize{620, 900};
constexpr Vector2 kPanelAt{0, -70};
constexpr Vector2 kGiftSize{580, 640};
constexpr Vector2 kGiftAt{0, -180};
constexpr float kBarY = -200;  // the gift bar's middle, from the panel's top
constexpr float kBarWidth = 400;
constexpr float kBarX = -40;  // left of the middle, to leave room for the gift at its end

// ---- The opening banner: a ribbon with the praise, stars above, a glow behind ----
void BuildBanner(GameObject& root, UI_Victory& screen) {
    GameObject& banner =
        RectTransform::CreateChildAt(root, "Banner", {0.5f, 0.5f}, {700, 700}, {0, 60});
    screen.dowbleGO = &banner;
    AddIcon(banner, "Glow", "UI/Glow", {0.5f, 0.5f}, {680, 680});
    AddIcon(banner, "StarLeft", "UI/Star", {0.5f, 0.5f}, {130, 130}, {-175, 120});
    AddIcon(banner, "StarRight", "UI/Star", {0.5f, 0.5f}, {130, 130}, {175, 120});
    AddIcon(banner, "StarMiddle", "UI/Star", {0.5f, 0.5f}, {170, 170}, {0, 170});
    GameObject& ribbon =
        RectTransform::CreateChildAt(banner, "Ribbon", {0.5f, 0.5f}, {640, 160}, {0, -30});
    kit::AddImage(ribbon, "UI/Ribbon").type = Image::Type::Sliced;
    Text& praise = AddLabel(ribbon, "Praise", "EXCELLENT!", 84, {0.5f, 0.5f}, {520, 120}, {0, 10});
    praise.outlineWidth = 5;
    // The ribbon beats gently for as long as the banner shows.
    Animator& beat = ribbon.AddComponent<Animator>();
    beat.AddClip(Animator::Clip::Pulse("beat", 1.06f, 0.7f));
    beat.entryState = "beat";
}

// ---- The gift bar: a track, the horizontal fill over it, the per cent, the gift at its end ----
void BuildGiftBar(GameObject& panel, UI_Victory& screen) {
    AddLabel(panel, "GiftTitle", "NEXT GIFT", 38, {0.5f, 1}, {400, 56}, {kBarX, kBarY + 64},
             kit::Ink);
    GameObject& track =
        RectTransform::CreateChildAt(panel, "GiftBar", {0.5f, 1}, {kBarWidth, 56}, {kBarX, kBarY});
    kit::AddImage(track, "UI/Bar_Back").type = Image::Type::Sliced;
    GameObject& fill = track.CreateChild("Fill");
    RectTransform& rt = RectTransform::Of(fill);
    rt.Stretch();
    rt.SetOffsetMin({6, 6});
    rt.SetOffsetMax({-6, -6});
    Image& bar = kit::AddImage(fill, "UI/Bar_Fill", kit::Green);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillOrigin = 0;
    bar.fillAmount = 0;
    screen.fillImg = &bar;
    screen.fillTxt = &AddLabel(track, "Percent", "0%", 38, {0.5f, 0.5f}, {kBarWidth, 56}, {0, 2});
    AddIcon(panel, "GiftIcon", "UI/Gift", {0.5f, 1}, {120, 120},
            {kBarX + kBarWidth * 0.5f + 40, kBarY + 6});
}

// ---- The main panel: title, gift bar, the reward, and the collect group at the bottom ----
void BuildMain(GameObject& root, UI_Victory& screen) {
    GameObject& main = kit::AddPanel(root, "Main", {0.5f, 0.5f}, kPanelSize, kPanelAt);
    screen.mainGO = &main;
    kit::AddRibbonTitle(main, "VICTORY");

    BuildGiftBar(main, screen);

    // The reward: a coin and the amount, centred; coins and the star fly from the amount.
    screen.cashTxt = &kit::AddCoinAmount(main, "Reward", {0, -340});

    // The collect group: five times the reward for an advert, the plain collect under it.
    GameObject& collect =
        RectTransform::CreateChildAt(main, "Collect", {0.5f, 0}, {560, 280}, {0, 160});
    screen.cashGO = &collect;
    GameObject& x5 = AddButton(collect, "GetX3Button", {0.5f, 1}, {420, 130}, {0, -65}, kit::Orange,
                               [&screen] { screen.GetX3Button(); });
    AddIcon(x5, "Video", "UI/Video", {0, 0.5f}, {84, 84}, {64, 6});
    AddIcon(x5, "Coin", "UI/Coin", {1, 0.5f}, {70, 70}, {-60, 6});
    Text& times = AddCaption(x5, "0", 56);
    RectTransform::Of(times.gameObject()).SetOffsetMin({110, 10});
    RectTransform::Of(times.gameObject()).SetOffsetMax({-100, 0});
    screen.cashx3Txt = &times;
    GameObject& plain = AddButton(collect, "GetCashButton", {0.5f, 0}, {300, 100}, {0, 50},
                                  kit::Green, [&screen] { screen.GetCashButton(); });
    AddCaption(plain, "COLLECT", 48);
}

// ---- The gift panel: the skin on offer, its advert button and the decline under it ----
void BuildGift(GameObject& root, UI_Victory& screen) {
    // Opaque and warmer than the main panel, so it stands out from what it covers.
    GameObject& gift = kit::AddPanel(root, "Gift", {0.5f, 0.5f}, kGiftSize, kGiftAt);
    gift.GetComponent<Image>()->color = Color::Bytes(255, 238, 200);
    screen.giftGO = &gift;
    screen.giftTitleTxt = &AddLabel(gift, "Title", UI_Victory::kGiftSkinTitle, 60, {0.5f, 1},
                                    {500, 84}, {0, -64}, kit::Ink);
    AddIcon(gift, "Glow", "UI/Glow", {0.5f, 1}, {300, 300}, {0, -225});
    GameObject& picture = AddIcon(gift, "NewItem", "UI/Coin", {0.5f, 1}, {210, 210}, {0, -225});
    screen.newItemImage = picture.GetComponent<Image>();
    // The cash gift's amount, under its picture, when no skin is left to give.
    GameObject& amount =
        RectTransform::CreateChildAt(gift, "GiftCash", {0.5f, 1}, {400, 56}, {0, -358});
    screen.giftCashTxt =
        &AddLabel(amount, "Amount", "0", 52, {0.5f, 0.5f}, {400, 56}, {0, 0}, kit::Ink);
    screen.giftCashGO = &amount;
    amount.SetActive(false);

    GameObject& take = AddButton(gift, "OpenGiftButton", {0.5f, 0}, {380, 120}, {0, 190},
                                 kit::Orange, [&screen] { screen.OpenGiftButton(); });
    AddIcon(take, "Video", "UI/Video", {0, 0.5f}, {80, 80}, {62, 6});
    Text& get = AddCaption(take, "GET IT", 52);
    RectTransform::Of(get.gameObject()).SetOffsetMin({100, 10});
    GameObject& miss = AddButton(gift, "MissGiftButton", {0.5f, 0}, {280, 86}, {0, 70}, kit::Blue,
                                 [&screen] { screen.MissGiftButton(); });
    AddCaption(miss, "No, thanks", 40);
    screen.missGiftGO = &miss;
}

}  // namespace

void LayoutVictory(World& world, GameObject& root, UI_Victory& screen) {
    screen.userData = &ProfileAsset(world);
    screen.cashSpr = "UI/Coin";
    kit::MakePopup(root);

    BuildBanner(root, screen);
    BuildMain(root, screen);
    BuildGift(root, screen);

    // Until Setup starts the reveal: the banner alone.
    screen.mainGO->SetActive(false);
    screen.cashGO->SetActive(false);
    screen.giftGO->SetActive(false);
    screen.missGiftGO->SetActive(false);
}

}  // namespace eq

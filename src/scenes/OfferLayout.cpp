#include "scenes/OfferLayout.h"

#include "scenes/ProfileAsset.h"
#include "scenes/WidgetKit.h"
#include "ui/screens/UI_CashAds.h"
#include "ui/screens/UI_GetNowOnlyChance.h"

namespace eq {

namespace {

using kit::AddButton;
using kit::AddCaption;
using kit::AddIcon;
using kit::AddLabel;

// A video button: the video icon at its left and the caption beside it.
GameObject& AddVideoButton(GameObject& parent, const std::string& name, Vector2 anchor,
                           Vector2 size, Vector2 middleAt, const std::string& caption,
                           std::function<void()> onClick) {
    GameObject& button =
        AddButton(parent, name, anchor, size, middleAt, kit::Orange, std::move(onClick));
    AddIcon(button, "Video", "UI/Video", {0, 0.5f}, {84, 84}, {70, 6});
    // Sized so that the longest caption ("GET IT NOW") keeps clear of the button's round end.
    Text& text = AddCaption(button, caption, 46);
    RectTransform::Of(text.gameObject()).SetOffsetMin({116, 10});
    return button;
}

}  // namespace

//   +------------------------------+ (x)  the decline control, 4 s after the offer opens
//   |        ONLY CHANCE!          |
//   |    A gift, just for you      |
//   |            (glow)            |
//   |          [ prize ]           |      the Prize group: the skin on offer, its motions
//   |  [ (video)  GET IT NOW  ]    |      GetNowButton; once the offer is taken it goes and
//   |                              |      "IT'S YOURS!" under it shows
//   +------------------------------+
void LayoutGetNowOnlyChance(World& world, GameObject& root, UI_GetNowOnlyChance& screen) {
    screen.userData = &ProfileAsset(world);
    screen.cashSpr = "UI/Coin";
    // With every skin owned the preview is a wrapped gift: the video then pays cash.
    screen.nothingSpr = "UI/Gift";
    kit::MakePopup(root);

    GameObject& panel = kit::AddPanel(root, "Panel", {0.5f, 0.5f}, {620, 780}, {0, -40});
    kit::AddRibbonTitle(panel, "ONLY CHANCE!");
    AddLabel(panel, "Subtitle", "A gift, just for you", 40, {0.5f, 1}, {540, 60}, {0, -150},
             kit::Ink);

    // The prize, in the middle of the screen (a cash prize's coins leave from there), over a
    // glow. Its group breathes while on offer; "open" swells and fades the preview away, and
    // "reveal" pops the granted prize in 0.7 s later.
    AddIcon(panel, "Glow", "UI/Glow", {0.5f, 0.5f}, {500, 500}, {0, 30});
    GameObject& prize =
        RectTransform::CreateChildAt(panel, "Prize", {0.5f, 0.5f}, {340, 340}, {0, 30});
    prize.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Animator& anim = prize.AddComponent<Animator>();
    anim.AddClip(Animator::Clip::Pulse(UI_GetNowOnlyChance::Anim_Idle, 1.05f, 1.4f));
    Animator::Clip open{UI_GetNowOnlyChance::ANIM, UI_GetNowOnlyChance::kRevealDelay};
    open.toScale = 1.45f;
    open.toAlpha = 0;
    anim.AddClip(open);
    Animator::Clip reveal = Animator::Clip::PopIn(UI_GetNowOnlyChance::Anim_Reveal, 0.35f);
    reveal.fromScale = 0.4f;
    anim.AddClip(reveal);
    anim.entryState = UI_GetNowOnlyChance::Anim_Idle;
    screen.anim = &anim;
    GameObject& item = RectTransform::CreateChildAt(prize, "Item", {0.5f, 0.5f}, {340, 340});
    Image& picture = kit::AddImage(item, screen.nothingSpr);
    picture.preserveAspect = true;
    screen.itemImg = &picture;

    // Under the offer's button, hidden by it until the offer is taken and the button goes.
    Text& taken = AddLabel(panel, "Taken", "IT'S YOURS!", 56, {0.5f, 0}, {440, 90}, {0, 116});
    taken.color = kit::Green;
    GameObject& getNow = AddVideoButton(panel, "GetNowButton", {0.5f, 0}, {460, 130}, {0, 110},
                                        "GET IT NOW", [&screen] { screen.GetNowButton(); });
    screen.getNowGO = &getNow;

    // The decline: the close button at the corner, a moment after the offer.
    GameObject& lostIt = panel.CreateChild("LostIt");
    RectTransform::Of(lostIt).Stretch();
    kit::AddCloseButton(
        lostIt, [&screen] { screen.ClaimButton(); }, "ClaimButton");
    screen.lostItGO = &lostIt;
    lostIt.SetActive(false);
}

//   +------------------------------+ (x)  CloseButton
//   |          FREE CASH           |
//   |            (glow)            |
//   |         [ cash pile ]        |      cashTF: the coins leave from here
//   |         (coin) +2000         |
//   |  [ (video)    GET CASH  ]    |      AdsButton
//   +------------------------------+
void LayoutCashAds(World& world, GameObject& root, UI_CashAds& screen) {
    screen.userData = &ProfileAsset(world);
    kit::MakePopup(root);

    GameObject& panel = kit::AddPanel(root, "Panel", {0.5f, 0.5f}, {600, 720}, {0, -40});
    kit::AddRibbonTitle(panel, "FREE CASH");
    kit::AddCloseButton(panel, [&screen] { screen.Close(); });

    AddIcon(panel, "Glow", "UI/Glow", {0.5f, 1}, {380, 380}, {0, -300});
    GameObject& cash = AddIcon(panel, "Cash", "UI/Coin", {0.5f, 1}, {250, 250}, {0, -300});
    // A gentle beat draws the eye to the prize.
    Animator& beat = cash.AddComponent<Animator>();
    beat.AddClip(Animator::Clip::Pulse("beat", 1.06f, 1.0f));
    beat.entryState = "beat";
    screen.cashTF = &cash.transform();
    Text& amount = kit::AddCoinAmount(panel, "Amount", {0, -490});
    amount.text = "+" + std::to_string(UI_CashAds::kCash);

    AddVideoButton(panel, "AdsButton", {0.5f, 0}, {440, 130}, {0, 110}, "GET CASH",
                   [&screen] { screen.AdsButton(); });
}

}  // namespace eq

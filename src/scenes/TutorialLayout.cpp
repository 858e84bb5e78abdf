#include "scenes/TutorialLayout.h"

#include "scenes/WidgetKit.h"
#include "ui/screens/UI_Tutorial_1.h"
#include "ui/screens/UI_Tutorial_2.h"

namespace eq {

namespace {

// ---- The hand (both tutorials) ----
// The picture points up, its fingertip near the top at x 0.44; the pivot sits on the finger's
// pad a little below the tip, so the finger presses what the hand is placed on and a press
// (the first tutorial's shrink) keeps the finger where it is.
constexpr float kHandSize = 150;
constexpr Vector2 kHandPivot{0.44f, 0.62f};

GameObject& AddHand(GameObject& parent, Vector2 anchor, Vector2 at) {
    GameObject& hand = RectTransform::CreateChildAt(parent, "Hand", anchor, {kHandSize, kHandSize});
    RectTransform& rt = RectTransform::Of(hand);
    rt.pivot = kHandPivot;
    rt.SetAnchoredPosition(at);
    kit::AddImage(hand, "UI/Hand").preserveAspect = true;
    return hand;
}

// ---- The first tutorial (canvas units from the middle of the screen, 720 x 1280) ----
// The first throw starts where the level's right-hand item stands in the row, so it already
// looks like an item being thrown; the hint sits in the free band under the row.
constexpr Vector2 kBeginR{70, -300};
constexpr float kHintY = 150;  // from the bottom

// ---- The second tutorial (canvas units from the bottom-left corner) ----
// The menu's chest has its middle at (110, 250) and its count under it; the hand points at it
// from the lower right, the hint bubble sits above it.
constexpr Vector2 kChestAt{110, 250};
constexpr Vector2 kChestHandAt{185, 190};
constexpr Vector2 kBubbleAt{280, 520};

}  // namespace

//   +--------------------------------------------+
//   |  (HUD)                                     |
//   |               LEVEL 1                      |  the gameplay screen, below
//   |        ______________________              |
//   |   (plate)  .-~~-.       (plate)            |  the balance stays in full view: no
//   |         .'       '.                        |  dimmer, nothing over the beam
//   |        x          \                        |  x: endL_TF, 100 under the left plate
//   |                    \                       |
//   |           [apple]  [pear]                  |  the hand flies from an item to a plate
//   |                      o <- beginR_TF        |
//   |   Drag the items onto the plates!          |  the hint
//   +--------------------------------------------+
// Nothing here takes a touch: the group lets every touch through and no picture is a target,
// so the items are dragged through the overlay.
void LayoutTutorial_1(World&, GameObject& root, UI_Tutorial_1& screen) {
    root.GetComponent<CanvasGroup>()->blocksRaycasts = false;
    kit::LayerMotions(*root.GetComponent<Animator>());

    GameObject& content = root.CreateChild("Content");
    RectTransform::Of(content).Stretch();
    screen.contentGO = &content;

    // The hint on a soft dark band, readable over the grass.
    GameObject& band =
        RectTransform::CreateChildAt(content, "Hint", {0.5f, 0}, {620, 92}, {0, kHintY});
    Image& shade = kit::AddImage(band, "UI/Panel_Dark", Color(1, 1, 1, 0.75f));
    shade.type = Image::Type::Sliced;
    kit::AddLabel(band, "HintText", "Drag the items onto the plates!", 36, {0.5f, 0.5f}, {580, 76});

    GameObject& begin = RectTransform::CreateChildAt(content, "BeginR", {0.5f, 0.5f}, {0, 0});
    RectTransform::Of(begin).SetAnchoredPosition(kBeginR);
    screen.beginR_TF = &begin.transform();

    // Last, so it draws over the hint; then the guide the hand follows (nothing to draw), made
    // here rather than by the first throw so a throw builds nothing.
    screen.handTF = &AddHand(content, {0.5f, 0.5f}, kBeginR).transform();
    screen.pointTF = &content.CreateChild("Point").transform();
}

//   +--------------------------------------------+
//   |  (HUD)                                     |
//   |                                            |  the menu under a dark layer that takes
//   |                                            |  every touch
//   |                                            |
//   |   +------------------------------+         |
//   |   | Collect stars to open the    |         |  the hint bubble
//   |   |          chest!              |         |
//   |   +------------------------------+         |
//   |  (glow)                                    |  ChestButton over the menu's chest at
//   |  [chest]                                   |  (110, 250), lifted above the dimmer
//   |       \  <- the hand, poking               |
//   +--------------------------------------------+
void LayoutTutorial_2(World&, GameObject& root, UI_Tutorial_2& screen) {
    kit::LayerMotions(*root.GetComponent<Animator>());
    kit::AddDimmer(root, 0.6f);

    // The chest as the button: where the menu's chest is, so the tap lands where the player
    // looks, with a slow glow behind it.
    GameObject& chest =
        RectTransform::CreateChildAt(root, "ChestButton", {0, 0}, {170, 170}, kChestAt);
    kit::AddImage(chest, "", Color::clear(), true);
    chest.AddComponent<Button>().onClick = [&screen] { screen.ChestButton(); };
    GameObject& glow = kit::AddIcon(chest, "Glow", "UI/Glow", {0.5f, 0.5f}, {280, 280});
    glow.GetComponent<Image>()->color = Color::Bytes(255, 230, 120);
    Animator& breathe = glow.AddComponent<Animator>();
    breathe.AddClip(Animator::Clip::Pulse("glow", 1.12f, 1.2f));
    breathe.entryState = "glow";
    kit::AddIcon(chest, "ChestIcon", "UI/Chest", {0.5f, 0.5f}, {150, 150});

    // The hint: a white bubble above the chest.
    GameObject& bubble = RectTransform::CreateChildAt(root, "Hint", {0, 0}, {460, 120}, kBubbleAt);
    kit::AddImage(bubble, "UI/Panel").type = Image::Type::Sliced;
    Text& hint = kit::AddLabel(bubble, "HintText", "Collect stars to open the chest!", 38,
                               {0.5f, 0.5f}, {400, 100}, {0, 0}, kit::Ink);
    hint.wrap = true;

    // The hand pokes at the chest from the lower right: turned so the finger points up-left,
    // moving a little toward the chest and back.
    GameObject& hand = AddHand(root, {0, 0}, kChestHandAt);
    hand.transform().SetLocalEulerAngles({0, 0, 40});
    Animator& poke = hand.AddComponent<Animator>();
    Animator::Clip clip;
    clip.name = "poke";
    clip.duration = 0.45f;
    clip.toOffset = {-14, 14};
    clip.toScale = 0.92f;
    clip.loop = true;
    poke.AddClip(clip);
    poke.entryState = "poke";
}

}  // namespace eq

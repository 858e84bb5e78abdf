#include "scenes/WidgetKit.h"

#include <utility>

namespace eq::kit {

// The image's type is left as it is; callers that want a nine-slice set Sliced on the returned
// reference, as AddPanel does.
Image& AddImage(GameObject& go, const std::string& sprite, Color color, bool takesTouches) {
    Image& image = go.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = takesTouches;
    return image;
}

GameObject& AddIcon(GameObject& parent, const std::string& name, const std::string& sprite,
                    Vector2 anchor, Vector2 size, Vector2 middleAt) {
    GameObject& icon = RectTransform::CreateChildAt(parent, name, anchor, size, middleAt);
    AddImage(icon, sprite).preserveAspect = true;
    return icon;
}

Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
               Vector2 anchor, Vector2 size, Vector2 middleAt) {
    Text& label = AddLabel(parent, name, text, fontSize, anchor, size, middleAt, Color::white());
    label.outlineColor = Shade;
    // At least 4 units: on a phone's canvas scale that is still 3 pixels around the strokes.
    label.outlineWidth = 4;
    return label;
}

Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
               Vector2 anchor, Vector2 size, Vector2 middleAt, Color color) {
    Text& label =
        RectTransform::CreateChildAt(parent, name, anchor, size, middleAt).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

GameObject& AddPanel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                     Vector2 middleAt, const std::string& sprite) {
    GameObject& panel = RectTransform::CreateChildAt(parent, name, anchor, size, middleAt);
    AddImage(panel, sprite, Color::white(), true).type = Image::Type::Sliced;
    return panel;
}

GameObject& AddButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                      Vector2 middleAt, Color face, std::function<void()> onClick) {
    GameObject& button = RectTransform::CreateChildAt(parent, name, anchor, size, middleAt);
    AddImage(button, "UI/Button", face, true).type = Image::Type::Sliced;
    button.AddComponent<Button>().onClick = std::move(onClick);
    EnsureTouchSize(button);
    return button;
}

void EnsureTouchSize(GameObject& button, float units) {
    const Vector2 size = RectTransform::Of(button).sizeDelta;
    const float least = kTouchSize * units;
    if (size.x >= least && size.y >= least) return;
    // Drawn after the face and clear, so it is the topmost target over the button and the
    // nearest button above it is this one.
    GameObject& area = button.CreateChild("TouchArea");
    RectTransform& rt = RectTransform::Of(area);
    rt.Stretch();
    const Vector2 grow = glm::max(Vector2(least) - size, Vector2(0)) * 0.5f;
    rt.SetOffsetMin(-grow);
    rt.SetOffsetMax(grow);
    AddImage(area, "", Color::clear(), true);
}

GameObject& AddCloseButton(GameObject& panel, std::function<void()> onClick,
                           const std::string& name) {
    // The middle sits 18 units in and down from the corner, so with a radius of 48 the button
    // sticks out 30 units past both edges.
    return AddRoundButton(panel, name, {1, 1}, 96, {-18, -18}, Red, "UI/Close", std::move(onClick));
}

GameObject& AddRoundButton(GameObject& parent, const std::string& name, Vector2 anchor,
                           float diameter, Vector2 middleAt, Color face,
                           const std::string& iconSprite, std::function<void()> onClick) {
    GameObject& button =
        RectTransform::CreateChildAt(parent, name, anchor, {diameter, diameter}, middleAt);
    AddImage(button, "UI/Button_Round", face, true);
    button.AddComponent<Button>().onClick = std::move(onClick);
    EnsureTouchSize(button);
    // The round face sits a little above its lip.
    AddIcon(button, "Icon", iconSprite, {0.5f, 0.5f}, Vector2(diameter * 0.6f),
            {0, diameter * 0.03f});
    return button;
}

Text& AddCaption(GameObject& button, const std::string& text, float fontSize) {
    GameObject& caption = button.CreateChild("Caption");
    RectTransform& rt = RectTransform::Of(caption);
    rt.Stretch();
    // The face's lip is at the bottom: the caption sits on the face above it, clear of the
    // rounded ends on both sides.
    rt.SetOffsetMin({kCaptionInset, 10});
    rt.SetOffsetMax({-kCaptionInset, 0});
    Text& label = caption.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = Color::white();
    label.outlineColor = Shade;
    label.outlineWidth = 4;  // as a label's: readable on the brightest face
    return label;
}

GameObject& AddNotice(GameObject& button, const std::string& name) {
    // Centred 10 units in from the corner, the 44-unit dot overhangs both edges by 12. Its picture
    // takes no touches, so a tap on it still presses the button.
    GameObject& dot = RectTransform::CreateChildAt(button, name, {1, 1}, {44, 44}, {-10, -10});
    AddImage(dot, "UI/Notice");
    dot.SetActive(false);
    return dot;
}

// A pop-up scales in from this size of its own (the root, dimmer and all).
constexpr float kPopInFrom = 0.85f;

GameObject& AddDimmer(GameObject& root, float opacity) {
    GameObject& dim = root.CreateChild("Dimmer");
    // Over the whole screen whatever the pop-in's scale and the safe area its screen is laid
    // out in: the pop-up drawn on top takes every touch, also at the edges, where the screen
    // under it would otherwise be tapped.
    RectTransform::Of(dim).Stretch();
    dim.AddComponent<CoverScreen>();
    AddImage(dim, "", Color(0.02f, 0.02f, 0.08f, opacity), true);
    return dim;
}

GameObject& AddRibbonTitle(GameObject& panel, const std::string& title) {
    // Centred 6 below the top edge, the ribbon reaches 58 units above the panel and 70 down into
    // it.
    GameObject& ribbon =
        RectTransform::CreateChildAt(panel, "Ribbon", {0.5f, 1}, {580, 128}, {0, -6});
    AddImage(ribbon, "UI/Ribbon").type = Image::Type::Sliced;
    AddLabel(ribbon, "Title", title, 58, {0.5f, 0.5f}, {460, 90}, {0, 8});
    return ribbon;
}

Text& AddCoinAmount(GameObject& parent, const std::string& name, Vector2 middleAt) {
    GameObject& row = RectTransform::CreateChildAt(parent, name, {0.5f, 1}, {420, 110}, middleAt);
    // The coin covers 10 to 110 along the row and the label 115 to 405; left alignment keeps the
    // number beside the coin however many digits it has.
    AddIcon(row, "Coin", "UI/Coin", {0, 0.5f}, {100, 100}, {60, 0});
    Text& amount = AddLabel(row, "Amount", "0", 76, {0, 0.5f}, {290, 110}, {260, 0}, Ink);
    amount.alignment = Text::Alignment::Left;
    return amount;
}

void MakePopup(GameObject& root) {
    // The root must already have an Animator, because the pointer is used directly.
    PopupMotions(*root.GetComponent<Animator>());
    AddDimmer(root);
}

void PopupMotions(Animator& anim) {
    Animator::Clip show = Animator::Clip::PopIn("show", 0.25f);
    // Must stay the scale that AddDimmer sizes itself for, or the dimmer could leave the screen's
    // edges bare early in the entrance.
    show.fromScale = kPopInFrom;
    anim.AddClip(show);
    anim.AddClip(Animator::Clip::FadeOut("hide", 0.2f));
    anim.entryState = "show";
}

// The clip names match those of PopupMotions, so code that plays "show" and "hide" can treat both
// sorts of screen alike.
void LayerMotions(Animator& anim) {
    anim.AddClip(Animator::Clip::FadeIn("show", 0.25f));
    anim.AddClip(Animator::Clip::FadeOut("hide", 0.2f));
    anim.entryState = "show";
}

}  // namespace eq::kit

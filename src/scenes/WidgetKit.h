// WidgetKit — the few pieces every screen layout is built from: pictures, labels, buttons with a
// caption or an icon, panels, notice badges, the dimmer behind a pop-up and the screens' own
// entrance and exit motions. Positions are canvas units (720 x 1280 reference), placed with
// RectTransform::CreateChildAt: an anchor in the parent, a size, and where the middle sits
// relative to the anchor.
//
//     GameObject& ok = kit::AddButton(panel, "OkButton", {0.5f, 0}, {300, 110}, {0, 90},
//                                     kit::Green, [&screen] { screen.OkButton(); });
//     kit::AddCaption(ok, "OK", 48);
#pragma once

#include <functional>
#include <string>

#include "platform/Engine.h"

namespace eq::kit {

// Button faces (multiplied into the white "UI/Button" picture).
inline const Color Green = Color::Bytes(100, 200, 95);
inline const Color Blue = Color::Bytes(90, 150, 235);
inline const Color Orange = Color::Bytes(250, 165, 50);
inline const Color Red = Color::Bytes(235, 90, 80);
inline const Color Purple = Color::Bytes(160, 110, 230);
// Caption colours.
inline const Color Ink = Color::Bytes(60, 50, 80);
// The outline of a white caption or label: dark and nearly opaque, so the white stands out at
// 4.5:1 or better from what lies around its strokes, bright grass and button faces included.
inline const Color Shade = Color::Bytes(16, 14, 40, 235);

// A picture (or a plain colour with an empty sprite) over the object's rect. Takes touches only
// when asked, so a picture over a button does not stop its press.
Image& AddImage(GameObject& go, const std::string& sprite, Color color = Color::white(),
                bool takesTouches = false);

// A child holding a picture fitted inside its rect (aspect kept).
GameObject& AddIcon(GameObject& parent, const std::string& name, const std::string& sprite,
                    Vector2 anchor, Vector2 size, Vector2 middleAt = {0, 0});

// A label: white with a dark outline unless given a colour (then no outline).
Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
               Vector2 anchor, Vector2 size, Vector2 middleAt = {0, 0});
Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
               Vector2 anchor, Vector2 size, Vector2 middleAt, Color color);

// A sliced panel ("UI/Panel", or another nine-slice picture) that takes touches, so a tap on it
// does not fall through to what lies below.
GameObject& AddPanel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                     Vector2 middleAt = {0, 0}, const std::string& sprite = "UI/Panel");

// A button: the sliced "UI/Button" face in a colour, bound to onClick. Its object is named
// `name`, which is how the automation's `button NAME` finds it.
GameObject& AddButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                      Vector2 middleAt, Color face, std::function<void()> onClick);
// The least a control's touchable area measures either way (canvas units): 48 CSS pixels on
// the browser's 390 x 844 phone page, where a canvas unit is 0.54 CSS pixels. A finger does
// not aim at a picture's edge.
inline constexpr float kTouchSize = 90;
// Gives a button an invisible touch target of at least kTouchSize each way, centred on it, when
// its own rect is smaller; `units` is the button's layer's units per canvas unit (the HUD's
// are 2). The face keeps its size.
void EnsureTouchSize(GameObject& button, float units = 1);

// A round button ("UI/Button_Round") with an icon on its face.
GameObject& AddRoundButton(GameObject& parent, const std::string& name, Vector2 anchor,
                           float diameter, Vector2 middleAt, Color face,
                           const std::string& iconSprite, std::function<void()> onClick);
// The red round button at a panel's top-right corner that closes the pop-up.
GameObject& AddCloseButton(GameObject& panel, std::function<void()> onClick,
                           const std::string& name = "CloseButton");
// A caption filling a button (white, outlined), a little above the face's lip.
// How far a caption keeps from either end of its button (canvas units).
inline constexpr float kCaptionInset = 18;
Text& AddCaption(GameObject& button, const std::string& text, float fontSize);

// The red dot at a button's top-right corner; hidden until the screen shows it.
GameObject& AddNotice(GameObject& button, const std::string& name = "Notice");

// A dark layer over the whole screen behind a pop-up; it takes every touch, so the game below
// cannot be played through the pop-up.
GameObject& AddDimmer(GameObject& root, float opacity = 0.55f);

// A ribbon across a panel's top edge with a title on it.
GameObject& AddRibbonTitle(GameObject& panel, const std::string& title);

// A row of a coin and an amount (dark, left-aligned after the coin), centred at middleAt below
// the parent's top edge; returns the amount's label.
Text& AddCoinAmount(GameObject& parent, const std::string& name, Vector2 middleAt);

// A pop-up's root: the dimmer behind it and its motions.
void MakePopup(GameObject& root);

// The screens' motions, played by the Animator on the screen's root (which has a CanvasGroup):
// a pop-up pops in on "show" and fades out on "hide"; a full-screen layer fades in and out.
void PopupMotions(Animator& anim);
void LayerMotions(Animator& anim);

}  // namespace eq::kit

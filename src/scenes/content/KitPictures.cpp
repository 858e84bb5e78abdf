// The kit the screens are built from: panels, buttons, bars, icons and rewards, and the weight
// label's badge.
#include "scenes/content/PictureParts.h"

namespace eq::content::pictures {

namespace {

// ==== The kit: panels, buttons and icons, in a box as wide as the picture ====

// A white glyph with a soft shadow under it, for buttons to tint.
void Glyph(Painter& p, const Shape& s) {
    p.Fill(s, kWhite);
    p.Shadow(s, V(0, 4), 6, kShadow);
}

// A coloured object: a darker outline of its own hue, the fill, a soft shadow beneath.
void Object(Painter& p, const Shape& s, const Paint& fill, Color outline, float width = 5) {
    p.Outlined(s, fill, outline, width);
    p.Shadow(s.Grown(width), V(0, 4), 6, kShadow);
}

// A glossy highlight over the upper part of a shape.
void Gloss(Painter& p, const Shape& s, float inset, float top, float bottom, float alpha = 0.45f) {
    p.Fill(s.Grown(-inset) & Shape::Box(V(-1000, top), V(1000, bottom), 0),
           Paint::Vertical(top, C(255, 255, 255, static_cast<int>(alpha * 255)), bottom,
                           C(255, 255, 255, 0)));
}

Paint Gold(float top, float bottom) {
    return Paint::Vertical(top, C(255, 228, 90), bottom, C(245, 165, 30));
}
const Color kGoldLine = C(190, 110, 20);

void Panel(Painter& p) {
    const Shape box = Shape::Box(V(8, 6), V(120, 118), 28);
    p.Fill(box, kWhite);
    p.Shadow(box, V(0, 4), 8, C(20, 20, 50, 60));
}

void PanelDark(Painter& p) {
    const Shape box = Shape::Box(V(6, 6), V(122, 122), 28);
    p.Fill(box, C(20, 22, 45, 170));
    p.Stroke(box.Grown(-1.5f), 2, C(255, 255, 255, 40));
}

void Button(Painter& p) {
    const Shape face = Shape::Box(V(8, 6), V(120, 108), 26);
    p.Fill(face, Paint::Vertical(6, kWhite, 108, C(236, 236, 236)));
    Gloss(p, face, 6, 10, 50, 0.5f);
    p.FillBehind(face.Moved(V(0, 10)), C(178, 178, 178));  // the lip
    p.Shadow(face, V(0, 12), 6, C(20, 20, 50, 60));
}

void ButtonRound(Painter& p) {
    const Shape face = Shape::Circle(V(64, 58), 52);
    p.Fill(face, Paint::Vertical(6, kWhite, 110, C(236, 236, 236)));
    Gloss(p, face, 6, 10, 52, 0.5f);
    p.FillBehind(face.Moved(V(0, 8)), C(178, 178, 178));  // the lip
    p.Shadow(face, V(0, 10), 6, C(20, 20, 50, 60));
}

void BarBack(Painter& p) {
    const Shape bar = Shape::Box(V(2, 4), V(94, 44), 15);
    p.Fill(bar, C(30, 30, 60, 140));
    // An inner shadow along the top, kept inside the fixed top border.
    p.Fill((bar - bar.Moved(V(0, 4))) & Shape::Box(V(0, 0), V(96, 14)), C(0, 0, 20, 70));
}

void BarFill(Painter& p) {
    const Shape bar = Shape::Box(V(4, 6), V(92, 42), 13);
    p.Fill(bar, Paint::Vertical(6, kWhite, 42, C(210, 210, 210)));
    p.Fill(Shape::Capsule(V(18, 15), V(78, 15), 3.5f), C(255, 255, 255, 200));
}

void White(Painter& p) {
    p.Clear(kWhite);
}

void Badge(Painter& p) {
    const Shape pill = Shape::Box(V(6, 6), V(122, 54), 24);
    p.Outlined(pill, Paint::Vertical(6, kWhite, 54, C(240, 243, 250)), C(190, 198, 222), 2.5f);
    p.Shadow(pill, V(0, 3), 5, C(20, 20, 50, 50));
}

void Coin(Painter& p) {
    const Vector2 c(64, 62);
    const Shape coin = Shape::Circle(c, 50);
    Object(p, coin, Gold(12, 112), kGoldLine);
    p.Stroke(Shape::Circle(c, 39), 5, C(230, 150, 30));
    p.Fill(Shape::Circle(c, 36), Paint::Vertical(26, C(255, 215, 70), 98, C(250, 185, 40)));
    const Shape star = Shape::Star(c, 22, 10, 5).Grown(-1.5f).Grown(1.5f);
    p.Fill(star.Moved(V(0, 2)), C(200, 120, 20));
    p.Fill(star, C(255, 236, 130));
    const Shape shine = coin.Grown(-4) & Shape::Capsule(V(20, 70), V(70, 20), 9);
    p.Fill(shine, C(255, 255, 255, 130));
    p.Fill(coin.Grown(-4) & Shape::Capsule(V(40, 86), V(86, 40), 4), C(255, 255, 255, 90));
}

void StarIcon(Painter& p) {
    const Shape star = Shape::Star(V(64, 68), 58, 26, 5).Grown(-4).Grown(4);
    Object(p, star, Gold(12, 118), kGoldLine);
    Gloss(p, star, 8, 14, 64, 0.55f);
}

void Settings(Painter& p) {
    const Vector2 c(64, 62);
    Shape gear = Shape::Circle(c, 34);
    for (int i = 0; i < 8; ++i)
        gear = gear | Shape::Box(c + V(-9, -50), c + V(9, -28), 4).Turned(i * 45.0f, c);
    Glyph(p, gear - Shape::Circle(c, 14));
}

void Home(Painter& p) {
    const Shape roof = Rounded({V(64, 14), V(116, 62), V(12, 62)}, 5);
    const Shape body = Shape::Box(V(28, 54), V(100, 110), 6);
    const Shape chimney = Shape::Box(V(84, 20), V(98, 50), 2);
    const Shape door = Shape::Box(V(52, 76), V(76, 111), 5);
    Glyph(p, (roof | body | chimney) - door);
}

void Retry(Painter& p) {
    const Vector2 c(64, 66);
    const float r = 36, from = 330, sweep = 270;
    const Shape arc = Shape::Arc(c, r, 9, from, sweep);
    const float end = (from + sweep) * kPi / 180;
    const Vector2 tip = c + V(std::cos(end), std::sin(end)) * r;
    const Vector2 along = V(-std::sin(end), std::cos(end)), out = V(std::cos(end), std::sin(end));
    const Shape head = Rounded(
        {tip + along * 22.0f, tip + out * 22.0f - along * 4.0f, tip - out * 22.0f - along * 4.0f},
        3);
    Glyph(p, arc | head);
}

void Skip(Painter& p) {
    const Shape a = Rounded({V(14, 26), V(64, 64), V(14, 102)}, 5);
    const Shape b = Rounded({V(60, 26), V(110, 64), V(60, 102)}, 5);
    Glyph(p, a | b);
}

void Magnifier(Painter& p) {
    const Vector2 c(54, 54);
    p.Fill(Shape::Circle(c, 30), C(255, 255, 255, 80));
    p.Fill(Shape::Circle(c, 30) & Shape::Arc(c, 20, 4, 200, 60), C(255, 255, 255, 200));
    Glyph(p, Shape::Circle(c, 36).Shell(7) | Shape::Capsule(V(82, 82), V(108, 108), 11));
}

void Video(Painter& p) {
    const Shape body = Shape::Box(V(12, 32), V(86, 96), 14);
    const Shape lens = Rounded({V(80, 56), V(116, 36), V(116, 92), V(80, 72)}, 4);
    const Shape play = Rounded({V(38, 48), V(64, 64), V(38, 80)}, 2);
    Glyph(p, (body | lens) - play);
}

void Lock(Painter& p) {
    const Shape shackle = Shape::Arc(V(64, 52), 24, 7, 180, 180) |
                          Shape::Capsule(V(40, 52), V(40, 66), 7) |
                          Shape::Capsule(V(88, 52), V(88, 66), 7);
    p.Outlined(shackle, Paint::Vertical(20, C(235, 238, 245), 70, C(165, 172, 190)),
               C(95, 100, 125), 4);
    const Shape body = Shape::Box(V(26, 58), V(102, 114), 14);
    Object(p, body, Gold(58, 114), kGoldLine);
    Gloss(p, body, 5, 60, 84, 0.5f);
    const Shape hole = Shape::Circle(V(64, 80), 8) | Shape::Capsule(V(64, 82), V(64, 98), 4);
    p.Fill(hole, C(140, 80, 20));
    p.Shadow(shackle.Grown(4), V(0, 4), 6, kShadow);
}

void Check(Painter& p) {
    Glyph(p, Shape::Capsule(V(24, 66), V(52, 94), 10) | Shape::Capsule(V(52, 94), V(106, 36), 10));
}

void Close(Painter& p) {
    Glyph(p, Shape::Capsule(V(30, 30), V(98, 98), 11) | Shape::Capsule(V(98, 30), V(30, 98), 11));
}

Shape Speaker() {
    return Shape::Box(V(14, 46), V(44, 82), 5) |
           Rounded({V(30, 46), V(66, 20), V(66, 108), V(30, 82)}, 4);
}

void SoundOn(Painter& p) {
    const Vector2 c(62, 64);
    Glyph(p, Speaker() | Shape::Arc(c, 22, 6, -45, 90) | Shape::Arc(c, 42, 6, -50, 100));
}

void SoundOff(Painter& p) {
    Glyph(p, Speaker() | Shape::Capsule(V(80, 48), V(110, 80), 6) |
                 Shape::Capsule(V(110, 48), V(80, 80), 6));
}

// A phone outline shaking: two short waves each side of it.
void Vibrate(Painter& p) {
    const Vector2 c(64, 64);
    const Shape phone = Shape::Box(V(44, 18), V(84, 110), 10) - Shape::Box(V(52, 30), V(76, 92), 3);
    const Shape waves = Shape::Arc(c, 32, 5, -30, 60) | Shape::Arc(c, 46, 5, -25, 50) |
                        Shape::Arc(c, 32, 5, 150, 60) | Shape::Arc(c, 46, 5, 155, 50);
    Glyph(p, phone | waves);
}

// The knob of an on/off switch: green when on, grey when off.
void SwitchKnob(Painter& p, Color face) {
    const Shape knob = Shape::Circle(V(64, 62), 48);
    Object(p, knob, Paint::Vertical(14, Lighter(face, 0.2f), 110, face), Darker(face, 0.3f));
    Gloss(p, knob, 6, 16, 58, 0.5f);
}

void SwitchOn(Painter& p) {
    SwitchKnob(p, C(90, 200, 100));
}

void SwitchOff(Painter& p) {
    SwitchKnob(p, C(165, 170, 188));
}

void Shop(Painter& p) {
    const Shape basket = Rounded({V(30, 36), V(116, 36), V(102, 80), V(40, 80)}, 5);
    const Shape handle = Shape::Capsule(V(8, 22), V(26, 22), 6) |
                         Shape::Capsule(V(26, 22), V(42, 86), 6) |
                         Shape::Capsule(V(42, 86), V(104, 86), 6);
    const Shape wheels = Shape::Circle(V(50, 106), 10) | Shape::Circle(V(96, 106), 10);
    Shape slots;
    for (int i = 0; i < 3; ++i)
        slots = slots | Shape::Capsule(V(54 + i * 18, 48), V(54 + i * 17.5f, 68), 3.5f);
    Glyph(p, ((basket - slots) | handle | wheels));
}

void Chest(Painter& p) {
    const Color wood = C(185, 110, 55), woodLine = C(110, 60, 30);
    const Shape lid = Shape::Box(V(14, 30), V(114, 66), 16) & Shape::Box(V(0, 0), V(128, 62));
    const Shape body = Shape::Box(V(14, 60), V(114, 112), 8);
    p.Outlined(body, Paint::Vertical(60, wood, 112, Darker(wood, 0.15f)), woodLine, 5);
    p.Outlined(lid, Paint::Vertical(30, Lighter(wood, 0.15f), 62, wood), woodLine, 5);
    for (const float x : {30.0f, 98.0f})
        p.Fill(Shape::Box(V(x - 7, 30), V(x + 7, 112), 2), Gold(30, 112));
    p.Fill(Shape::Box(V(14, 58), V(114, 66)), Gold(58, 66));
    const Shape plate = Shape::Box(V(52, 54), V(76, 82), 5);
    p.Outlined(plate, Gold(54, 82), kGoldLine, 3);
    p.Fill(Shape::Circle(V(64, 66), 4) | Shape::Capsule(V(64, 67), V(64, 75), 2), C(120, 70, 20));
    Gloss(p, lid, 4, 32, 48, 0.4f);
    p.Shadow((lid | body).Grown(5), V(0, 4), 6, kShadow);
}

void Gift(Painter& p) {
    const Color red = C(240, 80, 100), redLine = C(150, 35, 60);
    const Shape box = Shape::Box(V(20, 56), V(108, 114), 6);
    const Shape lid = Shape::Box(V(14, 40), V(114, 60), 6);
    const Shape bow = Lens(V(48, 28), 40, 24, 30) | Lens(V(80, 28), 40, 24, -30);
    p.Outlined(bow, Paint::Vertical(10, C(255, 230, 110), 44, C(245, 180, 40)), kGoldLine, 4);
    p.Outlined(box, Paint::Vertical(56, red, 114, Darker(red, 0.15f)), redLine, 5);
    p.Outlined(lid, Paint::Vertical(40, Lighter(red, 0.15f), 60, red), redLine, 5);
    p.Fill((box | lid) & Shape::Box(V(56, 0), V(72, 128)), Gold(40, 114));
    p.Fill(Shape::Circle(V(64, 38), 9), C(255, 215, 80));
    p.Stroke(Shape::Circle(V(64, 38), 9), 3, kGoldLine);
    Gloss(p, lid, 3, 42, 52, 0.4f);
    p.Shadow((box | lid | bow).Grown(5), V(0, 4), 6, kShadow);
}

void Calendar(Painter& p) {
    const Shape page = Shape::Box(V(16, 22), V(112, 114), 12);
    Object(p, page, Paint::Vertical(22, kWhite, 114, C(232, 236, 245)), C(110, 115, 140), 4);
    p.Fill(page & Shape::Box(V(0, 0), V(128, 46)),
           Paint::Vertical(22, C(255, 110, 100), 46, C(230, 70, 70)));
    for (const float x : {40.0f, 88.0f})
        p.Outlined(Shape::Capsule(V(x, 12), V(x, 32), 5), Paint::Solid(C(235, 238, 245)),
                   C(110, 115, 140), 3);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const Vector2 at(32 + col * 21.5f, 62 + row * 17);
            const bool today = row == 1 && col == 2;
            p.Fill(Shape::Box(at - V(7, 6), at + V(7, 6), 3),
                   today ? C(255, 120, 90) : C(190, 198, 218));
        }
}

void Notice(Painter& p) {
    const Vector2 c(32, 32);
    p.Outlined(Shape::Circle(c, 25), Paint::Vertical(6, C(255, 95, 85), 58, C(220, 40, 50)), kWhite,
               4);
    p.Fill(Shape::Capsule(V(32, 16), V(32, 36), 4.5f) | Shape::Circle(V(32, 46), 4.5f), kWhite);
    p.Shadow(Shape::Circle(c, 29), V(0, 2), 4, kShadow);
}

void Hand(Painter& p) {
    const Color skin = C(255, 214, 170), line = C(170, 100, 70);
    const Shape finger = Shape::Capsule(V(56, 18), V(56, 64), 11);
    const Shape palm = Shape::Box(V(40, 56), V(100, 104), 16);
    Shape knuckles;
    for (int i = 0; i < 3; ++i) knuckles = knuckles | Shape::Circle(V(74 + i * 12, 62 + i * 2), 10);
    const Shape thumb = Shape::Capsule(V(44, 84), V(28, 66), 10);
    const Shape hand = finger | palm | knuckles | thumb;
    const Shape cuff = Shape::Box(V(44, 100), V(104, 122), 5);
    p.Outlined(hand, Paint::Vertical(18, Lighter(skin, 0.2f), 104, skin), line, 4);
    p.Stroke(knuckles - finger, 2, Alpha(line, 0.6f));
    p.Outlined(cuff, Paint::Vertical(100, kWhite, 122, C(215, 225, 240)), C(100, 110, 140), 4);
    p.Fill(Shape::Capsule(V(51, 24), V(51, 44), 3), C(255, 255, 255, 140));
    p.Shadow((hand | cuff).Grown(4), V(0, 4), 6, kShadow);
}

void Ribbon(Painter& p) {
    const Color red = C(235, 70, 80), dark = C(165, 35, 55), line = C(120, 25, 45);
    const Shape tailL = Shape::Polygon({V(4, 38), V(56, 38), V(56, 84), V(4, 84), V(20, 61)});
    const Shape tailR = tailL.Mirrored(128);
    const Shape foldL = Shape::Polygon({V(40, 72), V(56, 84), V(56, 72)});
    const Shape foldR = foldL.Mirrored(128);
    const Shape band = Shape::Box(V(40, 18), V(216, 72), 6);
    p.Outlined(tailL | tailR, Paint::Vertical(38, dark, 84, Darker(dark, 0.15f)), line, 3);
    p.Fill(foldL | foldR, Darker(dark, 0.35f));
    p.Outlined(band, Paint::Vertical(18, Lighter(red, 0.12f), 72, red), line, 3);
    p.Fill(Shape::Box(V(46, 24), V(210, 34), 4), C(255, 255, 255, 70));
    p.Shadow((tailL | tailR | band).Grown(3), V(0, 4), 6, kShadow);
}

void Glow(Painter& p) {
    p.Fill(Shape::Circle(V(64, 64), 64),
           Paint::Radial(V(64, 64), 64, C(255, 255, 255, 150), C(255, 255, 255, 0)));
    p.Fill(Shape::Circle(V(64, 64), 36),
           Paint::Radial(V(64, 64), 36, C(255, 255, 255, 200), C(255, 255, 255, 0)));
}

void Trophy(Painter& p) {
    const Shape cup = (Shape::Circle(V(64, 40), 38) & Shape::Box(V(0, 16), V(128, 128))) |
                      Shape::Box(V(26, 16), V(102, 42));
    const Shape handles =
        Shape::Arc(V(28, 40), 15, 5, 90, 180) | Shape::Arc(V(100, 40), 15, 5, -90, 180);
    const Shape stem = Shape::Polygon({V(56, 76), V(72, 76), V(76, 96), V(52, 96)});
    const Shape base = Shape::Box(V(34, 94), V(94, 114), 5);
    const Shape all = cup | handles | stem | base;
    p.Outlined(all, Gold(16, 114), kGoldLine, 5);
    p.Fill(Shape::Box(V(40, 100), V(88, 108), 2), C(200, 120, 30));
    p.Fill(Shape::Star(V(64, 44), 16, 7, 5), C(255, 240, 160));
    Gloss(p, cup, 6, 18, 50, 0.5f);
    p.Shadow(all.Grown(5), V(0, 4), 6, kShadow);
}

void Crown(Painter& p) {
    const Shape crown = Rounded(
        {V(14, 40), V(40, 66), V(64, 26), V(88, 66), V(114, 40), V(104, 100), V(24, 100)}, 3);
    Object(p, crown, Gold(26, 100), kGoldLine);
    p.Fill(Shape::Box(V(24, 86), V(104, 100)), C(235, 150, 30));
    for (const Vector2 at : {V(14, 36), V(64, 22), V(114, 36)}) {
        p.Outlined(Shape::Circle(at, 8), Gold(at.y - 8, at.y + 8), kGoldLine, 4);
        p.Fill(Shape::Circle(at - V(2, 3), 2.5f), C(255, 255, 255, 200));
    }
    Gloss(p, crown, 6, 44, 72, 0.45f);
}

}  // namespace

// ==== The kit in the table ====

const std::vector<Entry>& KitEntries() {
    static const std::vector<Entry> entries = {
        {"UI/Magnifier_Badge", Group::Scene, 128, 60, {32, 0, 32, 0}, Badge},
        {"UI/Panel", Group::Kit, 128, 128, {40, 40, 40, 40}, Panel},
        {"UI/Panel_Dark", Group::Kit, 128, 128, {36, 36, 36, 36}, PanelDark},
        {"UI/Button", Group::Kit, 128, 128, {36, 44, 36, 48}, Button},
        {"UI/Button_Round", Group::Kit, 128, 128, {}, ButtonRound},
        {"UI/Bar_Back", Group::Kit, 96, 48, {24, 20, 24, 20}, BarBack},
        {"UI/Bar_Fill", Group::Kit, 96, 48, {24, 20, 24, 20}, BarFill},
        {"UI/White", Group::Kit, 8, 8, {}, White},
        {"UI/Settings", Group::Kit, 128, 128, {}, Settings},
        {"UI/Home", Group::Kit, 128, 128, {}, Home},
        {"UI/Retry", Group::Kit, 128, 128, {}, Retry},
        {"UI/Skip", Group::Kit, 128, 128, {}, Skip},
        {"UI/Magnifier", Group::Kit, 128, 128, {}, Magnifier},
        {"UI/Video", Group::Kit, 128, 128, {}, Video},
        {"UI/Lock", Group::Kit, 128, 128, {}, Lock},
        {"UI/Check", Group::Kit, 128, 128, {}, Check},
        {"UI/Close", Group::Kit, 128, 128, {}, Close},
        {"UI/Sound_On", Group::Kit, 128, 128, {}, SoundOn},
        {"UI/Sound_Off", Group::Kit, 128, 128, {}, SoundOff},
        {"UI/Vibrate", Group::Kit, 128, 128, {}, Vibrate},
        {"UI/Switch_On", Group::Kit, 128, 128, {}, SwitchOn},
        {"UI/Switch_Off", Group::Kit, 128, 128, {}, SwitchOff},
        {"UI/Shop", Group::Kit, 128, 128, {}, Shop},
        {"UI/Coin", Group::Kit, 128, 128, {}, Coin},
        {"UI/Star", Group::Kit, 128, 128, {}, StarIcon},
        {"UI/Chest", Group::Kit, 128, 128, {}, Chest},
        {"UI/Gift", Group::Kit, 128, 128, {}, Gift},
        {"UI/Calendar", Group::Kit, 128, 128, {}, Calendar},
        {"UI/Notice", Group::Kit, 64, 64, {}, Notice},
        {"UI/Hand", Group::Kit, 128, 128, {}, Hand},
        {"UI/Ribbon", Group::Kit, 256, 96, {64, 0, 64, 0}, Ribbon},
        {"UI/Glow", Group::Kit, 128, 128, {}, Glow},
        {"UI/Trophy", Group::Kit, 128, 128, {}, Trophy},
        {"UI/Crown", Group::Kit, 128, 128, {}, Crown},
    };
    return entries;
}

}  // namespace eq::content::pictures

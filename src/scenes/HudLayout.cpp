#include "scenes/HudLayout.h"

#include <string>

#include "scenes/WidgetKit.h"
#include "services/GameManager.h"
#include "ui/CashFly.h"
#include "ui/UI_LevelProgress.h"
#include "ui/UI_Static.h"
#include "ui/UI_Switch.h"

namespace eq {

namespace {

using kit::AddImage;

void RegisterFlyer(Resources& resources, const char* path, const char* picture) {
    resources.RegisterTemplate(path, [picture](GameObject& root) {
        // 56 canvas units across, in the HUD's units.
        RectTransform::Of(root).sizeDelta = Vector2(56, 56) * layout::kHudUnits;
        // A coin passing over a button must not take the finger's touch.
        AddImage(root, picture).preserveAspect = true;
        root.AddComponent<CashFly>().m_tf = &root.transform();
    });
}

// Where a point laid out from the lower-left corner of the screens' layer (canvas units) is on
// the screen the game starts with: the start-up caps the height, then the canvas is scaled to
// fit and the layer keeps to the safe area.
Vector3 StartScreenPoint(Vector2 canvasPoint) {
    int w = 0, h = 0;
    GameManager::CappedResolution(Screen::width(), Screen::height(), w, h);
    const float s = Canvas::ScaleFactorFor(w, h);
    DeviceSettings capped = World::Current().device();
    capped.screenWidth = w;
    capped.screenHeight = h;
    const Rect safe = Screen::SafeAreaOf(capped);
    return {safe.x + canvasPoint.x * s, safe.y + canvasPoint.y * s, 0};
}

// ---- The settings button, at the top left (HUD units) ----
void BuildSettingButton(GameObject& bar, UI_Static& hud) {
    kit::AddRoundButton(bar, "SettingButton", {0, 0.5f}, 192, {152, 0}, kit::Blue, "UI/Settings",
                        [&hud] { hud.SettingButton(); });
}

// ---- The cash counter, at the top right: icon, number, and a plus for more cash ----
void BuildCashCounter(GameObject& bar, UI_Static& hud) {
    GameObject& counter =
        RectTransform::CreateChildAt(bar, "CashButton", {1, 0.5f}, {540, 144}, {-326, 0});
    Image& panel = AddImage(counter, "UI/Panel_Dark", Color::white(), true);
    panel.type = Image::Type::Sliced;
    counter.AddComponent<Button>().onClick = [&hud] { hud.CashButton(); };
    kit::EnsureTouchSize(counter, layout::kHudUnits);

    GameObject& icon =
        RectTransform::CreateChildAt(counter, "CashIcon", {0, 0.5f}, {176, 176}, {16, 4});
    AddImage(icon, "UI/Coin").preserveAspect = true;
    hud.cashTF = &icon.transform();

    GameObject& number = counter.CreateChild("CashText");
    RectTransform& rt = RectTransform::Of(number);
    rt.Stretch();
    rt.SetOffsetMin({112, 0});
    rt.SetOffsetMax({-112, 0});
    Text& text = number.AddComponent<Text>();
    text.fontSize = 76;
    text.alignment = Text::Alignment::Right;
    text.color = Color::white();
    text.outlineColor = kit::Shade;
    text.outlineWidth = 4;
    hud.cashTxt = &text;

    GameObject& plus =
        RectTransform::CreateChildAt(counter, "Plus", {1, 0.5f}, {100, 100}, {-60, 2});
    AddImage(plus, "UI/Button_Round", Color::Bytes(100, 200, 95));
    Text& sign = RectTransform::CreateChildAt(plus, "Sign", {0.5f, 0.5f}, {100, 100}, {0, 6})
                     .AddComponent<Text>();
    sign.text.push_back('+');  // GCC 12 warns falsely (-Wrestrict) on = "+"
    sign.fontSize = 80;
    sign.color = Color::white();
    sign.outlineColor = kit::Shade;
    sign.outlineWidth = 6;  // HUD units
}

}  // namespace

void RegisterHudTemplates(World& world) {
    Resources& resources = world.resources();
    RegisterFlyer(resources, templates::kCashFly, "UI/Coin");
    RegisterFlyer(resources, templates::kStarFly, "UI/Star");
}

UI_Static& BuildHud(World&, GameObject& canvas, UserData& userData) {
    // The safe area in HUD units, drawn at the canvas's size.
    GameObject& layer = canvas.CreateChild("Hud");
    RectTransform::Of(layer).SetAnchorPoint(
        {0.5f, 0.5f},
        Vector2(Canvas::kReferenceWidth, Canvas::kReferenceHeight) * layout::kHudUnits);
    layer.transform().SetLocalScale(Vector3(1 / layout::kHudUnits));
    layer.AddComponent<SafeArea>();
    layer.transform().SetAsLastSibling();
    UI_Static& hud = layer.AddComponent<UI_Static>();
    hud.userData = &userData;
    hud.cashFly = TemplateRef<CashFly>(Resources::Template(templates::kCashFly));
    hud.starFly = TemplateRef<CashFly>(Resources::Template(templates::kStarFly));
    // Until the main menu is first prepared and says where its chest is: the lower left,
    // where the menu shows the chest.
    hud.chestPoint = StartScreenPoint({110, 250});

    // The bar along the top takes no touches itself: between its buttons the finger reaches
    // the screen below.
    GameObject& bar = layer.CreateChild("TopBar");
    RectTransform& rt = RectTransform::Of(bar);
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 260};
    rt.SetAnchoredPosition({0, 0});
    BuildSettingButton(bar, hud);
    BuildCashCounter(bar, hud);
    return hud;
}

UI_LevelProgress& BuildLevelProgress(GameObject& parent, UserData& userData, int cells) {
    constexpr float kGap = 10;
    const Vector2 low = UI_Level::low, high = UI_Level::high;
    const float width = cells * low.x + (cells - 1) * kGap;
    GameObject& root =
        RectTransform::CreateChildAt(parent, "LevelProgress", {0.5f, 0.5f}, {width, high.y + 60});
    UI_LevelProgress& strip = root.AddComponent<UI_LevelProgress>();
    strip.userData = &userData;
    for (int i = 0; i < cells; ++i) {
        const float x = -width * 0.5f + low.x * 0.5f + i * (low.x + kGap);
        GameObject& cell = RectTransform::CreateChildAt(root, "Level_" + std::to_string(i + 1),
                                                        {0.5f, 0.5f}, low, {x, 0});
        UI_Level& level = cell.AddComponent<UI_Level>();
        level.bgRect = &RectTransform::Of(cell);
        AddImage(cell, "UI/White", Color::Bytes(25, 28, 60, 150));
        GameObject& mark =
            RectTransform::CreateChildAt(cell, "Mark", {0.5f, 0.5f}, low - Vector2(8, 8));
        level.levelRect = &RectTransform::Of(mark);
        level.levelImg = &AddImage(mark, "UI/White");
        // Above a tall cell (the pivot stays in the middle as the cell grows).
        GameObject& marker = RectTransform::CreateChildAt(cell, "Challenge", {0.5f, 0.5f}, {44, 44},
                                                          {0, high.y * 0.5f + 18});
        AddImage(marker, "UI/Trophy").preserveAspect = true;
        marker.SetActive(false);
        level.challengeGO = &marker;
        level.colors = {Color::Bytes(110, 205, 105), Color::Bytes(255, 205, 55),
                        Color::Bytes(255, 255, 255, 110)};
        strip.levelProgresses.push_back(&level);
    }
    return strip;
}

UI_Switch& BuildSwitch(GameObject& parent) {
    GameObject& root = RectTransform::CreateChildAt(parent, "Switch", {0.5f, 0.5f}, {150, 66});
    Image& track = AddImage(root, "UI/Bar_Back", Color::white(), true);
    track.type = Image::Type::Sliced;
    UI_Switch& sw = root.AddComponent<UI_Switch>();
    GameObject& knob = RectTransform::CreateChildAt(root, "Knob", {0.5f, 0.5f}, {70, 70});
    sw.buttonTF = &knob.transform();
    sw.buttonImage = &AddImage(knob, "UI/Switch_Off");
    sw.onSpr = "UI/Switch_On";
    sw.offSpr = "UI/Switch_Off";
    // The knob's middle at each end of the track, a few units in.
    sw.switchPosition = {-40, 40};
    sw.SetState(UI_Switch::SwitchState::Off);
    return sw;
}

}  // namespace eq

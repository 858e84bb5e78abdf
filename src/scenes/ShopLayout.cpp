#include "scenes/ShopLayout.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "scenes/CatalogueAsset.h"
#include "scenes/GameTemplates.h"
#include "scenes/ProfileAsset.h"
#include "scenes/WidgetKit.h"
#include "ui/screens/UI_Shop.h"
#include "ui/screens/UI_ShopItem.h"

namespace eq {

namespace {

using kit::AddButton;
using kit::AddCaption;
using kit::AddIcon;
using kit::AddLabel;

// ---- The shop (canvas units, 720 x 1280) ----
// Everything the player touches sits in a panel along the bottom of the screen and in the
// cash-for-video button under the HUD's counter; the middle stays open for the balance, which
// the camera tilts into view (higher for the scale page, lower for the root page, where the
// slot row rises with its stands). The dimmer is light for the same reason; it still takes
// every touch, so nothing reaches the menu under the shop.
constexpr float kDimmer = 0.18f;
// Narrow enough that the close button on its corner stays on the screen.
constexpr Vector2 kPanelSize{640, 600};
constexpr Vector2 kPanelAt{0, 314};  // the panel's middle above the screen's bottom edge
constexpr float kTabsY = -100;       // the tabs' middle, from the panel's top
constexpr float kGridTop = -164;     // the grid's top edge
constexpr int kColumns = 4;
constexpr float kCell = 130;
constexpr float kGap = 16;
constexpr float kControlsY = 84;   // the controls' middle, above the panel's bottom edge
constexpr float kControlsX = 155;  // their middles left and right of the panel's middle
constexpr Vector2 kControlSize{300, 112};

const Color kFrameFace = Color::Bytes(255, 246, 226);
const Color kTabFace = Color::Bytes(90, 150, 235);
const Color kEquippedFace = Color::Bytes(170, 175, 190);

// The middle of entry i in the grid, from the page's top middle; the last row is centred.
Vector2 CellAt(int i, int count) {
    const int row = i / kColumns, column = i % kColumns;
    const int inRow = std::min(kColumns, count - row * kColumns);
    const float width = inRow * kCell + (inRow - 1) * kGap;
    return {-width / 2 + kCell / 2 + column * (kCell + kGap), -kCell / 2 - row * (kCell + kGap)};
}

// The parts of an entry, shared by both kinds:
//   Selected  a green frame a little larger than the entry (the selection marker)
//   Frame     the entry's light card
//   Icon      the skin's own picture; the only part that takes touches
//   Lock      a shade over the card with the padlock in its corner
//   Notice    the red dot at the top right
template <class Entry>
Entry& BuildEntry(GameObject& page, const std::string& name, Vector2 at) {
    GameObject& go = RectTransform::CreateChildAt(page, name, {0.5f, 1}, {kCell, kCell}, at);
    Entry& entry = go.AddComponent<Entry>();

    GameObject& selected = go.CreateChild("Selected");
    RectTransform& srt = RectTransform::Of(selected);
    srt.Stretch();
    srt.SetOffsetMin({-9, -9});
    srt.SetOffsetMax({9, 9});
    kit::AddImage(selected, "UI/Panel", kit::Green).type = Image::Type::Sliced;
    selected.SetActive(false);
    entry.selectedGO = &selected;

    GameObject& frame = go.CreateChild("Frame");
    RectTransform::Of(frame).Stretch();
    kit::AddImage(frame, "UI/Panel", kFrameFace).type = Image::Type::Sliced;

    GameObject& icon = AddIcon(go, "Icon", "", {0.5f, 0.5f}, {kCell - 22, kCell - 22});
    entry.iconImg = icon.GetComponent<Image>();
    entry.iconImg->raycastTarget = true;

    GameObject& lock = go.CreateChild("Lock");
    RectTransform::Of(lock).Stretch();
    kit::AddImage(lock, "UI/Panel", Color::Bytes(30, 30, 60, 95)).type = Image::Type::Sliced;
    AddIcon(lock, "Padlock", "UI/Lock", {1, 0}, {58, 58}, {-30, 30});
    entry.lockGO = &lock;

    entry.noticeGO = &kit::AddNotice(go, "Notice");

    go.AddComponent<Button>().onClick = [&entry] { entry.OnClick(); };
    return entry;
}

// One page: a grid with an entry per catalogue record, named Prefix_0, Prefix_1 ...
template <class Entry>
GameObject& BuildPage(GameObject& panel, const char* name, const char* prefix, int count,
                      std::vector<Entry*>& entries) {
    const float rows = static_cast<float>((count + kColumns - 1) / kColumns);
    GameObject& page = RectTransform::CreateChildAt(
        panel, name, {0.5f, 1}, {kPanelSize.x, rows * kCell + (rows - 1) * kGap},
        {0, kGridTop - (rows * kCell + (rows - 1) * kGap) / 2});
    for (int i = 0; i < count; ++i)
        entries.push_back(&BuildEntry<Entry>(page, prefix + std::to_string(i), CellAt(i, count)));
    return page;
}

// A tab: its face is the screen's tapOnSpr or tapOffSpr, set by the screen.
Image& BuildTab(GameObject& panel, const std::string& name, float x, const std::string& caption,
                const std::string& icon, std::function<void()> onClick) {
    GameObject& tab = RectTransform::CreateChildAt(panel, name, {0.5f, 1}, {280, 84}, {x, kTabsY});
    Image& face = kit::AddImage(tab, "UI/Button", kTabFace, true);
    face.type = Image::Type::Sliced;
    tab.AddComponent<Button>().onClick = std::move(onClick);
    kit::EnsureTouchSize(tab);
    AddIcon(tab, "Icon", icon, {0, 0.5f}, {62, 62}, {50, 5});
    Text& label = AddCaption(tab, caption, 40);
    RectTransform::Of(label.gameObject()).SetOffsetMin({80, 10});
    return face;
}

// ---- The controls under the grid ----
//   left   one group per item state: 0 buy ("OpenNewItemButton", the coin and the price),
//          1 "EquipButton", 2 the plain "EQUIPPED" look
//   right  the open-by-video group ("OpenNewItemAdsButton", the video and "n/m")
void BuildControls(GameObject& panel, UI_Shop& screen) {
    const Vector2 left{-kControlsX, kControlsY}, right{kControlsX, kControlsY};

    GameObject& buy = AddButton(panel, "OpenNewItemButton", {0.5f, 0}, kControlSize, left,
                                kit::Green, [&screen] { screen.OpenNewItemButton(); });
    AddIcon(buy, "Coin", "UI/Coin", {0, 0.5f}, {76, 76}, {62, 6});
    Text& price = AddCaption(buy, "0", 52);
    RectTransform::Of(price.gameObject()).SetOffsetMin({100, 10});
    screen.costText = &price;

    GameObject& equip = AddButton(panel, "EquipButton", {0.5f, 0}, kControlSize, left, kit::Blue,
                                  [&screen] { screen.EquipButton(); });
    AddCaption(equip, "EQUIP", 52);

    // Not a button: the skin is already worn.
    GameObject& equipped =
        RectTransform::CreateChildAt(panel, "Equipped", {0.5f, 0}, kControlSize, left);
    kit::AddImage(equipped, "UI/Button", kEquippedFace).type = Image::Type::Sliced;
    AddIcon(equipped, "Check", "UI/Check", {0, 0.5f}, {64, 64}, {52, 6});
    Text& worn = AddCaption(equipped, "EQUIPPED", 36);
    RectTransform::Of(worn.gameObject()).SetOffsetMin({86, 10});

    screen.buttonStateGOs = {&buy, &equip, &equipped};
    for (GameObject* group : screen.buttonStateGOs) group->SetActive(false);

    GameObject& video = AddButton(panel, "OpenNewItemAdsButton", {0.5f, 0}, kControlSize, right,
                                  kit::Orange, [&screen] { screen.OpenNewItemAdsButton(); });
    AddIcon(video, "Video", "UI/Video", {0, 0.5f}, {80, 80}, {64, 6});
    Text& count = AddCaption(video, "0/0", 52);
    RectTransform::Of(count.gameObject()).SetOffsetMin({110, 10});
    screen.openAdsTxt = &count;
    screen.buttonOpenAdsGO = &video;
    video.SetActive(false);
}

// ---- The cash-for-video button, under the HUD's counter: the coins fly up into it ----
void BuildCashVideo(GameObject& root, UI_Shop& screen) {
    GameObject& ads = AddButton(root, "AdsButton", {1, 1}, {230, 96}, {-142, -200}, kit::Orange,
                                [&screen] { screen.AdsButton(); });
    AddIcon(ads, "Video", "UI/Video", {0, 0.5f}, {64, 64}, {46, 6});
    Text& plus = AddCaption(ads, "+2000", 36);
    RectTransform::Of(plus.gameObject()).SetOffsetMin({78, 10});
    RectTransform::Of(plus.gameObject()).SetOffsetMax({-14, 0});
    screen.cashVideoTF = &ads.transform();
}

}  // namespace

//   +--------------------------------------------+
//   | (gear)                       [$$ 1250  (+)] |  the HUD's bar, over the shop
//   |                              [(>) +2000]    |  AdsButton (cashVideoTF)
//   |                                            |
//   |              the balance, tilted           |  left open: the shop previews on it
//   |                                            |
//   |  +--------------[ SHOP ]--------------(x)+  |  CloseButton
//   |  |   [ SCALE ]            [ STANDS ]     |  |  ScaleButton / RootButton (scaleImg,
//   |  |   [#] [#] [#] [#]                     |  |  rootImg); the page shown: ScaleItem_0..
//   |  |     [#] [#] [#]                       |  |  or RootItem_0.. (lock, notice, marker)
//   |  |  [ $ 2500 ]        [ (>) 1/3 ]        |  |  buttonStateGOs / buttonOpenAdsGO
//   |  +---------------------------------------+  |
//   +--------------------------------------------+
void LayoutShop(World& world, GameObject& root, UI_Shop& screen) {
    screen.userData = &ProfileAsset(world);
    screen.data = &CatalogueAsset(world);
    screen.confetti = TemplateRef<ParticleSystem>(Resources::Template(templates::kConfetti));
    screen.tapOnSpr = "UI/Button";
    screen.tapOffSpr = "UI/Bar_Back";
    kit::PopupMotions(*root.GetComponent<Animator>());
    kit::AddDimmer(root, kDimmer);

    BuildCashVideo(root, screen);

    GameObject& panel = kit::AddPanel(root, "Panel", {0.5f, 0}, kPanelSize, kPanelAt);
    // A narrower ribbon than the other pop-ups' title, on the panel's top edge, so it covers
    // as little of the balance as it can.
    GameObject& ribbon =
        RectTransform::CreateChildAt(panel, "Ribbon", {0.5f, 1}, {420, 100}, {0, 4});
    kit::AddImage(ribbon, "UI/Ribbon").type = Image::Type::Sliced;
    AddLabel(ribbon, "Title", "SHOP", 52, {0.5f, 0.5f}, {320, 76}, {0, 6});
    kit::AddCloseButton(panel, [&screen] { screen.CloseButton(); });

    // Each tab wears the first skin of its kind.
    screen.scaleImg =
        &BuildTab(panel, "ScaleButton", -150, "SCALE", screen.data->scaleDatas.at(0).avatar,
                  [&screen] { screen.ScaleButton(); });
    screen.rootImg =
        &BuildTab(panel, "RootButton", 150, "STANDS", screen.data->rootDatas.at(0).avata,
                  [&screen] { screen.RootButton(); });

    screen.scaleContent =
        &BuildPage(panel, "ScaleContent", "ScaleItem_",
                   static_cast<int>(screen.data->scaleDatas.size()), screen.scales);
    screen.rootContent = &BuildPage(panel, "RootContent", "RootItem_",
                                    static_cast<int>(screen.data->rootDatas.size()), screen.roots);
    screen.rootContent->SetActive(false);

    BuildControls(panel, screen);
}

}  // namespace eq
